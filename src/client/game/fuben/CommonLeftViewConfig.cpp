/*
 * Turns the JSON table of left panels into typed rows, then works out what a panel shows from a
 * row and a live record. FromJson reads the rows in table order through RowOf, which passes button
 * actions to ActionOf. The description, award and time functions keep no state and work only on
 * their arguments.
 */
#include "client/game/fuben/CommonLeftViewConfig.h"

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "client/config/TextFormat.h"
#include "client/game/common/CommonFunc.h"
#include "client/utils/TimeUtil.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/records/CommonLeftViewInfo.h"

namespace ostrel {
namespace {

std::vector<std::string> Texts(const Json& list) {
  std::vector<std::string> texts;
  for (const Json& item : list.Items()) texts.push_back(item.AsString());
  return texts;
}

LeftFindPath PathOf(const Json& list, size_t first) {
  return {.scene = list.At(first).AsInt(-1),
          .x = list.At(first + 1).AsInt(),
          .y = list.At(first + 2).AsInt(),
          .npc = list.At(first + 3).AsInt()};
}

std::optional<LeftClickAction> ActionOf(const Json& list) {
  const std::string kind = list.At(0).AsString();
  // Four items cover the kind, scene, x and y. The NPC at index 4 may be missing, since PathOf
  // reads it without a check here.
  if (kind == "findPath" && list.Size() >= 4) return PathOf(list, 1);
  if (kind == "findPathList") {
    LeftFindPathList paths;
    for (const Json& entry : list.At(1).Items()) {
      // A short entry is dropped by itself; the list still counts as an action, even with no
      // entries left.
      if (entry.Size() < 4) continue;
      paths.posList.push_back({.where = entry.At(0).AsInt(), .path = PathOf(entry, 1)});
    }
    return paths;
  }
  if (kind == "openView" && !list.At(1).AsString().empty()) return LeftOpenView{list.At(1).AsString()};
  return std::nullopt;
}

LeftViewRow RowOf(const Json& row, size_t view_type) {
  LeftViewRow read{.title = row["title"].AsString(),
                   .btnName = Texts(row["btnName"]),
                   .isShowRemainTime = TableFlag(row["isShowRemainTime"]),
                   .isChangeAwardByScene = TableFlag(row["isChangeAwardByScene"]),
                   .awards = row["awards"],
                   .descrite = row["descrite"].AsString(),
                   .paramList = Texts(row["paramList"]),
                   .otherParam = Texts(row["otherParam"]),
                   .tipStr = row["tipStr"].AsString(),
                   .isHideTipsBtn = TableFlag(row["isHideTipsBtn"])};
  for (const Json& scene : row["sceneIdList"].Items()) read.sceneIdList.push_back(scene.AsInt());
  for (const auto& [key, action] : row["clickBtnClient"].Members()) {
    const std::optional<LeftClickAction> parsed = ActionOf(action);
    // A key that is not a number gives 0 here, so it is left out and logged just like a button 3.
    const int button = std::atoi(key.c_str());
    if (!parsed || (button != 1 && button != 2)) {
      ErrorLog(fmt::format("[CommonLeftViewConfig] view {} has a button action that is left out:", view_type),
               action.Dump());
      continue;
    }
    read.clickBtnClient[button] = *parsed;
  }
  if (const Json image = row["addImg"]; image.IsArray() && image.Size() >= 3) {
    read.addImg = LeftViewRow::Image{image.At(0).AsString(), image.At(1).AsDouble(), image.At(2).AsDouble()};
  }
  return read;
}

}  // namespace

CommonLeftViewConfig CommonLeftViewConfig::FromJson(const Json& table) {
  CommonLeftViewConfig config;
  // A row's position is its view type, counted from 1. Each row is stored even when some of its
  // actions are left out, because skipping one would shift the type of those after it.
  for (const Json& row : table["ViewConfig"].Items())
    config.rows_.push_back(RowOf(row, config.rows_.size() + 1));
  return config;
}

CommonLeftViewConfig CommonLeftViewConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("fuben/CommonLeftViewConfig"));
}

std::string FormatLeftViewDesc(const LeftViewRow& row, const CommonLeftViewInfo& info) {
  const size_t count = row.paramList.size();
  if (count == 0 || count > CommonLeftViewConfig::MAX_DESC_PARAMS) return row.descrite;
  std::vector<TextArg> args;
  for (size_t index = 0; index < count; ++index) {
    // Pads with empty text so that args has `count` entries and the switch below can index them
    // all. With three names and one parameter, entries 1 and 2 are empty.
    if (index >= info.params.size()) {
      args.emplace_back(std::string_view());
      continue;
    }
    const LeftViewParam& param = info.params[index];
    if (row.paramList[index] == "s") {
      args.emplace_back(std::string_view(param.text));
    } else {
      args.emplace_back(param.number);
    }
  }
  const auto arg = [&](size_t index) { return args[index]; };
  // The argument list is braced, so its length is fixed in the source and each count needs its own
  // case. The default is five, as zero and more than five returned above.
  switch (count) {
    case 1:
      return FormatTextArgs(row.descrite, {arg(0)});
    case 2:
      return FormatTextArgs(row.descrite, {arg(0), arg(1)});
    case 3:
      return FormatTextArgs(row.descrite, {arg(0), arg(1), arg(2)});
    case 4:
      return FormatTextArgs(row.descrite, {arg(0), arg(1), arg(2), arg(3)});
    default:
      return FormatTextArgs(row.descrite, {arg(0), arg(1), arg(2), arg(3), arg(4)});
  }
}

std::vector<Json> ChooseLeftViewAwards(const LeftViewRow& row, const CommonLeftViewInfo& info, int scene_id) {
  Json chosen = Json::Array();
  for (const Json& award : row.awards.Items()) {
    bool shown = true;
    // The scene rule takes precedence over the record's index. With neither in force, every award
    // passes on to the job and sex filter.
    if (row.isChangeAwardByScene) {
      shown = award["sceneId"].AsInt() == scene_id;
    } else if (info.awardIndex > 0) {
      shown = award["awardIndex"].AsInt() == info.awardIndex;
    }
    if (shown) chosen.Push(award);
  }
  return CommonFunc::ChangeDataListByParam(chosen, {.by_job = true, .by_sex = true, .as_money = true});
}

std::string LeftViewTimeText(double left) {
  // Exactly 3600 seconds still takes the second form.
  if (left > 3600) return TimeUtil::FormatSecond2Str(left);
  return TimeUtil::FormatSecond(left, TimeUtil::MODEL_MS);
}

}  // namespace ostrel
