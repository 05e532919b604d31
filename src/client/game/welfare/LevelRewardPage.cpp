/*
 * Shows the level reward list and the guild gift's cells on one page. Build wires the claim button
 * and sets built_, without which Refresh does nothing. The first full Refresh creates the list,
 * and later ones only hand it new data and redraw the gift. Cells are created when a configured
 * reward first needs them and are then reused. Release drops list and cells and clears built_, so
 * that the next Build starts afresh.
 */
#include "client/game/welfare/LevelRewardPage.h"

#include <string>

#include "client/config/ConfigManager.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "protocolcommon/protocol/WelfareMessages.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE = "layout_level_reward";
constexpr std::string_view GUILD_GIFT_CONFIG = "welfare/enterGuideGift";
constexpr double ROW_GAP = 4;
constexpr double MARGIN = 2;
constexpr double GUILD_CELL_SCALE = 0.9;

}  // namespace

void LevelRewardPage::Build(WelfareView& view) {
  // A second call, or a view without this page's layout, changes nothing, so the click handler is
  // wired once per build.
  if (built_ || !view.ui.Has(PAGE)) return;
  built_ = true;
  view.ui.OnClick("btn_getGuildAward", [] { CSEnterGuildGift{}.EncodeAndSend(); });
}

void LevelRewardPage::Refresh(WelfareView& view, const FlushParams& params) {
  // Flushes without FLUSH_ALL are ignored. The data check here also covers DrawGuildGift, which
  // uses the instance unchecked.
  if (!built_ || !params.Has(FLUSH_ALL) || WelfareData::Instance == nullptr) return;
  if (!list_) {
    list_.emplace();
    if (const auto& node =
            list_->CreateView(view.ui.Ph("ph_level_list"), {.ui_config = view.ui.Ph("ph_list_item")})) {
      list_->SetItemsInterval(ROW_GAP);
      list_->SetMargin(MARGIN);
      list_->SetJumpDirection(ListView::Top);
      view.ui.Layout(PAGE).addChild(node);
    }
  }
  // The rows arrive already sorted, and the list is given the whole set on each refresh.
  list_->SetDataList(WelfareData::Instance->sortLevelInfo());
  DrawGuildGift(view);
}

void LevelRewardPage::DrawGuildGift(WelfareView& view) {
  const int flag = WelfareData::Instance->GetGuideGiftFlat();
  view.ui.Image("guideIsGet").setVisible(flag > 0);
  // Button and stamp are opposites: a flag of 0 or less offers the claim, a positive one shows the
  // stamp.
  view.ui.Button("btn_getGuildAward").setVisible(flag <= 0);
  const Json gifts = ConfigManager::Instance != nullptr
                         ? ConfigManager::Instance->GetServerConfig(GUILD_GIFT_CONFIG)
                         : Json{};
  for (int position = 1; position <= GUILD_CELLS; ++position) {
    const auto entry = static_cast<size_t>(position) - 1;
    // Placeholders count from 1 and gifts from 0. With three gifts, positions 4 and 5 are passed
    // over and get no cell.
    if (entry >= gifts.Size()) continue;
    const std::string name = "ph_union_reward" + std::to_string(position);
    const UiConfig place = view.ui.FindPh(name);
    if (!place) continue;
    auto& cell = guild_cells_[entry];
    if (!cell) {
      cell.emplace();
      cell->SetPosition(place->x, place->y);
      cell->GetView()->setScale(GUILD_CELL_SCALE);
      view.ui.Layout(PAGE).addChild(cell->GetView());
    }
    cell->SetData(AnyValue(gifts.At(entry)));
  }
}

int LevelRewardPage::GuildCellCount() const {
  int count = 0;
  // Counts the cells created so far, since an entry is filled only once its gift and placeholder
  // were both found.
  for (const auto& cell : guild_cells_) count += cell ? 1 : 0;
  return count;
}

void LevelRewardPage::Release() {
  list_.reset();
  for (auto& cell : guild_cells_) cell.reset();
  built_ = false;
}

}  // namespace ostrel
