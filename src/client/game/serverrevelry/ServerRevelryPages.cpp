/*
 * Draws the contents of the five tabs. A page's Flush waits for its layout, builds its list or
 * award strip once, and on each refresh passes in rows taken from the config and the server's
 * blocks. The row renders turn claim states into buttons, stamps and glows, and a click only sends
 * a request through ServerRevelryActCtrl. Nothing here marks a row as claimed; its look changes
 * when a later refresh brings new state.
 */
#include "client/game/serverrevelry/ServerRevelryPages.h"

#include <string>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/game/serverrevelry/ServerRevelryActCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/utils/TimeUtil.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 10;
constexpr double BOSS_GAP = 5;
constexpr double ONLINE_GAP = 5;
constexpr double CHARGE_GAP = 3;
// Negative, so that the digits of the recharge target sit closer together.
constexpr double DIGIT_OVERLAP = -7;
constexpr double RICH_FONT = 16;
constexpr double TARGET_FONT = 18;

// In the renders their own Data(), which returns the row, hides this function, so they have to
// write ::ostrel::Data(). The pages call it by its plain name.
ServerRevelryActData* Data() {
  return ServerRevelryActData::Instance;
}

// The place gives a corner and a size, while the cell is anchored at its middle: x 10 with width
// 80 puts it at 50. Without a place the cell is still made, so callers can use it without a null
// test.
std::shared_ptr<GridCell> MakeCell(BaseRender& owner, const UiConfig& place) {
  auto cell = std::make_shared<GridCell>();
  if (place) cell->GetView()->setPosition({place->x + place->w / 2, place->y + place->h / 2});
  cell->GetView()->setAnchorPoint({0.5, 0.5});
  owner.GetView()->addChild(cell->GetView(), LIST_ZORDER);
  return cell;
}

// Without a place the optional stays empty, and callers must test it before use. Adding the list's
// view to a parent is left to the caller.
template <class Render>
void MakeList(std::optional<ListOf<Render>>& list, const UiConfig& place, const UiConfig& item_layout,
              ScrollDir direction, bool bounce, double gap) {
  if (!place) return;
  list.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                        {.direction = direction, .bounce = bounce, .ui_config = item_layout});
  list->SetItemsInterval(gap);
}

}  // namespace

// The boss-collect exchange.

void BossCellRender::CreateChild() {
  BaseRender::CreateChild();
  cellItem = MakeCell(*this, ui.Ph("ph_collect_item"));
}

void BossCellRender::OnFlush() {
  const RevelryNeedItem* need = Data();
  if (need == nullptr) return;
  cellItem->SetData(AwardEntry::ForCell(
      Json::Object({{"type", 0}, {"id", need->id}, {"count", need->count}, {"bind", 0}})));
  // Having exactly the needed number is enough: 5 held for a need of 5 takes the "Enough" text.
  // Without ItemData the bag counts as empty.
  const int64_t held = ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagById(need->id) : 0;
  XRichText& rich = ui.Rich("rich_collect");
  RichTextUtil::ParseRichText(
      rich, Language::Format("Richtext", need->count <= held ? "Enough" : "NotEnough", held, need->count),
      RICH_FONT);
  XUI::RichTextSetCenter(rich);
}

void BossCollectChangeRender::CreateChild() {
  BaseRender::CreateChild();
  nowItem = MakeCell(*this, ui.Ph("ph_collect_item"));
  MakeList(collect_cell_list, ui.Ph("ph_collect_cell_render"), ui.Ph("ph_boss_collect_cell_render"),
           ScrollDir::Horizontal, true, BOSS_GAP);
  if (collect_cell_list) GetView()->addChild(collect_cell_list->GetView(), LIST_ZORDER);
  ui.OnClick("btn_boss_collect", [this] { ClickCollectBoss(); });
}

void BossCollectChangeRender::OnFlush() {
  const RevelryExchangeRow* row = Data();
  if (row == nullptr) return;
  // Only the first award is shown; a row without awards leaves the cell as it was.
  if (!row->awardItem.empty()) nowItem->SetData(AwardEntry::ForCell(row->awardItem.front()));
  if (collect_cell_list) collect_cell_list->SetDataList(row->needItems);
}

