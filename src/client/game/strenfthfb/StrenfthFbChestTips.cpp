/*
 * Shows the tip of one chest by reusing the chest item's tip and patching numbers into its texts.
 * SetChest stores the chest's index and hands the base view a record of its own making; OnFlush
 * lets the base draw first and then overwrites the description and the name. While the item's
 * configuration is missing, a subscription to its arrival flushes the tip again.
 */
#include "client/game/strenfthfb/StrenfthFbChestTips.h"

#include <regex>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ItemConfig.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double FONT_SIZE = 18;

const ItemConfig* ChestConfig() {
  return ItemData::Instance != nullptr ? ItemData::Instance->GetItemConfig(StrenfthFbChestTips::CHEST_ITEM)
                                       : nullptr;
}

std::string ReplaceFirst(const std::string& text, const std::regex& pattern, const std::string& with) {
  return std::regex_replace(text, pattern, with, std::regex_constants::format_first_only);
}

}  // namespace

StrenfthFbChestTips::StrenfthFbChestTips() = default;

StrenfthFbChestTips::~StrenfthFbChestTips() {
  configs_.Reset();
}

std::string StrenfthFbChestTips::ChestDesc(std::string desc, int count, int level) {
  // Static, so that the patterns are compiled once and reused by later calls.
  static const std::regex times(R"( x \d)");
  static const std::regex single(R"( \d )");
  // With count 3 and level 10, "clear 5 stages, x 1" first becomes "clear 5 stages, x 3" and then
  // "clear 10 stages, x 3".
  desc = ReplaceFirst(desc, times, " x " + std::to_string(count));
  return ReplaceFirst(desc, single, " " + std::to_string(level) + " ");
}

std::string StrenfthFbChestTips::ChestName(std::string name, int level) {
  static const std::regex digit(R"(\d)");
  return ReplaceFirst(name, digit, std::to_string(level));
}

void StrenfthFbChestTips::SetChest(int index, int count) {
  // Stored before SetData, so that any flush that follows works out the level of the new chest.
  index_ = index;
  ItemRecord record;
  record.item_id = CHEST_ITEM;
  record.num = count;
  SetData(record);
}

void StrenfthFbChestTips::OnFlush(const FlushParams& param_list, int index) {
  ItemTipsView::OnFlush(param_list, index);
  if (!record_ || !IsLoaded()) return;
  const ItemConfig* config = ChestConfig();
  if (config == nullptr) {
    // Repeated flushes while waiting keep the registration they already have.
    if (!configs_.IsActive())
      configs_ =
          ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>&) { Flush(); });
    return;
  }
  // The configuration has arrived, so later arrivals need not redraw the tip.
  configs_.Reset();
  const int level = ChestLevel(index_);
  RichTextUtil::ParseRichText(ui.Rich("rich_desc"), ChestDesc(config->desc, record_->num, level), FONT_SIZE,
                              COLOR3B::R_Y);
  ui.Text("lbl_item_name").setString(ChestName(config->name, level));
}

void StrenfthFbChestTips::ReleaseCallBack() {
  ItemTipsView::ReleaseCallBack();
  configs_.Reset();
}

}  // namespace ostrel
