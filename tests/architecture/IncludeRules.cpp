/*
 * Reads the rules on which folder may include which from a markdown table, then holds the source
 * tree's #include lines against them. ReadIncludeTable turns the section's table into rows and
 * notes what it cannot read in the table's problems. CheckIncludes goes on to the files only when
 * the table has no problems and agrees with the folders on disk. Folders are matched to rows
 * through UnitOf, which the checker, Allows and AllowsLibrary share, so the same row answers for a
 * folder in each of them. Faults come back as text, and an empty list means that none was found.
 */
#include "architecture/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace ostrel::architecture {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SECTION = "## What may include what";

// The result is a view into `text`. Taking "\r" off as well lets a file with CRLF line ends
// compare equal to its headings and rows.
std::string_view Trim(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// Keeps empty parts and gives at least one part even for an empty text, so a caller may read the
// first without a check: "a||b" gives "a", "" and "b". The parts are views into `text`, which has
// to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t begin = 0;;) {
    const size_t end = text.find(separator, begin);
    // For the last part `end` is npos, and substr cuts the oversized count down to what is left.
    parts.push_back(text.substr(begin, end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + 1;
  }
}

// The texts between backticks.
std::vector<std::string_view> Quoted(std::string_view cell) {
  std::vector<std::string_view> texts;
  for (size_t open = cell.find('`'); open != std::string_view::npos; open = cell.find('`', open)) {
    const size_t close = cell.find('`', open + 1);
    // A backtick without a partner ends the cell; the texts found before it still count.
    if (close == std::string_view::npos) break;
    texts.push_back(cell.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return texts;
}

// An entry that passes has at least two characters, as the brackets differ, so Libraries can cut
// one off each end.
bool IsLibrary(std::string_view entry) {
  return entry.starts_with('<') && entry.ends_with('>');
}

// The folders a cell names, below src/ ("src/engine/" and "engine" alike give "engine").
std::vector<std::string> Folders(std::string_view cell) {
  std::vector<std::string> folders;
  for (std::string_view folder : Quoted(cell)) {
    if (IsLibrary(folder)) continue;
    // The prefix goes before the trailing slashes: `src/` gives an empty folder, which stands for
    // src/ itself.
    if (folder.starts_with("src/")) folder.remove_prefix(4);
    while (folder.ends_with('/')) folder.remove_suffix(1);
    folders.emplace_back(folder);
  }
  return folders;
}

// The libraries a cell names, as the starts of their headers' paths (`<SQLiteCpp/*>` gives "SQLiteCpp/").
std::vector<std::string> Libraries(std::string_view cell) {
  std::vector<std::string> libraries;
  for (std::string_view library : Quoted(cell)) {
    if (!IsLibrary(library)) continue;
    library = library.substr(1, library.size() - 2);
    // An entry without the star stays whole and is still used as a start: `<zlib.h>` gives
    // "zlib.h".
    if (library.ends_with('*')) library.remove_suffix(1);
    libraries.emplace_back(library);
  }
  return libraries;
}

bool IsSeparatorRow(std::string_view line) {
  return line.find_first_not_of("|-: \t\r") == std::string_view::npos;
}

// The table's lines below the section's heading, up to the next heading.
std::vector<std::string_view> TableLines(std::string_view markdown, bool& has_section) {
  // Views into `markdown`, already trimmed, each starting with '|'. `has_section` lets the caller
  // tell a missing heading from a section without a table.
  std::vector<std::string_view> lines;
  has_section = false;
  for (const std::string_view raw : Split(markdown, '\n')) {
    const std::string_view line = Trim(raw);
    if (!has_section) {
      has_section = line == SECTION;
      continue;
    }
    if (line.starts_with("#")) break;
    if (line.starts_with("|")) {
      lines.push_back(line);
    } else if (!lines.empty()) {
      // Prose before the table is passed over, but the first line after it that is no row ends it,
      // so a second table in the section is not read.
      break;
    }
  }
  return lines;
}

// Where a row's folder lies in the tree: the folder a file of it is in, as far as the row reaches.
struct Unit {
  // An index into the rows of the table that UnitOf was given, so a unit is only good together
  // with that table.
  size_t row = 0;
  std::string name;  // The row's folder with its `*` filled in: "client/game/mail".
};

// Dropping empty segments makes "a//b" equal to "a/b" and gives an empty path no segments at all.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  for (const std::string_view segment : Split(path, '/')) {
    if (!segment.empty()) segments.push_back(segment);
  }
  return segments;
}

// How well `folder` fits the start of `segments`: deeper first, then fewer `*`; nothing when it does not.
std::optional<int> Fit(std::string_view folder, const std::vector<std::string_view>& segments) {
  const std::vector<std::string_view> pattern = Segments(folder);
  // A row deeper than the folder cannot hold it, and the check keeps the index below within
  // `segments`.
  if (pattern.size() > segments.size()) return std::nullopt;
  int named = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == "*") continue;
    if (pattern[i] != segments[i]) return std::nullopt;
    ++named;
  }
  return static_cast<int>(pattern.size()) * 1000 + named;
}