void BossCollectChangeRender::ClickCollectBoss() {
  const RevelryExchangeRow* row = Data();
  if (row == nullptr || ::ostrel::Data() == nullptr) return;
  // The index sent is the one the config row carries, not the row's place in the list. The bag is
  // not consulted here, so the request goes out whatever the row's needs show.
  ServerRevelryActCtrl::CSReqServerRevelryOperator(::ostrel::Data()->GetServerRevelryActCfg().BossJiziType,
                                                   row->index);
}

void RevelryBossCollectPage::Flush(const UiNodes& ui) {
  if (Data() == nullptr || !ui.Has("layout_boss_collect")) return;
  if (!boss_collect_list) {
    MakeList(boss_collect_list, ui.Ph("ph_boss_list"), ui.Ph("ph_boss_collect_render"), ScrollDir::Vertical,
             true, BOSS_GAP);
    // If the place was missing the list is still empty, and the next Flush tries again.
    if (!boss_collect_list) return;
    ui.Layout("layout_boss_collect").addChild(boss_collect_list->GetView(), LIST_ZORDER);
  }
  boss_collect_list->SetDataList(Data()->GetServerRevelryActCfg().bossJizi);
  // This runs at every refresh, so the list goes back to its first row each time, unlike the
  // recharge lists, which jump only when they are made.
  boss_collect_list->JumpToTop();
}

// The online rewards.

void ServerOnlineRewardRender::CreateChild() {
  BaseRender::CreateChild();
  online_reward_list.Create(*GetView(), ui.Ph("ph_online_reward_list"), {.gap = ONLINE_GAP});
  ui.OnClick("btn_getReward", [this] { OnClickGetOnlineRewardBtn(); });
}

void ServerOnlineRewardRender::OnFlush() {
  const RevelryOnlineRowState* row = Data();
  if (row == nullptr || row->cfg == nullptr) return;
  online_reward_list.SetAwards(row->cfg->award);
  ui.Image("img_online").loadTexture(ResPath::GetCelebrate("online_" + std::to_string(row->index)));
  XButton& button = ui.Button("btn_getReward");
  XImage& stamp = ui.Image("img_reward_state");
  const bool reached = row->nowOnlineTime >= row->cfg->onlineTime;
  // For a row at 600 seconds, 700 online with flag 0 gives the lit button with its glow, and 700
  // with any other flag, or none, gives the stamp. At 500 the button is shown disabled whatever
  // the flag says. Each branch sets the button, stamp and glow together, so nothing is left over
  // from the look before.
  if (reached && row->flag == 0) {
    button.setVisible(true);
    XUI::SetButtonEnabled(&button, true);
    stamp.setVisible(false);
    draw_eff.Show(button, true);
  } else if (reached) {
    stamp.loadTexture(ResPath::GetCommon("common_02"));
    stamp.setVisible(true);
    button.setVisible(false);
    draw_eff.Show(button, false);
  } else {
    button.setVisible(true);
    XUI::SetButtonEnabled(&button, false);
    stamp.setVisible(false);
    draw_eff.Show(button, false);
  }
}

void ServerOnlineRewardRender::OnClickGetOnlineRewardBtn() {
  const RevelryOnlineRowState* row = Data();
  if (row == nullptr || ::ostrel::Data() == nullptr) return;
  ServerRevelryActCtrl::CSReqServerRevelryOperator(::ostrel::Data()->GetServerRevelryActCfg().OnlineAwardType,
                                                   row->index);
}

void RevelryOnlinePage::Flush(const UiNodes& ui) {
  if (Data() == nullptr || !ui.Has("layout_online_reward")) return;
  if (!online_list) {
    MakeList(online_list, ui.Ph("ph_online_reward"), ui.Ph("ph_online_reward_render"), ScrollDir::Vertical,
             false, ONLINE_GAP);
    if (!online_list) return;
    ui.Layout("layout_online_reward").addChild(online_list->GetView(), LIST_ZORDER);
  }
  // The rows are those of the last evaluation, while the label below is counted up to this moment.
  // A row therefore turns claimable on screen only after SortOnlineData has run again. Without an
  // online block the list keeps what it had.
  if (const auto rows = Data()->GetSortActivityOnlineList(DeviceNow())) online_list->SetDataList(*rows);
  UpdateLabel(ui);
}

