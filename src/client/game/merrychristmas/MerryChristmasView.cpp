/*
 * Builds the event window from a table of layouts and one page object per tab. Login gift,
 * recharge gift and gift packs share one slot page, which is told by callbacks what to show and
 * what a press does; the race page is set up with callbacks too, while the egg and the mystical
 * pages have code of their own. Pages read the data when they draw and keep no copy of it. Presses
 * only send requests, and the tabs change when the server's answer has been stored and the
 * controller flushes them.
 */
#include "client/game/merrychristmas/MerryChristmasView.h"

#include <string>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/EffectTypeNum.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/merrychristmas/MerryChristmasCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/utils/TimeUtil.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double TIME_FONT = 16;
constexpr double EGG_GAP = 15;
constexpr int EFFECT_ZORDER = 10;

// May be null: the controller builds this window before its data. Pages therefore ask for it at
// each draw instead of holding a pointer, and check the answer.
MerryChristmasData* Data() {
  return MerryChristmasData::Instance;
}

// Null exactly when the data is null, so a caller that has checked Cfg may use Data as well.
const NewYearActConfig* Cfg() {
  return Data() != nullptr ? &Data()->GetMerryChristmasCfg() : nullptr;
}

// Ties each layout to the tab that shows it. The constructor adds its pages under the same tab
// indexes, so a change of tabs has to be made in both places. The two rows with 0 are the common
// frame and the event's shell, which have no page.
EventWindowSpec Spec() {
  return {
      .view_name = ViewName::MerryChristmas,
      .def_index = TabIndex::merry_christmas_login_gift,
      .atlases = {"res/xui/merryChristmas.png", "res/xui/welfare.png", "res/xui/openserviceacitivity.png",
                  "res/xui/common_rank.png", "res/xui/activity.png"},
      .rows =
          {{"common_new_ui_cfg", "layout_common_frame", {0}},
           {"merryChristmas_ui_cfg", "layout_merry_shell", {0}},
           {"merryChristmas2_ui_cfg", "layout_register_award", {TabIndex::merry_christmas_login_gift}},
           {"merryChristmas1_ui_cfg", "layout_consume_athletics", {TabIndex::merry_christmas_consume_rank}},
           {"merryChristmas2_ui_cfg", "layout_smashegg_award", {TabIndex::merry_christmas_happy_smashed_egg}},
           {"merryChristmas2_ui_cfg",
            "layout_mystical_development",
            {TabIndex::merry_christmas_mystical_group}},
           {"merryChristmas1_ui_cfg", "layout_login_polite", {TabIndex::merry_christmas_recharge_gift}},
           {"merryChristmas1_ui_cfg", "layout_consume_polite", {TabIndex::merry_christmas_consume_gift}}},
      .title = ResPath::GetMerryChristmas("merryChristmasTitle"),
      .tab_group = "MerryChristmas",
      .tab_image = ResPath::GetWelfare("001"),
      .release_order = {TabIndex::merry_christmas_happy_smashed_egg, TabIndex::merry_christmas_consume_rank}};
}

const std::vector<uint8_t>* FlagsOf(int type) {
  if (Data() == nullptr) return nullptr;
  // Every type other than recharge gets the gift packs' flags, so only these two types may be
  // passed.
  return type == MerryChristmasData::RechargeGiftType ? Data()->GetRechargeIsGet()
                                                      : Data()->GetConsumeGiftIsGet();
}

bool Claimed(int type, size_t slot) {
  const std::vector<uint8_t>* flags = FlagsOf(type);
  // Slots count from 0. Flags 1, 0 make slot 0 claimed and slot 1 not; a slot past the end, or a
  // block not yet received, is unclaimed too.
  return flags != nullptr && slot < flags->size() && (*flags)[slot] == 1;
}

std::vector<Json> TierAwards(const std::vector<NewYearTier>& tiers, size_t slot) {
  // A page may have more slots than the table has tiers; the surplus slots get an empty row.
  return slot < tiers.size() ? tiers[slot].awards : std::vector<Json>{};
}

