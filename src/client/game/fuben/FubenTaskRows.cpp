/*
 * Turns the state of the current dungeon visit into rows for the task tracker: texts, award items
 * and buttons under a right-hand and a bottom slot. GetTaskData picks a builder by dungeon type
 * and passes it the configuration row held by FubenData, from which the builder also reads kills,
 * time left and finish. The tower-defence and checkpoint builders write to the shared
 * FubenOtherInfo as well, so building rows is not a pure read. The button handlers keep references
 * to the caller's FubenRowActions, which must therefore outlive the rows and the buttons made from
 * them.
 */
#include "client/game/fuben/FubenTaskRows.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/fuben/FubenData.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "protocolcommon/records/FubenType.h"

namespace ostrel {
namespace {

constexpr std::string_view GREEN = "1eff00";
constexpr std::string_view WHITE = "ffffff";
constexpr std::string_view RED = "ff2828";
constexpr std::string_view FUBEN_BTN = "task_btn_fuben";
constexpr double DOUBLE_BTN_INSET = 62;

std::string Text(std::string_view key) {
  return Language::Text("Fuben", std::string(key));
}

// The content is filled in two steps: Language::Format puts in the colour here, and the render
// formats the result again with the time left at each tick.
GuideRowText LeftTimeLine(int line, double left) {
  return {.line = line, .content = Language::Format("Fuben", "LeftTime", RED), .timer = left};
}

TaskGuideRecord Slot(std::string_view guide_name, TaskGuideRow row, bool with_tab) {
  TaskGuideRecord record{.guide_name = std::string(guide_name)};
  if (with_tab) record.btn_path = std::string(FUBEN_BTN);
  record.render_data = std::move(row);
  return record;
}

GuideRowBtn OutButton(const FubenRowActions& actions, std::function<void()> leave) {
  return {.title = Text("ExitFuben"), .event = [&actions, leave = std::move(leave)](XButton&) {
            if (actions.confirm) actions.confirm(Text("ExitFubenAlert"), leave);
          }};
}

// Serves both row types because it needs only their `award`, `Number` and `double_price`. Items
// take positions 1, 2 and so on in award order, and the render turns the position into a height.
template <class Row>
TaskGuideTable BossRows(FubenData& data, const Row& cfg, const FubenRowActions& actions) {
  TaskGuideRow right, bottom;
  int position = 1;
  for (const FubenAward& award : cfg.award) {
    right.items[position++] = {.type = award.type, .id = award.id, .count = award.count, .bind = award.bind};
  }
  const int killed = data.GetCurMonsterNum();
  right.texts["monster"] = {
      .line = 6,
      .content =
          Language::Format("Fuben", "LeftMonster", cfg.Number <= killed ? GREEN : WHITE, killed, cfg.Number)};
  if (!data.IsFinish()) {
    right.texts["left_time"] = LeftTimeLine(1, data.GetFubenLeftTime());
    const int fuben_id = data.GetFubenId();
    bottom.btns["out_fuben"] = OutButton(actions, [&actions, fuben_id] {
      if (actions.out_fuben) actions.out_fuben(fuben_id);
    });
  } else {
    // claim(type) sends nothing itself but returns the function that does: the normal button calls
    // it at once, the doubled one hands it to the confirm dialog as its OK.
    auto claim = [&actions](int type) {
      return [&actions, type] {
        if (actions.rec_reward) actions.rec_reward(type);
      };
    };
    bottom.btns["rec_normal"] = {.title = Text("RecNormal"), .event = [claim](XButton&) { claim(1)(); }};
    // With a price, the two buttons sit 62 from either edge, at x 62 and 255 - 62 = 193. Without
    // one the normal button gets no x here, and the render centres it.
    if (cfg.double_price > 0) {
      bottom.btns["rec_normal"].x = DOUBLE_BTN_INSET;
      const std::string alert = Language::Format("Fuben", "RecDoubleAlert", cfg.double_price);
      bottom.btns["rec_double"] = {.x = TASK_PANEL_W - DOUBLE_BTN_INSET,
                                   .title = Text("RecDouble"),
                                   .event =
                                       [&actions, alert, claim](XButton&) {
                                         if (actions.confirm) actions.confirm(alert, claim(2));
                                       },
                                   .effect = RectEffectOptions{}};
    }
  }
  const std::string name(MainuiTask_GUIDE_NAME::FB_PERSONAL_BOSS);
  return {{std::string(OTHER_TASK_GUIDE::RIGHT), Slot(name, std::move(right), true)},
          {std::string(OTHER_TASK_GUIDE::BOTTOM), Slot(name, std::move(bottom), false)}};
}

TaskGuideTable TafangRows(FubenData& data, const TafangFubenCfg& cfg, bool* finished) {
  FubenOtherInfo& info = data.OtherInfo();
  // A missing experience value is stored back as 0, so later readers of the info find a number.
  // With a total of 1000 and 300 gained, the lines read 700 lost, 300 gained and 1000 at the
  // finish.
  const double got = info.cumulative_exp.value_or(0);
  info.cumulative_exp = got;
  TaskGuideRow right;
  right.texts["lost"] = {.line = 3, .content = Language::Format("Fuben", "LostExp", cfg.totalExp - got)};
  right.texts["got"] = {.line = 4, .content = Language::Format("Fuben", "GetExp", got)};
  right.texts["finish"] = {.line = 5, .content = Language::Format("Fuben", "FinishExp", cfg.totalExp)};
  const double left = data.GetFubenLeftTime();
  if (left <= 0) {
    right.texts["state"] = {.line = 6,
                            .content = Language::Format("Fuben", "FbStateStr", GREEN, Text("NotOpen"))};
  } else {
    right.texts["left_time"] = LeftTimeLine(2, left);
    right.texts["state"] = {.line = 6,
                            .content = Language::Format("Fuben", "FbStateStr", RED, Text("IsOpen"))};
  }
  // Clearing the finish makes it count for one build only. `finished` is never set to false here,
  // so the caller has to start it at false.
  if (data.IsFinish()) {
    data.SetFinish(false);
    if (finished != nullptr) *finished = true;
  }
  return {
      {std::string(OTHER_TASK_GUIDE::RIGHT), Slot(MainuiTask_GUIDE_NAME::FB_TAFANG, std::move(right), true)}};
}

TaskGuideTable StrengthRows(FubenData& data, const ChallengeFubenCfg& cfg, const FubenRowActions& actions) {
  FubenOtherInfo& info = data.OtherInfo();
  const int level = info.Level.value_or(1);
  // Levels count from 1, so level 3 reads RoundList[2], and a visit without a level counts as
  // level 1. A level outside the list gives an empty table, which GetTaskData turns into the bare
  // tab while inside a dungeon.
  if (level < 1 || static_cast<size_t>(level) > cfg.RoundList.size()) return {};
  const ChallengeRound& round = cfg.RoundList[static_cast<size_t>(level - 1)];
  const int killed = data.GetCurMonsterNum();
  const bool cleared = killed >= round.monsterCount;
  TaskGuideRow right, bottom;
  right.texts["left_time"] = LeftTimeLine(1, data.GetFubenLeftTime());
  right.texts["monster"] = {.line = 6,
                            .content = Language::Format("Fuben", "KillBossNum", cleared ? GREEN : WHITE,
                                                        killed, round.monsterCount)};
  right.texts["level"] = {.line = 7, .content = Language::Format("Fuben", "LevelNumber", level)};
  // The current checkpoint's items join the total once its kills are reached: 20 held and 5 for
  // this one show 20 before and 25 after. The sum is made in 64 bits.
  const int64_t total =
      static_cast<int64_t>(info.left_award_num.value_or(0)) + (cleared ? round.awardItemCount : 0);
  right.items[1] = {.id = cfg.awardItemId,
                    .count = round.awardItemCount,
                    .bind = 1,
                    .item_desc_format = "{wordcolor;ffff00;" + Text("CurLevel") + "}{wordcolor;00ff00;x " +
                                        std::to_string(round.awardItemCount) + "}"};
  right.items[2] = {.id = cfg.awardItemId,
                    .count = total,
                    .bind = 1,
                    .item_desc_format = "{wordcolor;ffff00;" + Text("Accumulative") +
                                        "}{wordcolor;00ff00;x " + std::to_string(total) + "}"};
  info.total_award_data = FubenOtherInfo::TotalAward{.is_bind = 1, .item_id = cfg.awardItemId, .num = total};
  right.btns["tips"] = {
      .path = "part_100", .x = TASK_PANEL_W - 30, .y = TASK_PANEL_H - 90, .event = [&actions](XButton&) {
        if (actions.strength_tips) actions.strength_tips();
      }};
  bottom.btns["out_fuben"] = OutButton(actions, [&actions] {
    if (actions.leave_strength) actions.leave_strength();
  });
  const std::string name(MainuiTask_GUIDE_NAME::FB_STRENGTH);
  return {{std::string(OTHER_TASK_GUIDE::RIGHT), Slot(name, std::move(right), true)},
          {std::string(OTHER_TASK_GUIDE::BOTTOM), Slot(name, std::move(bottom), false)}};
}

}  // namespace

TaskGuideTable GetTaskData(FubenData& data, const FubenRowActions& actions, bool* tafang_finished) {
  TaskGuideTable table;
  const FubenCfgRow& cfg = data.GetFubenCfg();
  switch (data.GetFubenType()) {
    case FubenType::PersonalBoss:
      if (const auto* row = std::get_if<const GameFubenRow*>(&cfg)) table = BossRows(data, **row, actions);
      break;
    case FubenType::Material:
      if (const auto* row = std::get_if<const FubenAwardRow*>(&cfg)) table = BossRows(data, **row, actions);
      break;
    case FubenType::Tafang:
      if (const auto* row = std::get_if<const TafangFubenCfg*>(&cfg))
        table = TafangRows(data, **row, tafang_finished);
      break;
    case FubenType::Strength:
      if (const auto* row = std::get_if<const ChallengeFubenCfg*>(&cfg))
        table = StrengthRows(data, **row, actions);
      break;
    default:
      break;
  }
  // Reached by the types without a builder, by a row of another kind than the type expects, for
  // which get_if yields null, and by a checkpoint level out of range.
  if (table.empty() && data.IsInFuben()) {
    table[std::string(OTHER_TASK_GUIDE::RIGHT)] = TaskGuideRecord{
        .guide_name = std::string(MainuiTask_GUIDE_NAME::NUll), .btn_path = std::string(FUBEN_BTN)};
  }
  return table;
}

}  // namespace ostrel
