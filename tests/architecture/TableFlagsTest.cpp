// The tables write a flag as 1/0 and as true/false alike, and the code reads every table's flag through
// TableFlag. These tests hold the list of the fields read as flags against the tables' files and against
// the code: every value of a listed field is a flag and reads as the data means it, every field read with
// TableFlag is listed, and no listed field, nor any field that a table writes as true/false, is read as a number
// or with AsBool, which would miss the half of the values written the other way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/TableFlag.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = OSTREL_SOURCE_DIR;

// Every field of the tables that the code reads as a flag. A new reader of a flag lists its field here.
const std::set<std::string, std::less<>> FLAG_FIELDS = {
    // Read by the server, some by the client too.
    "bind", "is_bind", "isDelete", "isDayRefresh", "spent_by_cast", "isSex", "month_card", "castle_war",
    "bBossFloor", "drop_remind", "online",
    // Read by the client.
    "canShop", "changeHpUseOne", "isHide", "autoFight", "choose_use", "clientNoUse", "is_need_change",
    "emit_to_scene", "isCanUseYBReplace", "is_symbol", "isShowRemainTime", "isChangeAwardByScene",
    "isHideTipsBtn", "isClientShow", "isLimitTime", "jingling", "isShowAll", "isNotShareComomCd",
    "canbeDefault", "isUseFriendOrSelf", "hasGuaJiLock", "pingbi", "fullDir", "error_screen", "update_assets",
    "audit_version", "update_package"};

// Objects whose every member, keyed by an id, is a flag.
const std::set<std::string, std::less<>> FLAG_MAPS = {"AutoFlyTask", "NoCanComposeID"};

// Listed fields to which no table gives a value yet: their readers take a default.
const std::set<std::string, std::less<>> NOT_IN_THE_TABLES = {"drop_remind", "isShowAll", "isCanUseYBReplace",
                                                              "AutoFlyTask"};

std::string ReadText(const fs::path& file) {
  std::ifstream stream(file);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

bool IsId(std::string_view key) {
  return !key.empty() && key.find_first_not_of("0123456789") == std::string_view::npos;
}

struct Cell {
  std::string where;  // The file and the field.
  Json value;
};

// Every scalar member of every object of the tables' files, by its key.
class TableCells {
 public:
  TableCells() {
    for (const fs::path& root : {SOURCE / "data", SOURCE / "src/testserver/fixtures"}) {
      for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = entry.path().lexically_relative(SOURCE).generic_string();
        const std::optional<Json> parsed = Json::Parse(ReadText(entry.path()));
        if (!parsed) {
          unreadable.push_back(file);
          continue;
        }
        Walk(*parsed, file, "");
      }
    }
  }

  std::map<std::string, std::vector<Cell>, std::less<>> by_key;
  std::vector<std::string> unreadable;

 private:
  void Walk(const Json& value, const std::string& file, std::string_view flag_map) {
    for (const Json& item : value.Items()) Walk(item, file, "");
    for (const auto& [key, member] : value.Members()) {
      if (member.IsObject() || member.IsArray()) {
        Walk(member, file, FLAG_MAPS.contains(key) ? key : std::string_view());
      } else if (!flag_map.empty()) {
        by_key[std::string(flag_map)].push_back({file + " " + std::string(flag_map) + "." + key, member});
      } else if (!IsId(key)) {
        by_key[key].push_back({file + " " + key, member});
      }
    }
  }
};

const TableCells& Cells() {
  static const TableCells cells;
  return cells;
}

// What the data means by a flag's value; nothing for a value that is none.
std::optional<bool> Meant(const Json& value) {
  if (value.IsBool()) return value == Json(true);
  if (value == Json(1)) return true;
  if (value == Json(0)) return false;
  return std::nullopt;
}

TEST(TableFlagsTest, EveryValueOfAFlagInTheTablesIsAFlagAndReadsAsTheDataMeansIt) {
  EXPECT_THAT(Cells().unreadable, testing::IsEmpty());
  std::set<std::string, std::less<>> listed = FLAG_FIELDS;
  listed.insert(FLAG_MAPS.begin(), FLAG_MAPS.end());
  for (const std::string& field : listed) {
    const auto found = Cells().by_key.find(field);
    if (found == Cells().by_key.end()) {
      EXPECT_TRUE(NOT_IN_THE_TABLES.contains(field)) << field << " is in no table";
      continue;
    }
    EXPECT_FALSE(NOT_IN_THE_TABLES.contains(field)) << field << " is in the tables now";
    for (const Cell& cell : found->second) {
      const std::optional<bool> meant = Meant(cell.value);
      if (!meant) {
        ADD_FAILURE() << cell.where << " = " << cell.value.Dump() << ", neither 1/0 nor true/false";
        continue;
      }
      // Read with the other value as the fallback, so that a value the reader does not take shows.
      EXPECT_EQ(TableFlag(cell.value, !*meant), *meant) << cell.where << " = " << cell.value.Dump();
    }
  }
}

