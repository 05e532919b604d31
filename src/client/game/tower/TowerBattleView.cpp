/*
 * Draws the tower window from TowerBattleData and sends its buttons' options through
 * TowerBattleCtrl. Loading builds the storeys, reward cells and number bars, then draws once with
 * whatever data is there. Opening asks the server for the current climb, and the controller
 * flushes the window when the answer is in. Draw hands each storey its floor and picks the reward
 * for the lowest one. Item configurations may arrive later than the reward, so its names are drawn
 * again when they do.
 */
#include "client/game/tower/TowerBattleView.h"

#include <tuple>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/tower/TowerBattleCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/ports/ItemPort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

// Must match the number of entries GetShowTowerFloor returns, since Draw pairs storeys and entries
// by index.
constexpr int FLOORS_SHOWN = 3;
constexpr double REWARD_SPACING = 5;
constexpr double PLATE_INSET = 3;  // Half of what the plate stands above the digits.

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

TowerBattleData* Store() {
  return TowerBattleData::Instance;
}

}  // namespace

// The storeys.

void TowerRender::CreateChild() {
  BaseRender::CreateChild();
  number_ = std::make_unique<NumberBar>();
  number_->SetRootPath(ResPath::GetTowerBattle("com_"));
  // The floor's number stands in the middle of its plate, a little above the plate's lower edge.
  const Rect plate = ui.Get("img_floor_num").getBoundingBox();
  number_->SetGravity(NumberBarGravity::Center);
  number_->SetPosition(plate.x + plate.width / 2, plate.y + PLATE_INSET);
  GetView()->addChild(number_->GetView());
}

void TowerRender::OnFlush() {
  const TowerFloorEntry* entry = Data();
  if (entry == nullptr || Store() == nullptr) return;
  const int floors = Store()->GetFloorsCount();
  const int n = entry->n_floor;
  // With 10 floors, 10 is a numbered storey, 11 is the roof without number or chest, and 12 is
  // hidden.
  towerStyle_ = n == floors + 1 ? TowerTop : TowerCommon;
  SetVisible(n <= floors + 1);
  const bool numbered = n <= floors;
  for (const char* name : {"img_floor_num", "img_chest"}) ui.Image(name).setVisible(numbered);
  if (number_) {
    number_->SetVisible(numbered);
    if (numbered) number_->SetNumber(n);
  }
  // The roof has no row in the table, so it is never a boss floor.
  const bool boss = Store()->GetIsBossFloor(n);
  ui.Image("img_tower")
      .loadTexture(ResPath::GetTowerBattle(towerStyle_ == TowerTop ? "tower3"
                                           : boss                  ? "boss_com"
                                                                   : "tower2"));
  // The mark's picture depends on the floor, so new data needs it refreshed even when the
  // selection stays the same.
  OnSelectChange(IsSelect());
}

// Left empty because the layout's own img_choose marks the selection.
void TowerRender::CreateSelectEffect() {}

void TowerRender::OnSelectChange(bool is_select) {
  const TowerFloorEntry* entry = Data();
  XImage& mark = ui.Image("img_choose");
  mark.setVisible(is_select);
  // The selection can be set before there is data; the mark is then only shown or hidden, and the
  // next flush loads its picture.
  if (entry != nullptr && Store() != nullptr) {
    mark.loadTexture(
        ResPath::GetTowerBattle(Store()->GetIsBossFloor(entry->n_floor) ? "boss_choose" : "tower_choose"));
  }
}

// The window.

TowerBattleView::TowerBattleView() : XuiBaseView(ViewName::TowerBattleView) {
  texture_path_list = {"res/xui/towerBattle.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"towerBattle_ui_cfg", "layout_tower", {0}}};
  titlePath = ResPath::GetTowerBattle("tower_title");
  is_modal = true;
  is_any_click_close = true;
}

TowerBattleView::~TowerBattleView() = default;

void TowerBattleView::LoadCallBack(int, int) {
  ui.OnClick("btn_start", [] { TowerBattleCtrl::GetTowerOption(TowerOption::EnterTower); });
  ui.OnClick("btn_reset", [] { TowerBattleCtrl::GetTowerOption(TowerOption::ResetTower); });
  ui.OnClick("btn_onekey", [] { TowerBattleCtrl::GetTowerOption(TowerOption::QuickPassTower); });
  ui.OnClick("btn_explain", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("Tower", "TowerDetail"),
                                    Language::Text("Tower", "TowerTitle"));
    }
  });
  XLayout& panel = ui.Layout("layout_tower");
  rewards_.emplace();
  // The cells fill the box under the reward's header, their names and counts beneath them.
  panel.addChild(rewards_->CreateViewInBox(ui.Ph("ph_reward_list"), {.direction = ScrollDir::Horizontal}));
  // The callback uses this window and its label, so the subscription is held in a member and
  // dropped on release.
  config_arrivals_ = ItemPort::Get().NotifyItemConfigCallBack(
      [this](const std::vector<ItemConfigRecord>&) { DrawRewardNames(); });
  rewards_->SetItemsInterval(REWARD_SPACING);
  // Storeys are made afresh on each load, while number bars that already exist are kept. Draw does
  // nothing unless exactly FLOORS_SHOWN storeys are present.
  floors_.clear();
  for (int number = 1; number <= FLOORS_SHOWN; ++number) {
    auto& floor = floors_.emplace_back(std::make_unique<TowerRender>());
    floor->SetIndex(number);
    // Each floor stands on its own place, storey above storey.
    const UiConfig place = ui.Ph("ph_tower_" + std::to_string(number));
    floor->SetUiConfig(place, true);
    if (place) floor->GetView()->setPosition({place->x, place->y});
    panel.addChild(floor->GetView());
  }
  // Both bars are set up alike and differ in their digit pictures and their place; the pointer
  // lets the loop fill the member itself.
  for (auto [bar, digits, place] :
       {std::tuple{&current_bar_, "com_", "ph_cur_floor"}, std::tuple{&best_bar_, "max_", "ph_max_floor"}}) {
    if (*bar) continue;
    *bar = std::make_unique<NumberBar>();
    (*bar)->SetRootPath(ResPath::GetTowerBattle(digits));
    const UiConfig ph = ui.Ph(place);
    if (ph) (*bar)->SetPosition(ph->x, ph->y);
    panel.addChild((*bar)->GetView());
  }
  Draw();
}

