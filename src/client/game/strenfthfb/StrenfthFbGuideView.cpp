/*
 * Runs the buff panel of the challenge's scene. Loading builds the row renders from the
 * profession's item and the common one; after that a change of a guide item in the bag, an opening
 * and a one-second timer redraw them. A flush renews everything in a row, while the timer renews
 * only the name and the time left, taken from the main role's buff list. The bag subscription
 * lasts from load to release, but the timer stops at each close and starts again at the next
 * opening.
 */
#include "client/game/strenfthfb/StrenfthFbGuideView.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/popups/QuickBuy.h"
#include "client/manager/ViewManager.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
#include "engine/Director.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/records/SceneRecords.h"

namespace ostrel {
namespace {

constexpr double TICK_SECONDS = 1;
// The panel's top-right corner, from the screen's top-right corner: right of the screen's centre, where the
// role stands, left of the main screen's right-hand row of icons and of the skill dial, below the top-right
// grid of icons and above the dial's function button. The preview panel, which stands there too, gives way
// while the panel is open.
constexpr double RIGHT_GAP = 222;
constexpr double TOP_GAP = 240;

// Looks through the rows of all professions, so a change of another profession's item flushes the
// panel too, which costs no more than a redraw.
bool IsGuideItem(int item_id) {
  const auto& rows = StrenfthFbData::GetStrFbGuideItemCfg();
  return std::any_of(rows.begin(), rows.end(),
                     [item_id](const StrenfthFbData::GuideItem& row) { return row.item_id == item_id; });
}

}  // namespace

// The rows.

int64_t StrenfthFbGuideRender::Count() const {
  const StrenfthFbData::GuideItem* item = Data();
  // A missing item store counts as none held, so OnFlush greys the image and turns its touches
  // off.
  return item != nullptr && ItemData::Instance != nullptr
             ? ItemData::Instance->GetItemNumInBagById(item->item_id)
             : 0;
}

void StrenfthFbGuideRender::CreateChild() {
  BaseRender::CreateChild();
  ui.OnClick("img_item", [this] { OnClickUse(); });
  ui.OnClick("layout_buy", [this] { OnClickBuy(); });
}

void StrenfthFbGuideRender::OnFlush() {
  const StrenfthFbData::GuideItem* item = Data();
  if (item == nullptr) return;
  const int64_t count = Count();
  ui.Text("lbl_count").setString(std::to_string(count));
  XImage& image = ui.Image("img_item");
  // The picture goes by profession, not by item id: the row of profession 2 loads cg_item_2 and
  // the common row cg_item_0.
  image.loadTexture(ResPath::GetFuben("cg_item_" + std::to_string(item->prof)));
  image.setGrey(count <= 0);
  image.setTouchEnabled(count > 0);
}

void StrenfthFbGuideRender::OnClickUse() {
  const StrenfthFbData::GuideItem* item = Data();
  if (item == nullptr || ItemData::Instance == nullptr) return;
  // The record is looked up at the click and not kept from the last redraw, since the bag may have
  // changed in between.
  if (const ItemData::Record record = ItemData::Instance->GetOneItem(item->item_id))
    BagCtrl::SendUseItem(record->series, 0, 1);
}

void StrenfthFbGuideRender::OnClickBuy() {
  const StrenfthFbData::GuideItem* item = Data();
  if (item == nullptr || ViewManager::Instance == nullptr) return;
  ViewManager::Instance->Open(ViewName::QuickBuy);
  // The item's id travels under the window's own key, so the flush has to follow the opening to
  // tell it which item to offer.
  ViewManager::Instance->FlushView(ViewName::QuickBuy, 0, QuickBuy::PARAM_KEY,
                                   {QuickBuy::ITEM_ID(item->item_id)});
}

// The panel.

StrenfthFbGuideView::StrenfthFbGuideView() : XuiBaseView(ViewName::StrenfthFbGuide) {
  texture_path_list = {"res/xui/consign.png", "res/xui/fuben.png"};
  config_tab = {{"strenfthfb_ui_cfg", "layout_strenfth_guide", {0}}};
  zorder = LAYER;
  can_penetrate = true;
  is_scene_panel = true;  // Open while the role is in its scene; leaving the scene closes it.
}

StrenfthFbGuideView::~StrenfthFbGuideView() = default;

std::array<std::optional<StrenfthFbData::GuideItem>, StrenfthFbGuideView::ROWS> StrenfthFbGuideView::RowItems(
    int base_prof) {
  const std::vector<StrenfthFbData::GuideItem> items = StrenfthFbData::GetStrFbGuideItemData(base_prof);
  // The common item comes last; a profession without an item of its own leaves row 1 empty.
  std::array<std::optional<StrenfthFbData::GuideItem>, ROWS> rows;
  // Profession 2 gives items 545 and 557, so both rows fill; profession 0 gives 557 alone, which
  // is both front and back, and the size test keeps it out of row 1.
  if (items.size() >= 2) rows[0] = items.front();
  if (!items.empty()) rows[1] = items.back();
  return rows;
}

std::optional<double> StrenfthFbGuideView::BuffEndTime(const std::vector<BuffEntry>& buff_list, int buff_id) {
  // The first entry with this effect id decides, even if the list holds several.
  const auto buff = std::find_if(buff_list.begin(), buff_list.end(),
                                 [buff_id](const BuffEntry& entry) { return entry.effect_id == buff_id; });
  // An untimed buff carries a strength where others carry their time, and a time of 0 never runs out.
  if (buff == buff_list.end() || buff->buff_type == BuffEntry::UNTIMED_TYPE || buff->buff_time.seconds <= 0)
    return std::nullopt;
  return buff->BuffTime(Status.NowTime);
}

void StrenfthFbGuideView::LoadCallBack(int, int) {
  if (ItemData::Instance != nullptr) {
    bag_changes_ = ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange& change) {
      if (IsGuideItem(change.item_id)) Flush();
    });
  }
  if (XLayout* root = GetRootNode(); root != nullptr && Director::Instance != nullptr) {
    const Size screen = Director::Instance->getWinSize();
    const Size size = root->getContentSize();
    const Vec2 anchor = root->getAnchorPoint();
    // Places the panel by its right and top edges, whatever its anchor. On a screen 1000 wide, a
    // panel 200 wide with anchor 0.5 gets x = 1000 − 222 − 100 = 678, which puts its right edge at
    // 778, 222 from the screen's edge.
    root->setPosition({screen.width - RIGHT_GAP - size.width * (1 - anchor.x),
                       screen.height - TOP_GAP - size.height * (1 - anchor.y)});
  }
  XLayout& panel = ui.Layout("layout_guide_rows");
  // The profession is read once per load, so the rows keep their items until the panel is released
  // and loaded again. Without role data it is 0, which leaves only the common item.
  const int base_prof = RoleData::Instance != nullptr ? RoleData::Instance->GetRoleBaseProf().first : 0;
  const auto items = RowItems(base_prof);
  for (int row = 1; row <= ROWS; ++row) {
    auto& render = rows_[static_cast<size_t>(row - 1)];
    render = std::make_unique<StrenfthFbGuideRender>();
    // The rows share one template, ph_guide_row; only the placeholder for the position is a row's
    // own, and a row without one gets no position set.
    render->SetUiConfig(ui.Ph("ph_guide_row"), true);
    if (const UiConfig where = ui.FindPh("ph_guide_row_" + std::to_string(row)))
      render->SetPosition(where->x, where->y);
    if (const auto& item = items[static_cast<size_t>(row - 1)]) render->SetData(*item);
    render->Flush();
    panel.addChild(render->GetView());
  }
  ui.OnClick("img_toggle", [this] { OnClickToggle(); });
  ShowExpanded(true);
  // Fills the names and times at once, so that they do not wait for the timer.
  Tick();
  StartTimer();
}