std::string Join(const std::vector<std::string_view>& segments, size_t count) {
  std::string joined;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) joined += '/';
    joined += segments[i];
  }
  return joined;
}

// The unit of a folder below src/ ("client/game/mail/view"); nothing when no row holds it.
std::optional<Unit> UnitOf(const IncludeTable& table, std::string_view folder) {
  const std::vector<std::string_view> segments = Segments(folder);
  std::optional<Unit> best;
  // Below the lowest score, because a row for src/ itself has no segments and scores 0, yet has to
  // hold what no other row does.
  int best_fit = -1;
  for (size_t row = 0; row < table.rows.size(); ++row) {
    const std::optional<int> fit = Fit(table.rows[row].folder, segments);
    // With equal scores the earlier row stays.
    if (fit && *fit > best_fit) {
      best_fit = *fit;
      best = Unit{.row = row, .name = Join(segments, Segments(table.rows[row].folder).size())};
    }
  }
  return best;
}

// The library of the table whose headers' paths `header` starts with; nothing for a library no row names.
std::optional<std::string> NamedLibraryOf(const IncludeTable& table, std::string_view header) {
  for (const IncludeRow& row : table.rows) {
    for (const std::string& library : row.libraries) {
      if (header.starts_with(library)) return library;
    }
  }
  return std::nullopt;
}

bool AllowsHeader(const IncludeTable& table, const Unit& from, std::string_view header) {
  const std::optional<std::string> library = NamedLibraryOf(table, header);
  // Libraries are restricted only once some row names them; a header that no row mentions is open
  // to every folder.
  if (!library) return true;
  const std::vector<std::string>& own = table.rows[from.row].libraries;
  return std::any_of(own.begin(), own.end(),
                     [&](const std::string& entry) { return header.starts_with(entry); });
}

bool AllowsUnit(const IncludeTable& table, const Unit& from, const Unit& to) {
  if (from.name == to.name) return true;
  const std::vector<std::string>& entries = table.rows[from.row].may_include;
  return std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
    return entry == table.rows[to.row].folder || entry == to.name;
  });
}

// The faults of a table against the tree: a row of a folder that is not there, an entry naming no row.
std::vector<std::string> TableFaults(const IncludeTable& table, const fs::path& src) {
  std::vector<std::string> faults;
  const auto exists = [&](std::string_view folder) {
    const std::string_view fixed = folder.substr(0, folder.find('*'));
    return fs::is_directory(src / fs::path(std::string(fixed)));
  };
  for (const IncludeRow& row : table.rows) {
    if (!exists(row.folder)) faults.push_back("the table names a folder src/ does not hold: " + row.folder);
    for (const std::string& entry : row.may_include) {
      const std::optional<Unit> unit = UnitOf(table, entry);
      const bool names_a_row = unit && (table.rows[unit->row].folder == entry || unit->name == entry);
      if (!names_a_row || !exists(entry)) {
        faults.push_back("the row of " + row.folder + " names " + entry +
                         ", which is no folder of the table");
      }
    }
  }
  return faults;
}

bool IsSource(const fs::path& file) {
  static constexpr std::string_view EXTENSIONS[] = {".h", ".hpp", ".cpp", ".cc", ".inc", ".ipp"};
  const std::string extension = file.extension().string();
  return std::find(std::begin(EXTENSIONS), std::end(EXTENSIONS), extension) != std::end(EXTENSIONS);
}

// The file an include line names, and whether it was quoted; nothing for another line.
struct Include {
  std::string target;
  bool quoted = false;
};

// Works on one line at a time and evaluates no conditions, so includes in every branch of an #if
// are checked. Spaces around the '#' are accepted; an include through a macro gives nothing.
std::optional<Include> IncludeOf(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('#')) return std::nullopt;
  line = Trim(line.substr(1));
  if (!line.starts_with("include")) return std::nullopt;
  line = Trim(line.substr(7));
  if (line.empty() || (line[0] != '"' && line[0] != '<')) return std::nullopt;
  const char close = line[0] == '"' ? '"' : '>';
  // The search starts at 1 because the opening quote would otherwise match itself.
  const size_t end = line.find(close, 1);
  if (end == std::string_view::npos) return std::nullopt;
  return Include{.target = std::string(line.substr(1, end - 1)), .quoted = close == '"'};
}

// The path below src/ of a file, or nothing when it lies outside.
std::optional<std::string> BelowSrc(const fs::path& file, const fs::path& src) {
  // Compares paths as text, without asking the disk, so `src` has to be absolute and normal
  // already; CheckIncludes passes a canonical one. Normalizing `file` first folds an include such
  // as "../base/Log.h" into its real folder.
  const fs::path relative = file.lexically_normal().lexically_relative(src);
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return relative.generic_string();
}

// The file an include names: a quoted one from the including file's folder first, then from src/, as the
// compiler looks. Nothing for a library's header.
std::optional<fs::path> Resolve(const Include& include, const fs::path& folder, const fs::path& src) {
  if (include.quoted && fs::is_regular_file(folder / include.target)) return folder / include.target;
  // This holds for <> too: a project file included with angle brackets is judged by the folder
  // rules, not as a library.
  if (fs::is_regular_file(src / include.target)) return src / include.target;
  return std::nullopt;
}

