#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace ostrel {

// The server's language sheets, the texts that the server tables copy while they load and that a few
// windows read live. A language module is a file data/config/server/language/Zh-CN/<module>.json whose whole
// content is one sheet: an object from key to text (a member may be a sub-table, as `n082` of `NoticeStr`),
// or, for `MailTitle` and `MailDesc`, a list of texts addressed by position from 1.
//
// The sheet takes the module's name, except where `SheetOfModule` says otherwise: `Guild` yields `GuildLang`,
// `Dayactivity` yields `dayactivity`. Loading a module replaces its whole sheet; the sheets are never
// dropped.
class LangSheets {
 public:
  static std::string SheetOfModule(std::string_view module);
  static std::string ModuleOfSheet(std::string_view sheet);

  // Replaces the sheet that `module` yields by `sheet`.
  void Assign(std::string_view module, const Json& sheet);

  // Null when no module has yielded the sheet.
  Json Sheet(std::string_view sheet) const;
  bool Has(std::string_view sheet) const { return sheets_.contains(sheet); }

 private:
  std::map<std::string, Json, std::less<>> sheets_;
};

// An entry of a sheet: a key of an object, or a position (from 1) in a list. Null when it has none.
Json SheetEntry(const Json& sheet, std::string_view key);

}  // namespace ostrel
