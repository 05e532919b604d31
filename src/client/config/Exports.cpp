/*
 * Turns spreadsheet exports into typed rows. The loaders fetch a sheet through ConfigManager's
 * cache, then convert its cells by column name, mostly with the helpers of JsonRows.h. The results
 * are fresh copies that hold no link to the cached record, so they outlive its sweep, and calling
 * a loader again repeats the conversion.
 */
#include "client/config/Exports.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/config/JsonRows.h"

namespace ostrel {
namespace {

// An export holds several sheets by name, so two loaders that read the same export, as the helper
// ones do, share one cached module.
Json Sheet(std::string_view export_name, std::string_view sheet) {
  return ConfigManager::Instance->GetAutoConfig(export_name)[sheet];
}

FunOpenRow ReadFunOpenRow(const Json& row) {
  // Read as optional first, so that an empty cell stays "no value" instead of becoming a
  // FunOpenTabType of 0, which the enum does not name.
  const auto tab_param = ReadOptionalNumber(row["tab_param"]);
  return {.name = row["name"].AsString(),
          .view_name = row["view_name"].AsString(),
          .ui_type = FunOpenUiType{row["ui_type"].AsInt(1)},
          .index = row["index"].AsString(),
          .tab_param = tab_param ? std::optional(FunOpenTabType{*tab_param}) : std::nullopt,
          .trigger_type = row["trigger_type"].AsInt(),
          .trigger_param = row["trigger_param"].AsInt(),
          .open_day = row["open_day"].AsInt(),
          .trigger_click_level = row["trigger_click_level"].AsInt(),
          .open_day_click = ReadOptionalNumber(row["open_day_click"])};
}

// The times are spread over numbered columns, time1, time2 and so on, and are gathered into one
// list.
ShowNewsRow ReadShowNewsRow(const Json& row) {
  ShowNewsRow news{.show_id = row["show_id"].AsInt(),
                   .open_day = row["open_day"].AsInt(),
                   .close_day = row["close_day"].AsInt(),
                   .week_day = row["week_day"].AsInt(),
                   .times = {},
                   .content = row["content"].AsString()};
  // Up to the first missing field; a time that cannot be read is the check's to skip.
  for (int i = 1; row.Has(fmt::format("time{}", i)); ++i) {
    // With time1, time2 and time4 present, the list gets two entries, because the loop ends at the
    // missing time3.
    news.times.push_back(row[fmt::format("time{}", i)].AsString());
  }
  return news;
}

}  // namespace

std::map<std::string, FunOpenRow> LoadFunOpenList() {
  std::map<std::string, FunOpenRow> rows;
  for (const auto& [key, row] : Sheet("funopen_auto", "funopen_list").Members()) {
    rows.emplace(key, ReadFunOpenRow(row));
  }
  return rows;
}

std::vector<HelperType> LoadHelperTypes() {
  return ReadRows(Sheet("helper_auto", "helper_type"), [](const Json& row) {
    return HelperType{row["type"].AsInt(), row["type_name"].AsString()};
  });
}

// An empty fly_id cell becomes nullopt, which keeps "no teleport target" apart from a target
// numbered 0. The other values fill HelperRow by position, so their order must match its members.
std::vector<HelperRow> LoadHelperList() {
  return ReadRows(Sheet("helper_auto", "helper_list"), [](const Json& row) {
    return HelperRow{row["type"].AsInt(), row["title"].AsString(),     row["btn_name"].AsString(),
                     row["star"].AsInt(), row["open_view"].AsString(), ReadOptionalNumber(row["fly_id"])};
  });
}

// The whole sheet is one row whose cells are lists of name parts, hence the single At(0).
RandomNameParts LoadRandomNameParts() {
  const Json row = Sheet("randname_auto", "random_name").At(0);
  return {.common_first = ReadTexts(row["common_first"]),
          .male_first = ReadTexts(row["male_first"]),
          .female_first = ReadTexts(row["female_first"]),
          .common_middle = ReadTexts(row["common_middle"]),
          .common_last = ReadTexts(row["common_last"]),
          .male_last = ReadTexts(row["male_last"]),
          .female_last = ReadTexts(row["female_last"])};
}

std::vector<ShowNewsRow> LoadShowNews() {
  auto rows = ReadRows(Sheet("show_news_auto", "show_cfg"), ReadShowNewsRow);
  // Rows arrive in sheet order, so the promised order by id is made here. The sort is not stable:
  // rows that share a show_id may come out in either order.
  std::ranges::sort(rows, {}, &ShowNewsRow::show_id);
  return rows;
}

std::string LoadUpdateNotice() {
  return Sheet("updatenotice_auto", "other").At(0)["explain"].AsString();
}

// All columns are kept as text, and spec_id stays one unsplit string, so a reader has to separate
// the server ids itself.
std::vector<AgentAdaptRow> LoadAgentAdapt() {
  return ReadRows(Sheet("agent_adapt_auto", "agent_adapt"), [](const Json& row) {
    return AgentAdaptRow{.spid = row["spid"].AsString(),
                         .game_name = row["game_name"].AsString(),
                         .spec_id = row["spec_id"].AsString(),
                         .spec_contect = row["spec_contect"].AsString(),
                         .spec_contect_2 = row["spec_contect_2"].AsString(),
                         .contect = row["contect"].AsString(),
                         .contect_2 = row["contect_2"].AsString()};
  });
}

}  // namespace ostrel