// Touches only the label and does not need the list, so it can run without drawing the rows again.
// Without an online block the time shown is that of 0 seconds.
void RevelryOnlinePage::UpdateLabel(const UiNodes& ui) {
  if (Data() == nullptr || !ui.Has("rich_onlineTime")) return;
  const auto seconds = static_cast<double>(Data()->GetTodayOnlineTime(DeviceNow()));
  RichTextUtil::ParseRichText(
      ui.Rich("rich_onlineTime"),
      Language::Format("Celebrate", "todayOnlineTime", TimeUtil::FormatSecond2HMS(seconds)), RICH_FONT);
}

// The recharge rewards.

void RevelryChargeRender::CreateChild() {
  BaseRender::CreateChild();
  const RevelryChargeRow* row = Data();
  // The award strip exists only if its parent layout does, which is why OnFlush asks IsMade before
  // filling it.
  if (ui.Has(nodes_.reward_parent)) {
    awards_.Create(ui.Layout(nodes_.reward_parent), ui.Ph(nodes_.reward_place), {.gap = 0});
    if (row != nullptr && row->cfg != nullptr) awards_.SetAwards(row->cfg->awards);
  }
  // Stamp and glow start switched off because OnFlush can return without choosing a look, and the
  // row then shows this state.
  ui.Image(nodes_.stamp).setVisible(false);
  glow_.Show(ui.Button(nodes_.button), false);
  ui.OnClick(nodes_.button, [this] { OnClickBtnDraw(); });
}

// The stamp replaces the button, so the two are never visible together.
void RevelryChargeRender::ShowLook(bool glows, bool stamped) {
  XButton& button = ui.Button(nodes_.button);
  glow_.Show(button, glows);
  ui.Image(nodes_.stamp).setVisible(stamped);
  button.setVisible(!stamped);
}

void RevelryChargeRender::OnFlush() {
  const RevelryChargeRow* row = Data();
  if (row == nullptr || row->cfg == nullptr || ::ostrel::Data() == nullptr) return;
  if (awards_.IsMade()) awards_.SetAwards(row->cfg->awards);
  ShowTarget(*row);
  const RevelryChargeBlock* block = ::ostrel::Data()->GetChargeBlock(row->type);
  if (block == nullptr) return ShowLook(false, false);
  // Row indexes start at 1 and the flags at 0, so row 3 reads data[2]. An index of 0 would turn
  // into a huge unsigned number, which the range test below also stops.
  const auto position = static_cast<size_t>(row->index - 1);
  if (position >= block->data.size()) return;  // No flag: the row stays as it was shown.
  switch (block->data[position]) {
    case ServerRevelryFlag::NoCanDrawFlag:
      // draw_flag keeps the state last drawn, because OnClickBtnDraw decides by it whether to show
      // a tip.
      draw_flag = 0;
      return ShowLook(false, false);
    case ServerRevelryFlag::CanDrawFlag:
      draw_flag = 1;
      return ShowLook(true, false);
    case ServerRevelryFlag::ArleadyDrawFlag:
      draw_flag = 2;
      return ShowLook(false, true);
    default:
      return;  // Not a state: the row stays as it was shown.
  }
}

void RevelryChargeRender::OnClickBtnDraw() {
  const RevelryChargeRow* row = Data();
  if (row == nullptr) return;
  // The request is sent in every state, and the tip comes on top of it rather than in its place.
  ServerRevelryActCtrl::CSReqServerRevelryOperator(row->type, row->index);
  if (draw_flag == static_cast<int>(ServerRevelryFlag::NoCanDrawFlag)) CommonFunc::ShowNotEnoughTips();
}

ServerRevelryAloneChargeRender::ServerRevelryAloneChargeRender()
    : RevelryChargeRender({.reward_place = "ph_charge_item_list",
                           .reward_parent = "layout_alone_charge_award_list",
                           .stamp = "img_draw",
                           .button = "btn_draw_btn"}) {}

void ServerRevelryAloneChargeRender::CreateChild() {
  RevelryChargeRender::CreateChild();
  const UiConfig place = ui.Ph("ph_charge_num");
  // Without a place no number bar is made, and ShowTarget then does nothing.
  if (!place) return;
  target_.emplace();
  target_->Create(place->x + place->w / 2, place->y + place->h / 2, 0, 0,
                  ResPath::GetContinuRecharge("num_"));
  target_->SetGravity(NumberBarGravity::Center);
  target_->SetSpace(DIGIT_OVERLAP);
  GetView()->addChild(target_->GetView(), LIST_ZORDER);
}

