/*
 * Looks up interface texts and server language texts. Find walks from a group's module down
 * through one to three keys and answers nothing unless it ends at a string. Text wraps the same
 * lookup, logging a miss and turning it into an empty string. Groups are loaded through
 * ModuleRegistry, which holds them, so repeated lookups do not read the file again.
 */
#include "client/config/Language.h"

#include "client/config/JsonRows.h"
#include "client/config/LangSheets.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

// Lets one numeric key serve both shapes of data: 3 reads index 2 of a list, but the member "3" of
// an object. Numbers below 1 answer null in a list.
Json Child(const Json& parent, const Language::Key& key) {
  if (!parent.IsArray()) return parent[key.text];
  const int64_t number = ParseInteger(key.text).value_or(0);
  return number >= 1 ? parent.At(static_cast<size_t>(number - 1)) : Json();
}

Json Member(std::string_view folder, std::string_view group, const Language::Key& key) {
  return Child(ModuleRegistry::Load(fmt::format("{}/{}", folder, group)), key);
}

// A number, a list or a record found under the key counts as missing text; nothing is converted.
std::optional<std::string> ToText(const Json& value) {
  return value.IsString() ? std::optional(value.AsString()) : std::nullopt;
}

template <class... Names>
std::string OrComplain(std::optional<std::string> text, const Names&... names) {
  if (!text) ErrorLog("missing text:", names...);
  return std::move(text).value_or("");
}

}  // namespace

std::optional<std::string> Language::Find(std::string_view group, const Key& key) {
  return ToText(Member(ModulePath::LANGUAGE_FOLDER, group, key));
}

std::optional<std::string> Language::Find(std::string_view group, const Key& key, const Key& entry) {
  return ToText(Child(Member(ModulePath::LANGUAGE_FOLDER, group, key), entry));
}

std::optional<std::string> Language::Find(std::string_view group, const Key& key, const Key& entry,
                                          const Key& field) {
  return ToText(Child(Child(Member(ModulePath::LANGUAGE_FOLDER, group, key), entry), field));
}

std::string Language::Text(std::string_view group, const Key& key) {
  return OrComplain(Find(group, key), group, key.text);
}

std::string Language::Text(std::string_view group, const Key& key, const Key& entry) {
  return OrComplain(Find(group, key, entry), group, key.text, entry.text);
}

std::vector<std::string> Language::List(std::string_view group, const Key& key) {
  const Json list = Member(ModulePath::LANGUAGE_FOLDER, group, key);
  // The error does not end the call: an object is logged too, yet ReadTexts still returns its
  // members' texts by key.
  if (!list.IsArray()) ErrorLog("missing text list:", group, key.text);
  return ReadTexts(list);
}

// Asking for a sheet may load its module on first use, so the text does not depend on an earlier
// load.
std::string Lang::Text(std::string_view sheet, std::string_view key) {
  return OrComplain(ToText(SheetEntry(ModuleRegistry::Sheet(sheet), key)), sheet, key);
}

}  // namespace ostrel