std::string FolderOf(std::string_view file) {
  const size_t slash = file.rfind('/');
  // A file directly in src/ gives an empty folder, which only a row for src/ itself can hold.
  return std::string(slash == std::string_view::npos ? std::string_view{} : file.substr(0, slash));
}

void CheckFile(const IncludeTable& table, const fs::path& src, const std::string& file, const Unit& from,
               std::vector<std::string>& faults) {
  std::ifstream stream(src / file);
  std::string line;
  for (int number = 1; std::getline(stream, line); ++number) {
    const std::optional<Include> include = IncludeOf(line);
    if (!include) continue;
    const std::string where = file + ":" + std::to_string(number) + ": ";
    const std::optional<fs::path> found = Resolve(*include, (src / file).parent_path(), src);
    if (!found) {
      if (include->quoted) {
        faults.push_back(where + "\"" + include->target +
                         "\" is no file of src/ (a library's header goes in <>)");
      } else if (!AllowsHeader(table, from, include->target)) {
        // The dereference holds because AllowsHeader refuses only headers for which NamedLibraryOf
        // finds a library.
        faults.push_back(where + from.name + " -> <" + *NamedLibraryOf(table, include->target) + "*> (" +
                         include->target + ")");
      }
      continue;
    }
    const std::optional<std::string> target = BelowSrc(*found, src);
    if (!target) {
      faults.push_back(where + "\"" + include->target + "\" lies outside src/");
      continue;
    }
    const std::optional<Unit> to = UnitOf(table, FolderOf(*target));
    // A target whose folder has no row adds nothing here; CheckIncludes reports the source files
    // of such a folder on their own.
    if (to && !AllowsUnit(table, from, *to)) {
      faults.push_back(where + from.name + " -> " + to->name + " (" + *target + ")");
    }
  }
}

}  // namespace

IncludeTable ReadIncludeTable(std::string_view markdown) {
  IncludeTable table;
  bool has_section = false;
  const std::vector<std::string_view> lines = TableLines(markdown, has_section);
  if (!has_section) {
    table.problems.push_back("no section \"" + std::string(SECTION) + "\"");
    return table;
  }
  for (size_t index = 0; index < lines.size(); ++index) {
    // The separator test also passes over rows of empty cells.
    if (index == 0 || IsSeparatorRow(lines[index])) continue;  // The heading row and the line below it.
    std::string_view line = lines[index];
    line.remove_prefix(1);
    // The closing '|' would otherwise leave an empty last cell, and a row with a single column
    // would get past the check for two cells below.
    if (line.ends_with('|')) line.remove_suffix(1);
    const std::vector<std::string_view> cells = Split(line, '|');
    const std::vector<std::string> folders = Folders(cells[0]);
    if (folders.empty() || cells.size() < 2) {
      table.problems.push_back("a row names no folder: " + std::string(lines[index]));
      continue;
    }
    // A first cell with several folders makes one row for each, all with the same permissions.
    // Cells after the second are ignored.
    for (const std::string& folder : folders) {
      const bool twice = std::any_of(table.rows.begin(), table.rows.end(),
                                     [&](const IncludeRow& row) { return row.folder == folder; });
      if (twice) table.problems.push_back("two rows for " + folder);
      table.rows.push_back(
          {.folder = folder, .may_include = Folders(cells[1]), .libraries = Libraries(cells[1])});
    }
  }
  if (table.rows.empty()) table.problems.push_back("the section holds no table rows");
  return table;
}

// Both folders are given below src/. One that no row holds makes the answer no.
bool Allows(const IncludeTable& table, std::string_view from, std::string_view to) {
  const std::optional<Unit> from_unit = UnitOf(table, from), to_unit = UnitOf(table, to);
  return from_unit && to_unit && AllowsUnit(table, *from_unit, *to_unit);
}

bool AllowsLibrary(const IncludeTable& table, std::string_view from, std::string_view header) {
  const std::optional<Unit> from_unit = UnitOf(table, from);
  return from_unit && AllowsHeader(table, *from_unit, header);
}

std::vector<std::string> CheckIncludes(const IncludeTable& table, const fs::path& tree) {
  // Each stage returns before the next, so files are never judged by a table that is itself in
  // doubt.
  if (!table.problems.empty()) return table.problems;
  if (!fs::is_directory(tree)) return {"no folder " + tree.string()};
  const fs::path src = fs::canonical(tree);
  std::vector<std::string> faults = TableFaults(table, src);
  if (!faults.empty()) return faults;
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    // The dereference relies on the iterator yielding only paths beneath `src`, for which BelowSrc
    // has a value.
    if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(*BelowSrc(entry.path(), src));
  }
  // Directory iteration has no set order; sorting keeps the reports the same from run to run.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    const std::optional<Unit> from = UnitOf(table, FolderOf(file));
    if (!from) {
      faults.push_back(file + ": no row of the table holds its folder");
      continue;
    }
    CheckFile(table, src, file, *from, faults);
  }
  return faults;
}

}  // namespace ostrel::architecture
