/*
 * Writes Json values to the log in two layouts. PrintTable recurses without a depth limit and
 * prints keys as they are, while dump hands a made-up top entry to DumpEntry, which aligns the
 * equals signs and stops at a given depth. Both get their rows from EntriesOf, so arrays and
 * objects go through the same code.
 */
#include "client/systool/DebugPrint.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ostrel {
namespace {

struct Entry {
  std::string key;
  std::string shown_key;  // A text key is quoted, an array position is not.
  Json value;
};

bool IsTable(const Json& value) {
  return value.IsObject() || value.IsArray();
}

std::string Quoted(std::string_view text) {
  return fmt::format("\"{}\"", text);
}

// Gives an array's items their positions as keys, counted from 0 by the size before each push, and
// an object's members their own names.
std::vector<Entry> EntriesOf(const Json& table) {
  std::vector<Entry> entries;
  for (const Json& item : table.Items()) {
    const std::string position = std::to_string(entries.size());
    entries.push_back({position, position, item});
  }
  for (const auto& [key, value] : table.Members()) entries.push_back({key, Quoted(key), value});
  return entries;
}

// Strings come back without quotes; DumpEntry adds them itself, and PrintTable leaves them off.
std::string TextOf(const Json& value) {
  if (IsTable(value)) return "table";
  return value.IsString() ? value.AsString() : value.Dump();
}

void DumpEntry(const Entry& entry, size_t key_width, const std::string& indent, int levels_left) {
  if (!IsTable(entry.value)) {
    const std::string text = TextOf(entry.value);
    // The width must be at least the length of shown_key, or the unsigned subtraction would wrap
    // to a huge count. Callers pass the widest sibling: with widths 3 and 6, the shorter key gets
    // 3 blanks.
    const std::string filler(key_width - entry.shown_key.size(), ' ');
    Log(indent + entry.shown_key + filler + " = " + (entry.value.IsString() ? Quoted(text) : text));
    return;
  }
  // With nesting 3 the top table and two levels of tables below it are opened; a table one level
  // deeper prints only this marker.
  if (levels_left <= 0) {
    Log(indent + entry.key + " = *MAX NESTING*");
    return;
  }
  const std::vector<Entry> children = EntriesOf(entry.value);
  size_t widest = 0;
  for (const Entry& child : children) widest = std::max(widest, child.shown_key.size());
  Log(indent + entry.shown_key + " = {");
  for (const Entry& child : children) DumpEntry(child, widest, indent + "    ", levels_left - 1);
  Log(indent + "}");
}

}  // namespace

void PrintTable(const Json& tbl, int level) {
  // A negative level is raised to 0 before the cast, which would otherwise turn it into an
  // enormous length. Level 1 gives 2 blanks, and its entries start at 4, where a nested table's
  // brace also lands.
  const std::string indent(2 * static_cast<size_t>(std::max(level, 0)), ' ');
  Log(indent + "{");
  for (const Entry& entry : EntriesOf(tbl)) {
    Log(indent + "  " + entry.key + " = " + TextOf(entry.value));
    if (IsTable(entry.value)) PrintTable(entry.value, level + 1);
  }
  Log(indent + "}");
}

void dump(const Json& value, std::string_view description, int nesting, std::source_location caller) {
  // The location is a default argument, so it names the line that called dump unless a caller
  // passes its own.
  Log(fmt::format("dump from: {}:{}", caller.file_name(), caller.line()));
  const Entry top{std::string(description), Quoted(description), value};
  // The top entry has no siblings, so its own length is the width and no filler is added.
  DumpEntry(top, top.shown_key.size(), "- ", nesting);
}

}  // namespace ostrel
