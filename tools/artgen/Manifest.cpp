/*
 * Turns the text of a manifest into entries. A line is parsed and its size checked once, then
 * multiplied by the braces in its path, so one line can yield many entries or none. The helpers
 * throw without saying where; the loop over the lines adds the file and line number to whatever
 * they throw.
 */
#include "Manifest.h"

#include <fmt/core.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Tables.h"

namespace ostrel::artgen {
namespace {

// Bounds the two numbers of a sound as well: at most 4096 hertz and 4096 milliseconds.
constexpr int MAX_SIDE = 4096;

// "a,b" lists its choices; "01..12" counts, as wide as its first number; "@FILE:PATH:NAME" takes the ids that
// the tables hold, with their names.
std::vector<TableChoice> Choices(const std::string& list, const std::string& root) {
  if (list.starts_with('@')) return QueryTables(root, list.substr(1));
  std::vector<TableChoice> choices;
  std::istringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    const size_t dots = item.find("..");
    if (dots == std::string::npos) {
      choices.push_back({item, ""});
      continue;
    }
    // In "08..10" the dots are at 2, which is also the width, giving 08, 09, 10. std::stoi stops
    // at the first dot, so the start needs no cutting. An end below the start yields nothing.
    const int last = std::stoi(item.substr(dots + 2));
    for (int number = std::stoi(item); number <= last; ++number)
      choices.push_back({fmt::format("{:0{}}", number, dots), ""});
  }
  return choices;
}

// Replaces only the first mark; a label without it stays as it is.
void Replace(std::string& label, const std::string& mark, const std::string& by) {
  if (const size_t at = label.find(mark); at != std::string::npos) label.replace(at, mark.size(), by);
}

// The choice of the n-th pair of braces also replaces "$n" in the label, and its name (or, without one, the
// choice) "@n".
void Expand(const Entry& entry, int brace, const std::string& root, std::vector<Entry>& entries) {
  const size_t open = entry.path.find('{');
  if (open == std::string::npos) return entries.push_back(entry);
  const size_t close = entry.path.find('}', open);
  if (close == std::string::npos) throw std::runtime_error("a brace is not closed");
  for (const TableChoice& choice : Choices(entry.path.substr(open + 1, close - open - 1), root)) {
    // A fresh copy for each choice. Its path has lost this brace, so the recursion finds the next
    // one: "{a,b}_{1..2}" gives a_1, a_2, b_1, b_2.
    Entry chosen = entry;
    chosen.path.replace(open, close - open + 1, choice.id);
    Replace(chosen.label, fmt::format("${}", brace), choice.id);
    Replace(chosen.label, fmt::format("@{}", brace), choice.name.empty() ? choice.id : choice.name);
    Expand(chosen, brace + 1, root, entries);
  }
}

Entry ParseLine(const std::string& line) {
  std::istringstream fields(line);
  Entry entry;
  char times = 0;
  fields >> entry.kind >> entry.path >> entry.width >> times >> entry.height >> entry.style;
  if (!fields || times != 'x') throw std::runtime_error("expected: kind path WxH style [colour [label]]");
  if (std::min(entry.width, entry.height) < 1 || std::max(entry.width, entry.height) > MAX_SIDE) {
    throw std::runtime_error("the size is out of range");
  }
  // The word after the style is taken as the colour, so a label needs one before it, if only
  // "auto". When nothing follows, both fields stay empty, which is no error.
  std::getline(fields >> entry.color >> std::ws, entry.label);
  return entry;
}

}  // namespace

std::vector<Entry> ReadManifest(const std::string& file, const std::string& root) {
  std::ifstream lines(file);
  if (!lines) throw std::runtime_error("cannot read " + file);
  std::vector<Entry> entries;
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.empty() || line.starts_with('#')) continue;
    try {
      Expand(ParseLine(line), 1, root, entries);
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("{}:{}: error: {}", file, number, error.what()));
    }
  }
  return entries;
}

}  // namespace ostrel::artgen