void ServerRevelryAloneChargeRender::ShowTarget(const RevelryChargeRow& row) {
  if (target_) target_->SetNumber(row.cfg->yuanbao);
}

ServerRevelryTotalChargeRender::ServerRevelryTotalChargeRender()
    : RevelryChargeRender({.reward_place = "ph_total_charge_item_list",
                           .reward_parent = "layout_total_charge_alone_list",
                           .stamp = "img_total_charge_draw",
                           .button = "btn_total_charge_draw"}) {}

void ServerRevelryTotalChargeRender::ShowTarget(const RevelryChargeRow& row) {
  if (!ui.Has("rich_charge_target") || ::ostrel::Data() == nullptr) return;
  const std::vector<std::string> needs = Language::List("ServerRevelryAct", "ChargeNeedLab");
  // The text follows the type of the tab being shown, not the type in the row. Types count from 1,
  // so type 2 takes needs[1]; a type outside the list, such as the 0 of the monster tab, leaves
  // the pattern empty.
  const int type = ::ostrel::Data()->GetCurServerActType();
  const std::string format =
      type >= 1 && type <= std::ssize(needs) ? needs[static_cast<size_t>(type - 1)] : "";
  XRichText& rich = ui.Rich("rich_charge_target");
  RichTextUtil::ParseRichText(rich, FormatText(format, row.cfg->yuanbao), TARGET_FONT);
  XUI::RichTextSetCenter(rich);
}

template <class Render>
void RevelryChargePage<Render>::Flush(const UiNodes& ui) {
  if (Data() == nullptr || !ui.Has(nodes_.parent)) return;
  if (!list_) {
    MakeList(list_, ui.Ph(nodes_.list_place), ui.Ph(nodes_.item_layout), ScrollDir::Vertical, false,
             CHARGE_GAP);
    if (!list_) return;
    ui.Layout(nodes_.parent).addChild(list_->GetView(), LIST_ZORDER);
    // The jump belongs to the creation of the list; later refreshes do not ask for it.
    list_->JumpToTop();
  }
  const SeverRevelryActConfig& cfg = Data()->GetServerRevelryActCfg();
  // This has to stay a reference: the rows keep pointers to its elements, and those of a local
  // copy would dangle once Flush returns. Any type other than the single recharge takes the
  // accumulated table.
  const std::vector<RevelryYuanbaoRow>& table =
      type_ == cfg.SingleRechargeType ? cfg.singleRecharge : cfg.leijiReCharge;
  std::vector<RevelryChargeRow> rows;
  // The index is the position in the table plus 1, and RevelryChargeRender uses it both to find
  // the row's flag and to name the row in the request. The order of the table must therefore match
  // that of the server's flags.
  for (size_t i = 0; i < table.size(); ++i)
    rows.push_back({.index = static_cast<int>(i + 1), .type = type_, .cfg = &table[i]});
  list_->SetDataList(rows);
  if (nodes_.total_label == nullptr || !ui.Has(nodes_.total_label)) return;
  const RevelryChargeBlock* block = Data()->GetChargeBlock(type_);
  // Until a block of this type has arrived the total is set to an empty text instead of a zero.
  RichTextUtil::ParseRichText(
      ui.Rich(nodes_.total_label),
      block != nullptr ? Language::Format("ServerRevelryAct", "TotalChargeYbNum", block->total_charge_num)
                       : "",
      TARGET_FONT);
}

// The template's Flush is defined in this file, so other files can link only against the versions
// instantiated here. A page with another render needs its own line.
template class RevelryChargePage<ServerRevelryAloneChargeRender>;
template class RevelryChargePage<ServerRevelryTotalChargeRender>;

// The monster hunt.

void RevelryMonsterPage::Flush(const UiNodes& ui) {
  if (Data() == nullptr || !ui.Has("layout_god_animal")) return;
  if (!row_) row_.emplace().Create(ui.Layout("layout_god_animal"), ui.Ph("ph_god_animal_list"), 0);
  // The awards come from the config alone, so this tab can draw without any block from the server.
  row_->SetAwards(
      CommonFunc::ChangeDataListByParam(Json::Array(Data()->GetServerRevelryActCfg().flushMonAward),
                                        {.by_job = true, .by_sex = true, .as_money = true}));
}

}  // namespace ostrel