std::vector<RacePlaceRow> RacePlaces() {
  std::vector<RacePlaceRow> rows;
  if (Cfg() == nullptr) return rows;
  const std::optional<NewYearSpender> first = Data()->GetFirstPlace();
  // There is a single place row. When nobody qualifies for first place, a fixed text stands where
  // the name would be.
  rows.push_back(
      {.place = 1,
       .badge = ResPath::GetCommonRank("011"),
       .name = first ? first->name : Language::Text("MerryChristmas", "ConsumefirstRole"),
       .threshold_text = Language::Format("MerryChristmas", "ConsumefirstYB", Cfg()->firstConsumeYb),
       .award = Cfg()->firstAwards});
  return rows;
}

std::vector<RaceTargetRow> RaceTargets() {
  std::vector<RaceTargetRow> rows;
  if (Data() == nullptr) return rows;
  const ConsumeRanking<NewYearSpender>* record = Data()->GetConsumeRankData();
  // Without a record the spending counts as 0, so the targets can be listed before the race block
  // has come.
  const int64_t spent = record != nullptr ? record->myPoint : 0;
  for (const NewYearTier& tier : Data()->GetSortedConsumeTargets()) {
    // The request needs the tier's own index, not its row: claimed tiers sink to the end, so the
    // two can differ. The copy is captured by value because the sorted list is gone once the rows
    // are built.
    const int index = tier.index;
    rows.push_back(
        {.index = index,
         .text = Language::Format("MerryChristmas", "ConsumeHowYB", tier.threshold),
         .award = tier.awards,
         .claimed = Data()->GetConsumeRankIsGetByIndex(index) != 0,
         // Strictly below the spending: a tier met exactly shows no glow (its red dot counts).
         .glows = tier.threshold < spent,
         .press = [index] { MerryChristmasCtrl::ReqChristmas(MerryChristmasData::ConsumeRankType, index); }});
  }
  return rows;
}

}  // namespace

void MerrySlotsPage::Init(const UiNodes& ui) {
  Make(ui);
  for (size_t slot = 0; slot < options_.slots.size(); ++slot) {
    // The slot is captured by value, so each button keeps its own number after the loop has moved
    // on.
    ui.OnClick(options_.slots[slot].button, [this, slot] {
      if (options_.press) options_.press(slot);
    });
  }
}

void MerrySlotsPage::Make(const UiNodes& ui) {
  // Runs from Init and from every Flush but builds only once. If the layout is missing at Init, a
  // later Flush makes the rows when it is there.
  if (!rows_.empty() || !ui.Has(options_.parent)) return;
  for (size_t slot = 0; slot < options_.slots.size(); ++slot) {
    // One row and one look are added per slot, so the same slot number is valid in both lists.
    rows_.push_back(std::make_unique<AwardRow>());
    rows_[slot]->Create(ui.Layout(options_.parent), ui.FindPh(options_.slots[slot].list_place),
                        {.gap = 0, .bounce = true});
    looks_.emplace_back(ClaimRowLook::Options{.button = options_.slots[slot].button,
                                              .stamp = options_.slots[slot].mark,
                                              .stamp_picture = ResPath::GetMerryChristmas("has_get"),
                                              .grey_unreached = options_.grey_unreached});
  }
}

void MerrySlotsPage::Flush(const UiNodes& ui) {
  Make(ui);
  for (size_t slot = 0; slot < rows_.size(); ++slot) {
    if (options_.awards) rows_[slot]->SetAwards(options_.awards(slot));
    // A page without a state callback shows its slots as not reached.
    looks_[slot].Apply(ui, options_.state ? options_.state(slot) : ClaimState::Unreached);
  }
}

void MerrySlotsPage::Release() {
  // Both lists are cleared together: Make tests only the rows, and looks left behind would no
  // longer match the slots of a rebuilt page.
  rows_.clear();
  looks_.clear();
}