void StrenfthFbGuideView::OpenCallBack() {
  // Closing stops the timer while the panel may stay loaded, so an opening without a new load has
  // to start it here. If LoadCallBack has already started it, StartTimer does nothing.
  StartTimer();
  Flush();
  // Paired with the call in CloseCallBack; without that one the shield would stay on after this
  // panel has closed.
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->SetFreePanelShield(true);
}

void StrenfthFbGuideView::CloseCallBack() {
  timer_.Reset();
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->SetFreePanelShield(false);
}

void StrenfthFbGuideView::ReleaseCallBack() {
  for (auto& row : rows_) row.reset();
  // Both callbacks capture this view and touch its widgets, so neither may outlive the release.
  bag_changes_.Reset();
  timer_.Reset();
}

void StrenfthFbGuideView::OnFlush(const FlushParams&, int) {
  // Tick fills a row's name and time, and the row's own Flush fills its count and image; a full
  // redraw needs both.
  Tick();
  for (auto& row : rows_) {
    if (row) row->Flush();
  }
}

void StrenfthFbGuideView::StartTimer() {
  if (!timer_.IsActive() && GlobalTimerQuest != nullptr)
    timer_ = GlobalTimerQuest->AddRunQuest([this] { Tick(); }, TICK_SECONDS);
}

void StrenfthFbGuideView::Tick() {
  // An empty list that outlives the call, so that buffs can be a reference in either case and the
  // role's list is not copied every second.
  static const std::vector<BuffEntry> no_buffs;
  const std::vector<BuffEntry>& buffs =
      RoleData::Instance != nullptr ? RoleData::Instance->role_vo.buff_list : no_buffs;
  for (auto& row : rows_) {
    // Row 1 has no item for a profession without one, and a released row is null; both are passed
    // over.
    const StrenfthFbData::GuideItem* item = row ? row->Data() : nullptr;
    if (item == nullptr) continue;
    const std::string name = Language::Find("StrenfthFb", "ItemName", item->prof).value_or("");
    row->ui.Text("lbl_name").setString(Language::Format("StrenfthFb", "ItemText", name));
    // Without the buff the label keeps what it showed.
    if (const std::optional<double> end = BuffEndTime(buffs, item->buff_id))
      row->ui.Text("lbl_time").setString(TimeUtil::FormatSecond2HMS(*end - Status.NowTime));
  }
}

void StrenfthFbGuideView::OnClickToggle() {
  ShowExpanded(!expanded_);
}

// The one place that changes expanded_, so the flag, the rows and the toggle image agree. Tick
// goes on filling hidden rows, so they are up to date when they show again.
void StrenfthFbGuideView::ShowExpanded(bool expanded) {
  expanded_ = expanded;
  ui.Layout("layout_guide_rows").setVisible(expanded);
  ui.Image("img_toggle").setFlippedY(expanded);
}

}  // namespace ostrel
