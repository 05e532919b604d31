#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/config/TextFormat.h"

// The interface texts by feature group and key; a group is the file data/config/language/<group>.json.
//
//   Language::Text("Common", "Confirm")
//   Language::Text("Common", "TimeList", "d")    a member of a record
//   Language::Text("Common", "GameName", 1)      an entry of a list (counted from 1) or of a map by number
//   Language::Text("MoneyType", 3)               a group that is itself a list or a map by number
//   Language::Format("Mainui", "IconClickTips", level)
namespace ostrel::Language {

// The name of a member, or the number of an entry.
struct Key {
  Key(const char* name) : text(name) {}
  Key(std::string name) : text(std::move(name)) {}
  Key(std::string_view name) : text(name) {}
  Key(int number) : text(std::to_string(number)) {}

  std::string text;
};

// A missing text is a fault of the data: it is logged and answers "".
std::string Text(std::string_view group, const Key& key);
std::string Text(std::string_view group, const Key& key, const Key& entry);

// For readers to whom a missing text is no fault.
std::optional<std::string> Find(std::string_view group, const Key& key);
std::optional<std::string> Find(std::string_view group, const Key& key, const Key& entry);
// A field of a record that is an entry: Find("Guild", "GuildBenifitTips", 1, "text").
std::optional<std::string> Find(std::string_view group, const Key& key, const Key& entry, const Key& field);

// All texts of a list, in order.
std::vector<std::string> List(std::string_view group, const Key& key);

// The text with its placeholders filled; see FormatText.
template <class... Args>
std::string Format(std::string_view group, const Key& key, const Args&... args) {
  return FormatText(Text(group, key), args...);
}

}  // namespace ostrel::Language

// The server's language sheets (LangSheets.h): a sheet is loaded at start-up from its module in
// data/config/server/language/Zh-CN/, the module `Guild` yielding the sheet `GuildLang`.
namespace ostrel::Lang {

// A missing text is logged and answers "". Texts with placeholders go through FormatText.
std::string Text(std::string_view sheet, std::string_view key);

}  // namespace ostrel::Lang