void MerryEggPage::Init(const UiNodes& ui) {
  // The window's widgets outlive the page's bindings.
  const UiNodes* nodes = &ui;
  // The last argument of HitEggsEffect is the draw's size as the server is told it: 1 for a single
  // smash, 2 for ten.
  ui.OnClick(
      "btn_once", [this, nodes] { HitEggsEffect(*nodes, 1); }, true);
  ui.OnClick(
      "btn_tentimes", [this, nodes] { HitEggsEffect(*nodes, 2); }, true);
  if (!smashegg_list && ui.Has("layout_smashegg_award"))
    smashegg_list.emplace().Create(ui.Layout("layout_smashegg_award"), ui.FindPh("ph_smashegg_list"),
                                   {.gap = EGG_GAP, .bounce = true});
  // The price comes from the table and is written once. At 20 ingots a smash, the labels say 20
  // and 200; without data both say 0.
  const int once = Data() != nullptr ? Data()->GetOnceYb() : 0;
  ui.Text("lbl_once_cost").setString(Language::Format("MerryChristmas", "CostOnceYb", once));
  ui.Text("lbl_tentimes_cost").setString(Language::Format("MerryChristmas", "CostOnceYb", 10 * once));
}

void MerryEggPage::Flush(const UiNodes& ui) {
  if (Data() == nullptr) return;
  if (smashegg_list) smashegg_list->SetAwards(Data()->GetSmashEggCfg());
  if (!ui.Has("btn_once")) return;
  XButton& once = ui.Button("btn_once");
  // The same test as the red dot's, so the button's glow and the tab agree. With 3 free smashes a
  // day, 2 used leaves the button free and 3 used does not. No count yet is taken as 0.
  const bool free = static_cast<int>(Data()->GetHitEggsCount().value_or(0)) < Data()->GetCanFreeHitCount();
  glow_.Show(once, free);
  once.setTitleText(Language::Text("MerryChristmas", free ? "SmashFree" : "SmashOnce"));
}

void MerryEggPage::Release() {
  smashegg_list.reset();
  // Dropping the effect also lifts the block in HitEggsEffect; an effect left here would make it
  // ignore every later press.
  common_bg_effect.reset();
  glow_.Reset();
}

void MerryEggPage::HitEggsEffect(const UiNodes& ui, int index) {
  if (Data() == nullptr || !ui.Has("layout_smashegg_award")) return;
  // Index 1 stands for one smash and any other for ten, so the index itself is not the number of
  // smashes.
  const int64_t wanted = index == 1 ? 1 : 10;
  const int64_t smashed = Data()->GetHitEggsCount().value_or(0);
  const int64_t free_left = std::max<int64_t>(Data()->GetCanFreeHitCount() - smashed, 0);
  const double gold = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD);
  // Free smashes are used up first. With 3 a day and 1 used, ten smashes leave 10 - 2 = 8 to pay,
  // which at 20 ingots each is 160.
  const int64_t paid = std::max<int64_t>(wanted - free_left, 0);
  // Having exactly the price is enough. A shortage ends here with a tip, and neither the animation
  // nor the request starts.
  if (static_cast<double>(paid * Data()->GetOnceYb()) > gold) return CommonFunc::ShowNotEnoughTips();
  // While the animation runs further presses do nothing, so one animation leads to one request.
  if (common_bg_effect) return;
  XLayout& panel = ui.Layout("layout_smashegg_award");
  // The request waits for the animation: it plays once, and its stop callback sends the index
  // captured here.
  common_bg_effect = RenderUnit::CreateEffect(
      EFFECT_TYPE_NUM::HitEggs, &panel,
      {.zorder = EFFECT_ZORDER, .frame_interval = FRAME_SECONDS, .loops = 1, .on_stop = [this, index] {
         OnHitEgggsEffectCallBack(index);
       }});
  // Without the animation's sheet the smash goes at once.
  if (!common_bg_effect) MerryChristmasCtrl::ReqChristmas(MerryChristmasData::HitEggsType, index);
}

void MerryEggPage::OnHitEgggsEffectCallBack(int index) {
  MerryChristmasCtrl::ReqChristmas(MerryChristmasData::HitEggsType, index);
  // Taking the effect off the panel and dropping it allows the next smash to start.
  if (common_bg_effect) {
    common_bg_effect->removeFromParent();
    common_bg_effect.reset();
  }
}

void MerryMysticalPage::Make(const UiNodes& ui) {
  // Called on every Flush; the row is made once, as soon as the layout exists.
  if (row_ || !ui.Has("layout_mystical_development")) return;
  row_.emplace().Create(ui.Layout("layout_mystical_development"), ui.FindPh("ph_mystical_list"),
                        {.gap = 0, .bounce = true});
}