struct Read {
  std::string where;  // file:line
  std::string field;
  std::string getter;
};

std::string LineOf(const fs::path& file, const std::string& text, size_t offset) {
  const auto lines = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
  return file.lexically_relative(SOURCE).generic_string() + ":" + std::to_string(lines + 1);
}

// The field of `["field"]` that ends just before `end`, if any.
std::optional<std::string> FieldBefore(std::string_view text, size_t end) {
  if (end < 2 || text.substr(end - 2, 2) != "\"]") return std::nullopt;
  const size_t open = text.rfind("[\"", end - 2);
  if (open == std::string_view::npos) return std::nullopt;
  const std::string_view field = text.substr(open + 2, end - 2 - open - 2);
  const bool is_word = !field.empty() && std::ranges::all_of(field, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  });
  return is_word ? std::optional(std::string(field)) : std::nullopt;
}

// The last field named in the first argument of the call whose argument list opens at `open`, if any.
std::optional<std::string> FieldOfFirstArgument(std::string_view text, size_t open) {
  int depth = 0;
  std::optional<std::string> field;
  for (size_t at = open; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (c == ']') {
      if (auto named = FieldBefore(text, at + 1)) field = std::move(named);
    }
    if (depth == 0 || (depth == 1 && c == ',')) break;
  }
  return field;
}

constexpr std::string_view FLAG_CALL = "TableFlag(";
const std::string_view OTHER_GETTERS[] = {"AsBool(",   "AsInt(",    "AsInt64(",
                                          "AsDouble(", "ToNumber(", "IsNumber("};

// Every `TableFlag(...["field"]...)` and `["field"].Getter(` of the code.
std::vector<Read> ReadsInTheCode() {
  std::vector<Read> reads;
  for (const auto& entry : fs::recursive_directory_iterator(SOURCE / "src")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    const std::string text = ReadText(entry.path());
    for (size_t at = 0; (at = text.find("\"].", at)) != std::string::npos; at += 3) {
      const std::string_view after = std::string_view(text).substr(at + 3);
      for (const std::string_view getter : OTHER_GETTERS) {
        if (!after.starts_with(getter)) continue;
        if (const auto field = FieldBefore(text, at + 2))
          reads.push_back(
              {LineOf(entry.path(), text, at), *field, std::string(getter.substr(0, getter.size() - 1))});
      }
    }
    for (size_t at = 0; (at = text.find(FLAG_CALL, at)) != std::string::npos; at += FLAG_CALL.size()) {
      const bool whole_word =
          at == 0 || (std::isalnum(static_cast<unsigned char>(text[at - 1])) == 0 && text[at - 1] != '_');
      if (!whole_word) continue;
      if (const auto field = FieldOfFirstArgument(text, at + FLAG_CALL.size() - 1))
        reads.push_back({LineOf(entry.path(), text, at), *field, "TableFlag"});
    }
  }
  return reads;
}

TEST(TableFlagsTest, EveryFlagOfTheTablesIsReadAsAFlagAndEveryFieldReadAsAFlagIsListed) {
  // The fields that a table writes as true/false somewhere.
  std::set<std::string, std::less<>> written_as_bools;
  for (const auto& [key, cells] : Cells().by_key) {
    if (std::ranges::any_of(cells, [](const Cell& cell) { return cell.value.IsBool(); }))
      written_as_bools.insert(key);
  }
  const std::vector<Read> reads = ReadsInTheCode();
  ASSERT_FALSE(reads.empty());
  for (const Read& read : reads) {
    if (read.getter == "TableFlag") {
      EXPECT_TRUE(FLAG_FIELDS.contains(read.field))
          << read.where << " reads \"" << read.field << "\" as a flag: list it in FLAG_FIELDS";
    } else if (FLAG_FIELDS.contains(read.field) || written_as_bools.contains(read.field)) {
      ADD_FAILURE() << read.where << " reads the flag \"" << read.field << "\" with " << read.getter
                    << ", which misses the values written the other way: read it with TableFlag";
    }
  }
}

}  // namespace
}  // namespace ostrel
