/*
 * Converts the guide table from JSON into rows keyed by guide id and answers lookups from it. Load
 * fetches the server's JSON, FromJson walks its members, and ReadStep turns one entry of a step
 * list into a GuideStep or rejects it. Filtering happens during this conversion, before a
 * GuideData is constructed from the finished table.
 */
#include "client/game/guide/GuideData.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int MAX_GUIDE_ID = 0xFFFF;

std::optional<int> OptionalInt(const Json& value) {
  if (!value.IsNumber()) return std::nullopt;
  return value.AsInt();
}

std::optional<GuideStep> ReadStep(const Json& row) {
  GuideStep step{.view_name = row["view_name"].AsString(), .node_name = row["node_name"].AsString()};
  // An empty widget text stays unset, because the check at the end takes a set widget as a
  // substitute for the node name.
  if (row["widget"].IsString() && !row["widget"].AsString().empty()) step.widget = row["widget"].AsString();
  const Json& param = row["widget_param"];
  if (param.IsNumber()) step.widget_param = param.AsInt();
  if (param.IsString()) step.widget_param = param.AsString();
  // A numeric arrow becomes text, so 3 and "3" compare equal when GuideView::Open looks for a
  // changed arrow.
  step.arrow = row["arrow"].IsNumber() ? std::to_string(row["arrow"].AsInt()) : row["arrow"].AsString();
  step.music_effect = OptionalInt(row["music_effect"]);
  step.isAuto = row["isAuto"].AsDouble();
  // Zero and negative numbers count as no id to save.
  if (const std::optional<int> save = OptionalInt(row["saveGuideId"]); save && *save > 0)
    step.saveGuideId = save;
  if (step.view_name.empty() || (step.node_name.empty() && !step.widget)) return std::nullopt;
  return step;
}

}  // namespace

GuideData::GuideData(Table table) : Singleton(this, "GuideData"), table_(std::move(table)) {}

const GuideRow* GuideData::GetGuideCfgById(int guide_id) const {
  const auto found = table_.find(guide_id);
  return found != table_.end() ? &found->second : nullptr;
}

GuideData::Table GuideData::FromJson(const Json& table) {
  Table rows;
  for (const auto& [key, row] : table.Members()) {
    GuideRow guide{.id = row["id"].AsInt(),
                   .trigger_type = FuncGuideTriggerType{row["trigger_type"].AsInt(6)},
                   .trigger_param = row["trigger_param"].AsInt(),
                   .NextGuide = row["NextGuide"].AsInt(),
                   .guideModel = GuideMolelType{row["guideModel"].AsInt(1)}};
    if (const std::optional<int> start = OptionalInt(row["start_state"]))
      guide.start_state = StartGuideType{*start};
    for (const Json& item : row["step_list"].Items()) {
      if (std::optional<GuideStep> step = ReadStep(item)) {
        guide.step_list.push_back(std::move(*step));
      } else {
        ErrorLog("[GuideData] a step without a window or node is left out:", item.Dump());
      }
    }
    // Tested after the steps are read, so a guide whose steps were all rejected goes too.
    if (guide.id <= 0 || guide.id > MAX_GUIDE_ID || guide.step_list.empty()) {
      ErrorLog("[GuideData] a guide without a usable id or steps is left out:", key);
      continue;
    }
    // When two rows carry the same id, the one visited later replaces the earlier.
    rows[guide.id] = std::move(guide);
  }
  return rows;
}

GuideData::Table GuideData::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("guide/FunctionGuide"));
}

}  // namespace ostrel