void MerryMysticalPage::Flush(const UiNodes& ui) {
  Make(ui);
  // This page only lists the table's prizes: it has no buttons and shows no claim state.
  if (row_ && Cfg() != nullptr) row_->SetAwards(Cfg()->flushMonAward);
}

MerryChristmasView::MerryChristmasView() : EventWindow(Spec()) {
  auto login = std::make_unique<MerrySlotsPage>(MerrySlotsPage::Options{
      .parent = "layout_register_award",
      .slots = {{"ph_register_award_list", "btn_draw_login_award", "img_login_has_get"}},
      .awards = [](size_t) { return Cfg() != nullptr ? Cfg()->loginAwards : std::vector<Json>{}; },
      // Below the gift's level the button is greyed (the server rules on it too). No data yet shows as taken.
      .state =
          [](size_t) {
            // An empty optional differs from 0, so a missing block takes this branch like a
            // claimed gift; only a received 0 goes on to the level test.
            if (Data() == nullptr || Data()->GetLoginRewardIsGet() != 0) return ClaimState::Claimed;
            const bool reached =
                Cfg() != nullptr && RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) >= Cfg()->loginLevel;
            return reached ? ClaimState::Claimable : ClaimState::Unreached;
          },
      .press = [](size_t) { MerryChristmasCtrl::ReqChristmas(MerryChristmasData::LoginGiftType, 1); },
      .grey_unreached = true});
  auto recharge = std::make_unique<MerrySlotsPage>(MerrySlotsPage::Options{
      .parent = "layout_login_polite",
      .slots = {{"ph_son_top_up_polite_list1", "btn_top_up_get1", "img_recharge_get1"},
                {"ph_son_top_up_polite_list2", "btn_top_up_get2", "img_recharge_get2"}},
      .awards =
          [](size_t slot) {
            return Cfg() != nullptr ? TierAwards(Cfg()->rechargeGift, slot) : std::vector<Json>{};
          },
      .state =
          [](size_t slot) {
            // Claimed is tested first, since a claimed tier still meets its threshold and would
            // otherwise show as claimable.
            if (Claimed(MerryChristmasData::RechargeGiftType, slot)) return ClaimState::Claimed;
            // The slot is checked against the table before it is used as an index. Data needs no
            // check of its own here, because Cfg is tested first.
            const bool reached =
                Cfg() != nullptr && slot < Cfg()->rechargeGift.size() &&
                Cfg()->rechargeGift[slot].threshold <= static_cast<int64_t>(Data()->GetRechargeCount());
            return reached ? ClaimState::Claimable : ClaimState::Unreached;
          },
      .press =
          [](size_t slot) {
            // Slots count from 0 and the request's index from 1, so the second button sends 2.
            MerryChristmasCtrl::ReqChristmas(MerryChristmasData::RechargeGiftType,
                                             static_cast<int>(slot) + 1);
          },
      .grey_unreached = true});
  auto gifts = std::make_unique<MerrySlotsPage>(MerrySlotsPage::Options{
      .parent = "layout_consume_polite",
      .slots = {{"ph_son_consume_polite_list1", "btn_consume_get1", "img_consume_get1"},
                {"ph_son_consume_polite_list2", "btn_consume_get2", "img_consume_get2"}},
      .awards =
          [](size_t slot) {
            return Cfg() != nullptr ? TierAwards(Cfg()->shopGift, slot) : std::vector<Json>{};
          },
      // The packs have no glow: a pack not taken shows its live button.
      .state =
          [](size_t slot) {
            return Claimed(MerryChristmasData::ConsumeGiftType, slot) ? ClaimState::Claimed
                                                                      : ClaimState::Unreached;
          },
      .press = [this](size_t slot) { ConfirmBuyPack(slot); }});
  auto race = std::make_unique<ConsumeRacePage>(
      ConsumeRacePage::Options{.parent = "layout_consume_athletics",
                               .my_point =
                                   [] {
                                     const ConsumeRanking<NewYearSpender>* record =
                                         Data() != nullptr ? Data()->GetConsumeRankData() : nullptr;
                                     // The race page shows 0 points until the first record
                                     // arrives.
                                     return record != nullptr ? record->myPoint : 0u;
                                   },
                               .places = RacePlaces,
                               .targets = RaceTargets});
  auto eggs = std::make_unique<MerryEggPage>();
  // The plain pointers are taken before the pages are moved into AddPage, as the local owners are
  // empty afterwards. They own nothing and are valid only as long as the pages live.
  login_page_ = login.get();
  recharge_page_ = recharge.get();
  gift_page_ = gifts.get();
  race_page_ = race.get();
  egg_page_ = eggs.get();
  AddPage(TabIndex::merry_christmas_login_gift, std::move(login));
  AddPage(TabIndex::merry_christmas_recharge_gift, std::move(recharge));
  AddPage(TabIndex::merry_christmas_consume_gift, std::move(gifts));
  AddPage(TabIndex::merry_christmas_consume_rank, std::move(race));
  AddPage(TabIndex::merry_christmas_happy_smashed_egg, std::move(eggs));
  AddPage(TabIndex::merry_christmas_mystical_group, std::make_unique<MerryMysticalPage>());
  // These are the four names the controller registers its counts for. The gift packs and the
  // mystical tab have none, so they show no dot.
  ShowRemindOnTab(RemindName::NewYearRecharge, TabIndex::merry_christmas_recharge_gift);
  ShowRemindOnTab(RemindName::NewYearConsumeRank, TabIndex::merry_christmas_consume_rank);
  ShowRemindOnTab(RemindName::FreeHitEggs, TabIndex::merry_christmas_happy_smashed_egg);
  ShowRemindOnTab(RemindName::NewYearLogin, TabIndex::merry_christmas_login_gift);
}

