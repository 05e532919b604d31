/*
 * Replaces the text references inside a module's JSON by entries of the language sheets.
 * `ResolveTextRefs` walks the tree and builds a new one, while `TextRefsOf` only lists what it
 * finds; both rely on `RefOf` to tell a reference from ordinary data. A missing key affects only
 * its own place, but a missing sheet is noted in `missing_sheet` and ends the whole walk.
 */
#include "client/config/TextRefs.h"

#include "client/config/LangSheets.h"

namespace ostrel {
namespace {

struct Resolver {
  const SheetSource& sheets;
  std::string missing_sheet;

  // The sheet's name and key of a reference, or nothing when `value` is not one.
  static std::optional<std::pair<std::string_view, std::string_view>> RefOf(const Json& value,
                                                                            std::string& text) {
    // The reference must be the only member, so an object with further members beside it is
    // treated as ordinary data.
    if (!value.IsObject() || value.Size() != 1 || !value[TEXT_REF].IsString()) return std::nullopt;
    // The returned views point into the caller's `text`, which must outlive them and stay
    // unchanged while they are used.
    text = value[TEXT_REF].AsString();
    const size_t slash = text.find('/');
    // Only the first slash divides: "A/b/c" is key "b/c" of sheet "A". Without a slash the key is
    // empty.
    if (slash == std::string::npos) return std::pair(std::string_view(text), std::string_view());
    return std::pair(std::string_view(text).substr(0, slash), std::string_view(text).substr(slash + 1));
  }

  // Nothing for a reference to a missing key; `missing_sheet` is set when a sheet is missing.
  std::optional<Json> Resolve(const Json& value) {
    std::string text;
    if (const auto ref = RefOf(value, text)) {
      const Json sheet = sheets(ref->first);
      if (sheet.IsNull()) {
        missing_sheet = ref->first;
        return std::nullopt;
      }
      // The entry is taken as it stands; a reference inside it would not be resolved in turn.
      Json entry = SheetEntry(sheet, ref->second);
      return entry.IsNull() ? std::nullopt : std::optional(std::move(entry));
    }
    if (value.IsObject()) {
      Json object = Json::Object();
      for (const auto& [key, member] : value.Members()) {
        std::optional<Json> resolved = Resolve(member);
        // An empty result can mean a missing key or a missing sheet. The sheet must be checked
        // first, or its failure would merely drop this member.
        if (!missing_sheet.empty()) return std::nullopt;
        if (resolved) object.Set(key, *resolved);
      }
      return object;
    }
    if (value.IsArray()) {
      Json list = Json::Array();
      for (const Json& item : value.Items()) {
        std::optional<Json> resolved = Resolve(item);
        if (!missing_sheet.empty()) return std::nullopt;
        list.Push(resolved.value_or(Json()));
      }
      return list;
    }
    return value;
  }
};

void CollectRefs(const Json& value, std::vector<std::string>& refs) {
  std::string text;
  if (Resolver::RefOf(value, text)) {
    refs.push_back(std::move(text));
    return;
  }
  for (const auto& [key, member] : value.Members()) CollectRefs(member, refs);
  for (const Json& item : value.Items()) CollectRefs(item, refs);
}

}  // namespace

bool MayHoldTextRefs(std::string_view module_text) {
  return module_text.find(TEXT_REF) != std::string_view::npos;
}

ResolvedModule ResolveTextRefs(const Json& module, const SheetSource& sheets) {
  Resolver resolver{sheets, {}};
  std::optional<Json> resolved = resolver.Resolve(module);
  if (!resolver.missing_sheet.empty()) return {std::nullopt, std::move(resolver.missing_sheet)};
  // A module that is itself a reference to a missing key becomes null, because an empty `module`
  // is kept for a missing sheet.
  return {std::move(resolved).value_or(Json()), {}};
}

std::vector<std::string> TextRefsOf(const Json& module) {
  std::vector<std::string> refs;
  CollectRefs(module, refs);
  return refs;
}

}  // namespace ostrel
