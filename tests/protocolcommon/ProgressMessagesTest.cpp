#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"

namespace ostrel::test {
namespace {

// Quest 300 with no NPC, targets, rewards, time limit or conditions.
const std::string TASK_BYTES = " 2c01 01 'title' 02 00000000 0000 00 00 00 00 ";

const GoldenTable FUBEN = {
    Golden<CSGEnterFubenReq>("feffffff", [](auto& m) { ExpectValues("-2", m.fuben_id); }),
    Golden<CSExitFubenAsk>("feffffff", [](auto& m) { ExpectValues("-2", m.fuben_id); }),
    Golden<SCFuBenExit>("feffffff", [](auto& m) { ExpectValues("-2", m.fuben_id); }),
    Golden<CSGetFubenEnterInfo>(""),
    Golden<SCFuBenEnterInfo>("01 feffffff 03 04 05",
                             [](auto& m) {
                               const auto& e = m.fuben_list.at(0);
                               ExpectValues("-2 3 4 5", e.fuben_id, e.fuben_type, e.rest_enter_times,
                                            e.total_enter_times);
                             }),
    Golden<SCFuBenEnterTimers>("0200 03", [](auto& m) { ExpectValues("2 3", m.fuben_id, m.rest_times); }),
    Golden<SCFuBenKillMonsterInfo>("0200"),
    Golden<CSDrawFubenAwardAsk>("feffffff fd",
                                [](auto& m) { ExpectValues("-2 -3", m.fuben_id, m.draw_type); }),
    Golden<SCIntoMaterialFBDataInfo>(
        "feffffff fdffffff 04000000",
        [](auto& m) { ExpectValues("-2 -3 4", m.fuben_id, m.fuben_type, m.restTime); }),
    Golden<CSFastCompleteFuBenReq>(
        "feffffff fdffffff fcffffff",
        [](auto& m) { ExpectValues("-2 -3 -4", m.fuben_id, m.operatorType, m.awardReat); }),
    Golden<SCFastCompleteFuBenRet>(
        "0200 0300 0400",
        [](auto& m) { ExpectValues("2 3 4", m.fuben_id, m.rest_times, m.isFastCompleteFuBen); }),
    Golden<SCGEnterFubenReq>(""),
};

const GoldenTable ACHIEVE = {
    Golden<CSAchieveInfoReq>(""),
    Golden<SCAchieveInfo>("03 00*254 80 01000000 0400 fbffffff",
                          [](auto& m) {
                            ExpectValues("3 -128 4 -5", m.reward_flag_t[0], m.reward_flag_t[255],
                                         m.type_flag_t.at(0).eventid, m.type_flag_t.at(0).counts);
                          }),
    Golden<SCAchieveInfo>("00*256 ffffffff").WrittenAs("00*260"),
    Golden<CSAchieveRewardReq>("0200"),
    Golden<SCFinishOneAchieve>("0200 0300", [](auto& m) { ExpectValues("2 3", m.achieve_id, m.badge_id); }),
    Golden<CSAchieveUpgradeMedal>(""),
    Golden<CSAchieveTitleInfoReq>(""),
    Golden<SCAchieveFinishEventtRigger>(
        "0200 0300 fcffffff",
        [](auto& m) { ExpectValues("2 3 -4", m.achieveId, m.eventid, m.achieve_count); }),
    Golden<CSAchieveTitleSet>("0200"),
    Golden<SCAchieveRewardResult>("0200 03", [](auto& m) { ExpectValues("2 3", m.achieve_id, m.result); }),
    Golden<CSAchieveBadgeInfoReq>(""),
    Golden<CSAchieveTitleNameReq>(""),
    Golden<SCAchieveAddTitle>("0200 03000000", [](auto& m) { ExpectValues("2 3", m.title_id, m.over_time); }),
    Golden<CSAchieveExchangeTitle>("0200"),
    Golden<SCAchieveLoseTitle>("0200"),
    Golden<SCAchieveBadgeList>("0200"),
    Golden<SCAchieveGetTitle>("'ann'"),
};

const GoldenTable TASK = {
    Golden<CSTaskListReq>(""),
    Golden<SCTaskListAck>("02 0100" + TASK_BYTES,
                          [](auto& m) { ExpectValues("2 300", m.result, m.task_list.at(0).task_id); }),
    Golden<SCAddTask>(TASK_BYTES),
    Golden<SCFinishTask>("0200 03", [](auto& m) { ExpectValues("2 3", m.task_id, m.error_code); }),
    Golden<CSTaskGiveup>("0200"),
    Golden<SCGiveupTask>("0200 fd", [](auto& m) { ExpectValues("2 -3", m.task_id, m.error_code); }),
    Golden<SCAcceptTaskList>("0100" + TASK_BYTES,
                             [](auto& m) { ExpectValues("300", m.accept_list.at(0).task_id); }),
    Golden<SCTaskOvertime>("02 0200 0300",
                           [](auto& m) { ExpectValues("2 3", m.task_id_list.at(0), m.task_id_list.at(1)); }),
    Golden<SCTaskValue>(
        "0200 01 0300 0500",
        [](auto& m) { ExpectValues("2 1 3 5", m.task_id, m.target_index, m.cur_value, m.need_value); }),
    Golden<SCTaskValue>("0200 01 0500 0500 00000000"),
    Golden<SCTaskValue>("0200 01 0600 0500 07000000 'ann' 08000000 0900 0a00",
                        [](auto& m) {
                          const auto& e = m.target_npc_info;
                          ExpectValues("7 ann 8 9 10", e.id, e.name, e.scene_id, e.x, e.y);
                        }),
    Golden<SCAddAcceptTaskList>("0100" + TASK_BYTES,
                                [](auto& m) { ExpectValues("300", m.accept_list.at(0).task_id); }),
    Golden<CSBookTaskRefreshStar>("02 0300", [](auto& m) { ExpectValues("2 3", m.type, m.task_id); }),
    Golden<SCBookTaskOpRes>(
        "02 0300 04 05",
        [](auto& m) { ExpectValues("2 3 4 5", m.op_type, m.task_id, m.level, m.repeat_times); }),
    Golden<CSTaskCanAccept>(""),
    Golden<CSTaskQuickFinish>("feffffff 03", [](auto& m) { ExpectValues("-2 3", m.task_id, m.reward_rate); }),
    Golden<SCTaskConsume>("00002040 00006040 00009040",
                          [](auto& m) {
                            ExpectValues("2.5 3.5 4.5", m.double_reward_coefficient,
                                         m.quick_finish_coefficient, m.accept_again_coefficient);
                          }),
    Golden<CSTriggerTaskEvent>("02"),
    Golden<CSBookTaskOp>("02 0300 04",
                         [](auto& m) { ExpectValues("2 3 4", m.op_type, m.task_id, m.reward_rate); }),
    Golden<CSConmitSubTaskReq>("0200"),
    Golden<SCBookTaskInfo>("0200 03 04 05 06 07",
                           [](auto& m) {
                             ExpectValues("2 3 4 5 6 7", m.task_id, m.op_type, m.random_target_id,
                                          m.repeat_times, m.total_times, m.level);
                           }),
    Golden<SCTaskTitle>("0200 'ann'", [](auto& m) { ExpectValues("2 ann", m.task_id, m.title); }),
    Golden<SCTaskDoConut>("0200 03 04",
                          [](auto& m) { ExpectValues("2 3 4", m.task_id, m.now_count, m.max_count); }),
    Golden<SCRomoveAcceptTask>("0200"),
    Golden<CSMainTaskTelport>(
        "feffffff 'ann' 'bob' fdffffff",
        [](auto& m) { ExpectValues("-2 ann bob -3", m.task_id, m.scene_name, m.npc_name, m.task_state); }),
};

TEST(AchieveMessagesTest, AByteHoldsTheFlagsOfFourAchievements) {
  const SCAchieveInfo info{.reward_flag_t = {3, 4, -128}};
  const std::pair<size_t, const char*> cases[] = {{0, "true true"},   {1, "false false"},
                                                  {5, "true false"},  {10, "false false"},
                                                  {11, "false true"}, {1024, "false false"}};
  for (const auto& [id, expected] : cases) ExpectValues(expected, info.IsFinished(id), info.IsRewarded(id));
}

TEST(TaskMessagesTest, AnUnfinishedTargetDoesNotInheritAnNpc) {
  const auto progress =
      DecodeInTurn<SCTaskValue>("0200 01 0500 0500 07000000 'ann' 00*8", "0200 01 0300 0500");
  EXPECT_EQ(progress.target_npc_info.id, 0);
}

}  // namespace
}  // namespace ostrel::test