MerryChristmasView::~MerryChristmasView() = default;

// A pack costs ingots: its price is asked before it is bought.
void MerryChristmasView::ConfirmBuyPack(size_t slot) {
  // A press on a slot the table has no pack for is ignored, as there is no price to ask about.
  if (Cfg() == nullptr || slot >= Cfg()->shopGift.size()) return;
  const int index = static_cast<int>(slot) + 1;
  // The dialog is made at the first purchase and used again, so its text and its OK action are set
  // on every call; otherwise it would still offer the pack asked about before.
  if (!buy_confirm_) buy_confirm_ = NewView<Alert>();
  buy_confirm_->SetLableString(
      Language::Format("MerryChristmas", "BuyGiftConfirm", Cfg()->shopGift[slot].threshold));
  // Only the index is captured, so the action does not depend on the window or on the slot
  // variable.
  buy_confirm_->SetOkFunc([index](bool, const AnyValue&) {
    MerryChristmasCtrl::ReqChristmas(MerryChristmasData::ConsumeGiftType, index);
  });
  buy_confirm_->Open();
}

void MerryChristmasView::SendInfoRequest() {
  // The reply is not awaited here: the controller stores it and flushes the tabs it concerns.
  MerryChristmasCtrl::ReqChristmasViewInfo(0);
}

double MerryChristmasView::RemainingSeconds() const {
  // Without data the answer is 0, which DrawSecond treats as an event that is over.
  return Data() != nullptr ? Data()->GetRemainTime() : 0;
}

void MerryChristmasView::DrawHeader(int index) {
  if (!ui.Has("lab_common_tips")) return;
  const std::vector<std::string> tips = Language::List("MerryChristmas", "ActivTips");
  XText& tip = ui.Text("lab_common_tips");
  tip.setColor(COLOR3B::COLOR_1CF21C);
  // Tab 1 takes the first tip. A tab beyond the list gets an empty text, which clears the tip of
  // the tab shown before.
  tip.setString(index >= 1 && index <= std::ssize(tips) ? tips[static_cast<size_t>(index - 1)] : "");
}

void MerryChristmasView::DrawSecond(double seconds_left) {
  if (ui.Has("rich_common_remTime")) {
    // Splits the seconds into units: 90061 becomes 1 day, 1 hour, 1 minute and 1 second.
    const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(seconds_left);
    // The wording is the merged-server event's, so a change to that text or to the order of its
    // four values affects this window as well.
    RichTextUtil::ParseRichText(
        ui.Rich("rich_common_remTime"),
        Language::Format("MergeServer", "ActivityOpenLab", left.day, left.hour, left.min, left.s), TIME_FONT);
  }
  // Once over, the main screen is asked each second to lay its icons out again; the window stays open.
  if (seconds_left <= 0 && ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

}  // namespace ostrel
