/*
 * Builds the task-guide panels of the activity the player is in and sends them to the main screen.
 * Build handles a refresh: MakePanel finds the guide entry and the table record by id and calls
 * that activity's builder, which fills texts, items and buttons for the left, right and bottom
 * slots; SetTaskData then sends the result and may switch the side shown. If the guide entry or
 * the table record is missing, nothing is sent. The BI_GUAN builder reads its sums from
 * ActivityData, so a refresh must be recorded there before Build runs.
 */
#include "client/game/activity/ActivityPanels.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "client/config/Language.h"
#include "client/events/MainUIEventType.h"
#include "client/game/activity/ActivityCtrl.h"
#include "client/game/activity/ActivityData.h"
#include "client/game/common/CommonTexts.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/fuben/fuben_view/TaskGuideRow.h"
#include "client/game/mainui/MainuiFlush.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XButton.h"

namespace ostrel::ActivityPanels {
namespace {

using namespace DAILY_ACTIVITY_TYPE;

// Sides as numbers for the GuideShow entries; the slots of a panel are filed under the strings L,
// R and B instead.
constexpr int LEFT = 1, RIGHT = 2;
constexpr std::string_view RED = "ff2828";
constexpr std::string_view ACTIVITY_BTN = "task_btn_activity";
constexpr double STRIP_INSET = 62;
constexpr Size SIDE{255, 120};

// An id without an entry here gets no panel, even with a case in MakePanel's switch. The array's
// length is written into its type and must grow with a new entry.
constexpr std::array<std::pair<int, GuideShow>, 10> GUIDE_SHOW_TYPE{{
    {BI_GUAN, {"act_bi_guan", LEFT, LEFT, true}},
    {JU_MO, {"act_ju_mo", LEFT, LEFT, false}},
    {YA_SONG, {"act_ya_song", RIGHT, LEFT, false}},
    {MO_BAI, {"act_mo_bai", RIGHT, LEFT, true}},
    {WULIN_ZHENG_BA, {"act_wulin_zheng_ba", LEFT, LEFT, false}},
    {YUAN_BAO, {"act_yuan_bao", RIGHT, LEFT, false}},
    {ZHEN_YING, {"act_zhen_ying", LEFT, LEFT, false}},
    {WANG_CHENG, {"act_wang_cheng", RIGHT, LEFT, false}},
    {HANG_HUI, {"act_hang_hui", LEFT, LEFT, false}},
    {GONG_CHENG, {"act_gong_cheng", RIGHT, LEFT, false}},
}};

// Text and Format both read the "Activity" section, so texts from "Fuben" are fetched through
// Language directly.
std::string Text(std::string_view key) {
  return Language::Text("Activity", std::string(key));
}

template <class... Args>
std::string Format(std::string_view key, Args&&... args) {
  return Language::Format("Activity", std::string(key), std::forward<Args>(args)...);
}

// Parameters are counted from 1, and a message too short for one yields the absent value. With
// params {7, 30}, number 2 is 30 and number 3 is whatever the caller passed as absent.
int64_t Param(const ActivityPanelState& state, size_t n, int64_t absent) {
  return n >= 1 && n <= state.params.size() ? state.params[n - 1] : absent;
}

// The seconds aren't written into the text: they travel in timer, and the format receives only the
// colour.
GuideRowText TimeLine(double left) {
  return {.line = 1, .content = Language::Format("Fuben", "LeftTime", RED), .timer = left};
}

template <class Render>
TaskGuideRenderClass RenderClass(std::string name) {
  // The size offered to make is ignored, so these renders are built at 255 by 120 whatever the
  // caller asks for.
  return {.name = std::move(name),
          .make = [](std::optional<Size>) { return std::make_unique<Render>(SIDE.width, SIDE.height); }};
}

// Without a controller nothing is asked and ok never runs, so a leave or give-up request can't go
// out unconfirmed.
void AskThen(std::string text, std::function<void()> ok) {
  if (ActivityCtrl::Instance != nullptr) ActivityCtrl::Instance->AskConfirm(std::move(text), std::move(ok));
}

// The id is captured by value in both closures because they run on later taps, long after this
// call has returned.
GuideRowBtn GetCommonOutEvent(int activity_id) {
  return {.title = Text("LeaveActBtnText"), .event = [activity_id](XButton&) {
            AskThen(Text("LeaveActAlertContent"), [activity_id] { ActivityCtrl::ExitActivity(activity_id); });
          }};
}

// The button sits 15 in from the far corner of SIDE, at 240, 105. Content and title are moved into
// the closure, which outlives the caller's strings; without a title the tip is headed by
// ActTipsTitle.
GuideRowBtn GetCommonTips(std::string content, std::optional<std::string> title = {}) {
  return {.path = "part_100",  // The render finds it among the common images.
          .x = SIDE.width - 15,
          .y = SIDE.height - 15,
          .event = [content = std::move(content), title = std::move(title)](XButton&) {
            if (DescTip::Instance != nullptr)
              DescTip::Instance->SetContent(content, title.value_or(Text("ActTipsTitle")));
          }};
}

// Without a render argument the record's render stays empty; activities with a layout of their own
// pass one in.
TaskGuideRecord Slot(std::string_view guide_name, std::string_view btn, TaskGuideRow row,
                     std::optional<TaskGuideRenderClass> render = {}) {
  TaskGuideRecord record{.guide_name = std::string(guide_name), .btn_path = std::string(btn)};
  record.render = std::move(render);
  record.render_data = std::move(row);
  return record;
}

// The strip has no button picture, hence the empty path, and it needs its own render instead of
// one for the sides.
TaskGuideRecord Bottom(std::string_view guide_name, TaskGuideRow row) {
  return Slot(guide_name, {}, std::move(row), TaskBottomRenderClass());
}

GuideRowItem ItemOf(const ActivityAward& award) {
  return {.type = award.type, .id = award.id, .count = award.count, .bind = award.bind};
}

// Item positions start at 1, so items already set at the same positions would be replaced.
void AddItems(TaskGuideRow& row, const std::vector<ActivityAward>& awards) {
  int position = 1;
  for (const ActivityAward& award : awards) row.items[position++] = ItemOf(award);
}

std::vector<ActivityAward> AwardsOf(const Json& list) {
  std::vector<ActivityAward> awards;
  for (const Json& entry : list.Items()) awards.push_back(ActivityAward::Read(entry));
  return awards;
}

// The key is made from the line, as in "item_5", so two awards put on one line would leave only
// the later. The award's type and bind are not carried over.
void AddItemLine(TaskGuideRow& row, int line, const ActivityAward& award) {
  row.item_texts["item_" + std::to_string(line)] = {.line = line, .id = award.id, .count = award.count};
}

using Panel = TaskGuideTable;
// Keys of the slots in a panel table. A side that a builder leaves out simply has no entry in the
// table.
const std::string L(OTHER_TASK_GUIDE::LEFT), R(OTHER_TASK_GUIDE::RIGHT), B(OTHER_TASK_GUIDE::BOTTOM);

// Shows the recorded sums and not the message's figures, since a message adds only its own share
// to them. Without a record everything reads 0.
Panel OnBiGuan(const ActivityData& data, const ActivityRecord& cfg, std::string_view name) {
  TaskGuideRow left, bottom;
  const ActivityData::GuideRecord* record = data.FindGuideData(BI_GUAN);
  const ActivityData::GuideRecord kept = record != nullptr ? *record : ActivityData::GuideRecord{};
  left.texts["title"] = {.line = 6, .content = Text("BenefitStatistics")};
  left.texts["time"] = TimeLine(static_cast<double>(kept.act_left_time));
  // The table supplies only the id and bind of the first two award icons; the counts are the
  // experience and material gained so far. With fewer icons the matching item is left out.
  if (!cfg.awardIcons.empty())
    left.items[1] = {.id = cfg.awardIcons[0].id, .count = kept.total_exp, .bind = cfg.awardIcons[0].bind};
  if (cfg.awardIcons.size() > 1)
    left.items[2] = {.id = cfg.awardIcons[1].id, .count = kept.material, .bind = cfg.awardIcons[1].bind};
  left.btns["tips"] = GetCommonTips(Text("BiGuanTipsContent"));
  bottom.btns["out_act"] = GetCommonOutEvent(BI_GUAN);
  return {{L, Slot(name, ACTIVITY_BTN, std::move(left))}, {B, Bottom(name, std::move(bottom))}};
}

// Unlike BI_GUAN, the time comes straight from the message and the awards keep the counts of the
// table.
Panel OnJuMo(const ActivityRecord& cfg, const ActivityPanelState& state, std::string_view name) {
  TaskGuideRow left, bottom;
  left.texts["time"] = TimeLine(static_cast<double>(state.act_left_time));
  AddItems(left, cfg.awardIcons);
  left.btns["tips"] = GetCommonTips(Text("JuMoTipsContent"));
  bottom.btns["out_act"] = GetCommonOutEvent(JU_MO);
  return {{L, Slot(name, ACTIVITY_BTN, std::move(left), RenderClass<ActJuMoRender>("ActJuMoRender"))},
          {B, Bottom(name, std::move(bottom))}};
}

// Without a time controller this is 0 at both ends of a difference, so the elapsed time also comes
// out as 0.
double ServerNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

// The escort's times count from the message's arrival, so a panel built again later shows what is left.
Panel OnYaSong(const ActivityPanelState& state, double arrived_at, std::string_view name) {
  TaskGuideRow right, bottom;
  // Both times shrink by the age of the message: with 600 seconds of escort and 120 of double
  // time, a panel built again 50 seconds later shows 550 and 70.
  const double since_arrival = ServerNow() - arrived_at;
  const double double_left = static_cast<double>(state.act_left_time) - since_arrival;
  // The flag describes the moment of arrival, so the remaining time is checked as well; otherwise
  // the panel rebuilt at the end of the double time would still promise a double award.
  const bool is_double = state.is_double == 1 && double_left > 0;
  right.texts["state"] = {.line = 6, .content = Text("CarState")};
  right.texts["quality"] = {.line = 5, .content = Format("CarQuality", state.car_name)};
  right.texts["insure"] = {
      .line = 4,
      .content = Format("CarInsure", Text(state.is_buy_insure == 1 ? "IsBuyInSure" : "IsNotBuyInSure"))};
  right.texts["award"] = {.line = 3,
                          .content = Format("CarAward", Text(is_double ? "IsDouble" : "IsNotDouble"))};
  right.texts["time"] = {.line = 2,
                         .content = Format("CarTime", RED),
                         .timer = static_cast<double>(state.esc_left_time) - since_arrival};
  if (double_left > 0) {
    // When the double time ends the panel is built again, without it.
    right.texts["double"] = {.line = 1,
                             .content = Format("DoubleTime", RED),
                             .timer = double_left,
                             .complete_func = [state, arrived_at, name] {
                               // Works on a copy with the double time set to 0, so the new panel
                               // has no double line and no further callback. The old arrived_at is
                               // passed on, or the escort's own time would jump back to its full
                               // length. Capturing name as a view is fine because it refers to the
                               // constant guide table.
                               ActivityPanelState ended = state;
                               ended.act_left_time = 0;
                               SetTaskData(YA_SONG, OnYaSong(ended, arrived_at, name));
                             }};
  }
  right.btns["tips"] = GetCommonTips(Text("CarActTipsContent"), Text("CarActTipsTitle"));
  // The two buttons stand equally far from the ends of the strip, 62 from either side. Going on is
  // sent at once, while giving up asks first.
  bottom.btns["continue_car"] = {.x = STRIP_INSET,
                                 .title = Text("ContinueCar"),
                                 .event =
                                     [](XButton& button) {
                                       ActivityCtrl::SentContinueEscortReq();
                                       // Takes off the effect requested below for this button; the
                                       // next panel built asks for it anew.
                                       UiInstanceMgr::DelRectEffect(&button);
                                     },
                                 .effect = RectEffectOptions{}};
  bottom.btns["give_up_car"] = {
      .x = TASK_PANEL_W - STRIP_INSET, .title = Text("GiveUpCar"), .event = [](XButton&) {
        AskThen(Text("GiveUpCarAlert"), [] { ActivityCtrl::SentQuitEscortReq(); });
      }};
  return {{R, Slot(name, "task_btn_yabiao", std::move(right))}, {B, Bottom(name, std::move(bottom))}};
}

// Fills the right side only, so there is no bottom strip and no leave button. The total is shown
// as the message gives it, without the summing that BI_GUAN needs.
Panel OnMoBai(const ActivityPanelState& state, std::string_view name) {
  TaskGuideRow right;
  right.texts["title"] = {.line = 6, .content = Text("BenefitStatistics")};
  right.texts["paodian"] = {.line = 5, .content = Format("BubblePointExp", state.paodian_exp)};
  right.texts["times"] = {.line = 4,
                          .content = Format("DespiseWorshipTimes", std::to_string(state.cur_times) + "/" +
                                                                       std::to_string(state.max_times))};
  right.texts["worship"] = {.line = 3, .content = Format("DespiseWorshipExp", state.worship_exp)};
  right.texts["total"] = {.line = 2, .content = Format("CumulativeExp", state.total_exp)};
  right.texts["time"] = TimeLine(static_cast<double>(state.act_left_time));
  return {{R, Slot(name, ACTIVITY_BTN, std::move(right))}};
}

Panel OnWulinZhengBa(const ActivityRecord& cfg, const ActivityPanelState& state, std::string_view name) {
  TaskGuideRow left, right, bottom;
  // Both sides show the same time left, which is the message's first parameter here and not
  // act_left_time.
  const double left_time = static_cast<double>(Param(state, 1, 0));
  left.texts["title"] = {.line = 6, .content = Text("WinRewardTitle")};
  left.texts["time"] = TimeLine(left_time);
  const std::vector<ActivityAward> title = AwardsOf(cfg.raw["awardsMasterTitle"]);
  const std::vector<ActivityAward> master = AwardsOf(cfg.raw["awardsMaster"]);
  for (size_t k = 1; k <= title.size(); ++k) AddItemLine(left, 6 - static_cast<int>(k), title[k - 1]);
  for (size_t k = 1; k <= master.size(); ++k)
    AddItemLine(left, 6 - static_cast<int>(title.size() + k), master[k - 1]);
  right.texts["title"] = {.line = 6, .content = Text("PartakeRewardTitle")};
  right.texts["time"] = TimeLine(left_time);
  const std::vector<ActivityAward> sign_up = AwardsOf(cfg.raw["awardsSignUp"]);
  // The same countdown of lines for the sign-up awards: 5 for the first, 4 for the second.
  for (size_t k = 1; k <= sign_up.size(); ++k) AddItemLine(right, 6 - static_cast<int>(k), sign_up[k - 1]);
  left.btns["tips"] = GetCommonTips(Text("WLZBTipsContent"));
  right.btns["tips"] = GetCommonTips(Text("WLZBTipsContent"));
  bottom.btns["out_act"] = GetCommonOutEvent(WULIN_ZHENG_BA);
  return {{L, Slot(name, "task_btn_win", std::move(left), RenderClass<ActWLZBRender>("ActWLZBRender"))},
          {R, Slot(name, "task_btn_partake", std::move(right), RenderClass<ActWLZBRender>("ActWLZBRender"))},
          {B, Bottom(name, std::move(bottom))}};
}

// Parameters are the wave, the seconds to the next wave and the time left. A message without any
// shows wave 1, 20 seconds, and act_left_time as the time left.
Panel OnYuanBao(const ActivityRecord& cfg, const ActivityPanelState& state, std::string_view name) {
  TaskGuideRow right;
  right.texts["wave"] = {.line = 7, .content = Format("CurWaveNum", Param(state, 1, 1))};
  right.texts["next"] = {
      .line = 6, .content = Text("NextWaveTime"), .timer = static_cast<double>(Param(state, 2, 20))};
  right.texts["time"] = TimeLine(static_cast<double>(Param(state, 3, state.act_left_time)));
  AddItems(right, cfg.awardIcons);
  right.btns["tips"] = GetCommonTips(Text("YuanBaoTipsContent"));
  return {{R, Slot(name, ACTIVITY_BTN, std::move(right))}};
}

// Parameters 1 to 3 are the scores of the first three ranks, 4 is the player's own and 5 the time
// left; those missing count as 0.
Panel OnZhenYing(const ActivityRecord& cfg, const ActivityPanelState& state, std::string_view name) {
  TaskGuideRow left, right, bottom;
  const auto rank = [](int n) { return Format("RankStr", CommonDataManager::GetSimplifiedCHNNum(n)); };
  const double left_time = static_cast<double>(Param(state, 5, 0));
  left.texts["title"] = {.line = 6, .content = Text("ScoreRank")};
  for (int n = 1; n <= 3; ++n)
    left.texts["rank_" + std::to_string(n)] = {.line = 6 - n,
                                               .content = rank(n) + std::to_string(Param(state, n, 0))};
  left.texts["mine"] = {.line = 2, .content = Format("MyScore", Param(state, 4, 0))};
  left.texts["time"] = TimeLine(left_time);
  constexpr std::array<std::array<int, 2>, 3> REWARDS{{{1188, 2288}, {988, 1688}, {888, 1288}}};
  right.texts["title"] = {.line = 6, .content = Text("RewardRank")};
  for (int n = 1; n <= 3; ++n) {
    const auto& figures = REWARDS[static_cast<size_t>(n - 1)];
    right.texts["rank_" + std::to_string(n)] = {
        .line = 6 - n, .content = rank(n) + Format("ZhenYingReward", figures[0], figures[1])};
  }
  right.texts["partake"] = {.line = 2, .content = Format("PartakeReward", Format("ZhenYingReward", 88, 188))};
  right.texts["time"] = TimeLine(left_time);
  // This tip is the table's own text, used on both sides, where several other activities take
  // theirs from the language texts.
  const std::string tips = cfg.raw["activityCfg"].AsString();
  left.btns["tips"] = GetCommonTips(tips);
  right.btns["tips"] = GetCommonTips(tips);
  bottom.btns["out_act"] = GetCommonOutEvent(ZHEN_YING);
  return {{L, Slot(name, "task_btn_rank", std::move(left))},
          {R, Slot(name, "task_btn_reward", std::move(right))},
          {B, Bottom(name, std::move(bottom))}};
}

// Reads the same parameters as YUAN_BAO, but a missing third one gives 0 here and doesn't fall
// back to act_left_time.
Panel OnWangCheng(const ActivityRecord& cfg, const ActivityPanelState& state, std::string_view name) {
  TaskGuideRow right;
  right.texts["wave"] = {.line = 7, .content = Format("CurWaveNum", Param(state, 1, 1))};
  right.texts["next"] = {
      .line = 6, .content = Text("NextWaveTime"), .timer = static_cast<double>(Param(state, 2, 20))};
  right.texts["drops"] = {.line = 5, .content = Text("MonsterDrops")};
  right.texts["time"] = TimeLine(static_cast<double>(Param(state, 3, 0)));
  for (size_t k = 1; k <= cfg.awardIcons.size(); ++k)
    AddItemLine(right, 5 - static_cast<int>(k), cfg.awardIcons[k - 1]);
  right.btns["tips"] = GetCommonTips(cfg.raw["activityCfg"].AsString());
  return {{R, Slot(name, ACTIVITY_BTN, std::move(right), RenderClass<ActWCWJRender>("ActWCWJRender"))}};
}

Panel OnHangHui(const ActivityRecord& cfg, const ActivityPanelState& state, std::string_view name) {
  TaskGuideRow left, bottom;
  const int64_t level = Param(state, 1, 1);
  left.texts["level"] = {.line = 6, .content = Language::Format("Fuben", "LevelNumber", level)};
  left.texts["time"] = TimeLine(static_cast<double>(Param(state, 2, 0)));
  // Levels count from 1 and the awards list from 0, so level 3 reads entry 2. The check keeps a
  // level of 0 or less from turning into a huge index in the cast to size_t.
  if (level >= 1) AddItems(left, AwardsOf(cfg.raw["awards"].At(static_cast<size_t>(level - 1))));
  left.btns["tips"] = GetCommonTips(Text("HangHuiTipsContent"));
  bottom.btns["out_act"] = GetCommonOutEvent(HANG_HUI);
  return {{L, Slot(name, ACTIVITY_BTN, std::move(left))}, {B, Bottom(name, std::move(bottom))}};
}

Panel OnGongCheng(const ActivityRecord& cfg, const ActivityPanelState& state, std::string_view name) {
  TaskGuideRow right;
  // The confirm time is the second parameter, 20 seconds when absent; the time left comes from
  // act_left_time.
  right.texts["confirm"] = {
      .line = 6, .content = Text("CofirmAscriptionTime"), .timer = static_cast<double>(Param(state, 2, 20))};
  const std::string owner = state.params.empty() ? std::string("111") : std::to_string(state.params[0]);
  right.texts["owner"] = {.line = 5, .content = Format("CurAscription", owner)};
  right.texts["time"] = TimeLine(static_cast<double>(state.act_left_time));
  right.btns["tips"] = GetCommonTips(cfg.raw["activityCfg"].AsString());
  return {{R, Slot(name, ACTIVITY_BTN, std::move(right))}};
}

}  // namespace

// The pointer refers to the constant table, so it may be kept; an id without an entry gives null,
// which callers must check.
const GuideShow* GuideShowOf(int activity_id) {
  for (const auto& [id, show] : GUIDE_SHOW_TYPE)
    if (id == activity_id) return &show;
  return nullptr;
}

TaskGuideTable MakePanel(const ActivityData& data, const ActivityPanelState& state, bool) {
  const int id = static_cast<int>(state.act_id);
  const GuideShow* show = GuideShowOf(id);
  const ActivityRecord* cfg = data.GetOneTypeActivityCfg(id);
  // An empty table is the answer for "no panel", and Build stops on it before it opens a reward
  // bar or sends anything.
  if (show == nullptr || cfg == nullptr) return {};
  const std::string_view name = show->guide_name;
  switch (id) {
    case BI_GUAN:
      return OnBiGuan(data, *cfg, name);
    case JU_MO:
      return OnJuMo(*cfg, state, name);
    case YA_SONG:
      // The present moment is taken as the message's arrival, so a panel has to be made when the
      // message comes in. Called later with an old message, it would show the escort's times too
      // long.
      return OnYaSong(state, ServerNow(), name);
    case MO_BAI:
      return OnMoBai(state, name);
    case WULIN_ZHENG_BA:
      return OnWulinZhengBa(*cfg, state, name);
    case YUAN_BAO:
      return OnYuanBao(*cfg, state, name);
    case ZHEN_YING:
      return OnZhenYing(*cfg, state, name);
    case WANG_CHENG:
      return OnWangCheng(*cfg, state, name);
    case HANG_HUI:
      return OnHangHui(*cfg, state, name);
    case GONG_CHENG:
      return OnGongCheng(*cfg, state, name);
    default:
      return {};
  }
}

void Build(const ActivityData& data, const ActivityPanelState& state, bool first) {
  const int id = static_cast<int>(state.act_id);
  const ActivityRecord* cfg = data.GetOneTypeActivityCfg(id);
  TaskGuideTable panel = MakePanel(data, state, first);
  if (panel.empty() || cfg == nullptr) return;
  // Of all the activities only these two use the reward bar, and each keeps its figure under a
  // different field of the table: "second" for BI_GUAN, "interval" for MO_BAI.
  if ((id == BI_GUAN || id == MO_BAI) && UiInstanceMgr::Instance != nullptr)
    UiInstanceMgr::Instance->OpenRewardBar(cfg->raw[id == BI_GUAN ? "second" : "interval"].AsDouble());
  // ZHEN_YING asks for its side only on the first refresh, so later ones update the scores without
  // moving the player off the side being viewed. The others ask on every refresh.
  SetTaskData(id, std::move(panel), id != ZHEN_YING || first);
}

// The panel is sent in any case, also for an id without a guide entry; only the side change
// depends on the entry and on change_side. The escort's rebuild calls this directly and so passes
// by the reward bar in Build.
void SetTaskData(int activity_id, TaskGuideTable panel, bool change_side) {
  MainuiFlush::Send(MainuiFlush::TaskOtherData{AnyValue(std::move(panel))});
  const GuideShow* show = GuideShowOf(activity_id);
  if (change_side && show != nullptr && GlobalEventSystem != nullptr)
    GlobalEventSystem->Fire(MainUIEventType::TASK_SHOW_TYPE_CHANGE, show->enter);
}

// The sum only decides whether anything flies at all; the number follows the latest gain. 50000
// gives 1, 50001 gives 2, 100000 still 2 and 100001 gives 3. A gain of 0 with a positive sum gives
// 1.
int FlyEffectsOf(int64_t gained, int64_t summed) {
  if (summed <= 0) return 0;
  return gained <= 50000 ? 1 : gained <= 100000 ? 2 : 3;
}

// Counterpart of the opening in Build, which closes no bar itself.
void CloseRewardBar() {
  if (UiInstanceMgr::Instance != nullptr) UiInstanceMgr::Instance->CloseRewardBar();
}

// The name must match ActivityData::ZHENYING_COUNTDOWN, under which the view is created. Only the
// view goes: the revive timer started along with it is not touched here.
void RemoveZhenyingCountdown() {
  if (UiInstanceMgr::Instance != nullptr) UiInstanceMgr::Instance->DelOneCountDownView("zhenying_middle");
}

}  // namespace ostrel::ActivityPanels
