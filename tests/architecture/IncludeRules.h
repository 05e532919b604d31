#pragma once

// The include rules of the code base: the table "What may include what" of ARCHITECTURE.md, and a check of
// every include of a source tree against it.
//
// A row names a folder below src/ and the folders its files may include. A file belongs to the most specific
// row whose folder holds it: `native/desktop` before `native`, a named folder (`client/game/common`) before a
// `*` that stands for any one folder (`client/game/*`, a row that each feature folder takes on its own). A file
// may include the files of its own row's folder (a feature its own folder only) and those of the rows it lists;
// an entry names a row as written (`client/game/*`: any feature) or one folder of a `*` row
// (`client/game/login`). An entry in angle brackets names a library by the start of its headers' paths
// (`<SQLiteCpp/*>`, `<SDL*>`): a library that some row names may be included only by the rows that name it;
// the headers of the others (the standard library's among them) by any file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::architecture {

struct IncludeRow {
  std::string folder;                    // Below src/, as "engine/base" or "client/game/*".
  std::vector<std::string> may_include;  // Row folders, or one folder of a `*` row.
  std::vector<std::string> libraries;    // The starts of the library headers' paths it may include.
};

struct IncludeTable {
  std::vector<IncludeRow> rows;
  // What is wrong with the table itself; a table with problems checks nothing.
  std::vector<std::string> problems;
};

// The table of the section "## What may include what" of a markdown text. Its first column gives the folder
// (`src/engine`), its second the folders that folder may include, each in backticks ("—" for none); the
// columns after them are for the reader.
IncludeTable ReadIncludeTable(std::string_view markdown);

// Whether a file of the folder `from` may include one of the folder `to`, both below src/.
bool Allows(const IncludeTable& table, std::string_view from, std::string_view to);
// Whether a file of the folder `from` (below src/) may include the library header `header` ("SDL.h").
bool AllowsLibrary(const IncludeTable& table, std::string_view from, std::string_view header);

// Every include of the files below `tree` (a src/ folder) that the table does not allow, as "file:line: from -> to (included)",
// in the order of the file names; the faults of the table and the files no row holds too. Nothing for a tree
// that keeps the rules.
std::vector<std::string> CheckIncludes(const IncludeTable& table, const std::filesystem::path& tree);

}  // namespace ostrel::architecture
