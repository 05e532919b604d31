/*
 * Answers queries that gather ids, and optionally names, from JSON tables. The query is split into
 * file, path and name; the matching files are read in sorted order, and a single Walk descends
 * through them all. Because that Walk remembers the ids it has given, an id from an earlier file
 * wins over the same id in a later one. Members that a table lacks are passed over silently, while
 * unreadable files and malformed ids throw.
 */
#include "Tables.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace ostrel::artgen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An empty part at the end is dropped, as std::getline finds nothing there: "a:b:" gives two
// parts, so such a query has no name.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream items(text);
  for (std::string part; std::getline(items, part, separator);) parts.push_back(part);
  return parts;
}

bool Matches(const std::string& name, const std::string& pattern) {
  const size_t star = pattern.find('*');
  if (star == std::string::npos) return name == pattern;
  const std::string head = pattern.substr(0, star);
  const std::string tail = pattern.substr(star + 1);
  // The length check keeps head and tail from sharing characters: "ab*ba" must not match "aba".
  // Only the first star is special.
  return name.size() >= head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

std::vector<fs::path> FilesOf(const std::string& root, const std::string& pattern) {
  const fs::path path = fs::path(root) / pattern;
  // Not checked for existence here; QueryTables throws when it cannot open it.
  if (pattern.find('*') == std::string::npos) return {path};
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(path.parent_path())) {
    if (entry.is_regular_file() && Matches(entry.path().filename().string(), path.filename().string()))
      files.push_back(entry.path());
  }
  // A directory is listed in no fixed order. Without the sort, the order of choices, and which
  // file names a repeated id, could differ between machines.
  std::ranges::sort(files);
  if (files.empty()) throw std::runtime_error("no table matches " + pattern);
  return files;
}

// Fractions, booleans, nulls and nested values become "", which Add drops; a text with any other
// character throws, so it cannot end up in a path.
std::string IdOf(const json& value) {
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (!value.is_string()) return "";
  const auto& text = value.get_ref<const std::string&>();
  const bool is_word = !text.empty() && std::ranges::all_of(text, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  });
  if (!is_word && !text.empty()) throw std::runtime_error("not an id: \"" + text + "\"");
  return text;
}

// Follows the path one member per level. The last member is not descended into but read by Row
// from the node above it: for "items.*.icon", Row gets each item.
class Walk {
 public:
  Walk(std::vector<std::string> path, std::string name) : path_(std::move(path)), name_(std::move(name)) {}

  void Rows(const json& node, size_t depth, std::vector<TableChoice>& choices, size_t place = 0) {
    if (depth + 1 == path_.size()) return Row(node, place, choices);
    const std::string& member = path_[depth];
    if (member != "*") {
      // The check must come first, since [] on a constant object requires the member to exist.
      // `place` falls back to 0 here, so "#" counts only directly after a "*".
      if (node.is_object() && node.contains(member)) Rows(node[member], depth + 1, choices);
      return;
    }
    if (node.is_object() || node.is_array()) {
      size_t index = 0;
      // Lists keep their order; objects come sorted by key, and their places count in that order.
      for (const json& child : node) Rows(child, depth + 1, choices, index++);
    }
  }

 private:
  // "#" takes the row's place in its list, from 0, and "#1" from 1; a row that is a text is its own name.
  void Row(const json& row, size_t place, std::vector<TableChoice>& choices) {
    if (path_.back() == "#" || path_.back() == "#1") {
      const size_t id = place + (path_.back() == "#1" ? 1 : 0);
      const std::string name =
          row.is_string() ? row.get<std::string>()
          : !name_.empty() && row.is_object() && row.contains(name_) && row[name_].is_string()
              ? row[name_].get<std::string>()
              : "";
      // Does not go through Add, which would drop the valid place 0.
      if (!seen_.insert(std::to_string(id)).second) return;
      choices.push_back({std::to_string(id), name});
      return;
    }
    if (!row.is_object()) return;
    for (const std::string& member : Split(path_.back(), '|')) {
      if (!row.contains(member)) continue;
      const json& value = row[member];
      const std::string name = !name_.empty() && row.contains(name_) && row[name_].is_string()
                                   ? row[name_].get<std::string>()
                                   : "";
      for (const json& id : value.is_array() ? value : json::array({value})) Add(IdOf(id), name, choices);
      // The first member present decides, even if its value yields no id: with "icon|item_id", a
      // row with icon 0 and item_id 5 gives nothing.
      return;
    }
  }

  void Add(const std::string& id, const std::string& name, std::vector<TableChoice>& choices) {
    // Empty ids and 0 count as no id. The insert comes last, so these are never remembered.
    if (id.empty() || id == "0" || !seen_.insert(id).second) return;
    choices.push_back({id, name});
  }

  std::vector<std::string> path_;
  std::string name_;
  std::set<std::string> seen_;
};

}  // namespace

std::vector<TableChoice> QueryTables(const std::string& root, const std::string& query) {
  const std::vector<std::string> parts = Split(query, ':');
  if (parts.size() < 2 || parts.size() > 3) throw std::runtime_error("expected FILE:PATH[:NAME] in " + query);
  Walk walk(Split(parts[1], '.'), parts.size() == 3 ? parts[2] : "");
  std::vector<TableChoice> choices;
  for (const fs::path& file : FilesOf(root, parts[0])) {
    std::ifstream input(file);
    if (!input) throw std::runtime_error("cannot read " + file.string());
    // With exceptions off, a syntax error gives a discarded value, and the message can name the
    // file.
    const json table = json::parse(input, nullptr, false);
    if (table.is_discarded()) throw std::runtime_error("malformed table " + file.string());
    walk.Rows(table, 0, choices);
  }
  return choices;
}

}  // namespace ostrel::artgen