void TowerBattleView::OpenCallBack() {
  // The window shows the stored climb until the answer arrives and flushes it.
  TowerBattleCtrl::GetTowerInfo();
  PlayOpenCloseSound();
}

void TowerBattleView::CloseCallBack() {
  PlayOpenCloseSound();
}

void TowerBattleView::ReleaseCallBack() {
  // Ends the subscription first, so that no arriving configuration draws names while the widgets
  // are being dropped.
  config_arrivals_ = {};
  awards_.clear();
  floors_.clear();
  rewards_.reset();
  current_bar_.reset();
  best_bar_.reset();
}

void TowerBattleView::OnFlush(const FlushParams&, int) {
  Draw();
}

void TowerBattleView::Draw() {
  // Without the data store, before loading or after release there is nothing to draw on.
  if (Store() == nullptr || floors_.size() != FLOORS_SHOWN) return;
  const std::vector<TowerFloorEntry> entries = Store()->GetShowTowerFloor();
  for (size_t i = 0; i < floors_.size(); ++i) {
    floors_[i]->SetData(entries[i]);
    // The lowest storey, the next floor to fight, is the one marked. Data and selection are set
    // before the flush, which reads both.
    floors_[i]->SetSelect(i == 0);
    floors_[i]->Flush();
  }
  const int next = entries[0].n_floor;
  // With a best floor of 7, floor 5 pays the repeat reward passAward2; with a best floor of 4 it
  // pays the first-clear reward passAward.
  const bool cleared_before = next <= Store()->GetMaxTowerFloor();
  std::vector<FubenAward> awards;
  // A floor outside the table leaves the awards empty, which clears the cells and the names.
  if (const TowerFloorRow* row = Store()->GetTowerCfgByFloor(next)) {
    awards = cleared_before ? row->passAward2 : row->passAward;
  }
  ui.Image("img_reward_header")
      .loadTexture(ResPath::GetTowerBattle(cleared_before ? "common_reward" : "first_reward"));
  std::vector<CellItem> cells;
  for (const FubenAward& award : awards) {
    cells.push_back(
        {.item_id = award.id, .num = award.count, .is_bind = award.bind != 0, .type = award.type});
  }
  if (rewards_) rewards_->SetDataList(cells);
  // Kept so that DrawRewardNames can build the text again without a full Draw.
  awards_ = awards;
  DrawRewardNames();
  if (best_bar_) best_bar_->SetNumber(Store()->GetMaxTowerFloor());
  if (current_bar_) current_bar_->SetNumber(Store()->GetShownCurrentFloor());
  ui.Button("btn_reset").setEnabled(Store()->GetLeaveRefreshTimes() > 0);
  ui.Text("lbl_reset_price").setString(Store()->GetConsumeRefreshStr());
  ui.Text("lbl_onekey_price").setString(Store()->GetConsumeOneKeyStr());
}

std::string TowerBattleView::RewardNames(const std::vector<FubenAward>& awards) {
  std::string names;
  for (const FubenAward& award : awards) {
    // An award that is not equipment may stand for a virtual item, found by its type. Equipment,
    // and types without a virtual item, are looked up by the award's own id.
    const std::optional<int> virtual_id = award.type != tagAwardType::qatEquipment
                                              ? ItemPort::Get().GetVirtualItemId(award.type)
                                              : std::nullopt;
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(virtual_id.value_or(award.id));
    if (config == nullptr) continue;  // Named once its configuration arrives.
    if (!names.empty()) names += "  ";
    names += config->name + "x" + std::to_string(award.count);
  }
  return names;
}

void TowerBattleView::DrawRewardNames() {
  // A flush or an arriving configuration may come while the layout, and with it the label, is not
  // there.
  if (!rewards_) return;  // No layout.
  ui.Text("lbl_reward_names").setString(RewardNames(awards_));
}

}  // namespace ostrel
