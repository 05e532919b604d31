/*
 * Compares a hand-kept index of one system's commands with the message catalogue, in both
 * directions. The first pass looks up each class named in the index and checks its type number and
 * direction. The second goes through the catalogue and requires each class of that system to be in
 * the index. A new message in the system therefore needs an entry here and a higher total.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "protocolcommon/catalogue/Catalogue.h"

// System 139 gathers the services and activities. Its request and answer at one command are as a rule
// unrelated, so the numbers are checked against the whole index rather than pair by pair.
namespace ostrel::test {
namespace {

constexpr int SERVICE_SYSTEM = 139;

// One command number with the class for each direction. The two classes share a message type,
// because the type is made from system and command alone, so direction is what tells them apart.
struct IndexRow {
  int cmd;
  const char* request;  // "" when the command has none.
  // Also "" when the command has none.
  const char* answer;
};

// Sharing a row does not make two classes a pair: CSDailyPrayerReq is at 64 beside
// SCMonthCardState, while SCDailyPrayInfo is at 65. A gap in the numbers, such as 2 and 3, means
// that the catalogue may hold no class of this system there.
constexpr IndexRow SERVICE_INDEX[] = {
    {1, "CSFuhuoReq", "SCFuhuoAck"},
    {4, "CSTransmitStoneReq", ""},
    {5, "", "SCOfflineExpInfo"},
    {6, "", "SCGetOfflineExpResult"},
    {7, "CSQuicklyTransmitReq", ""},
    {9, "CSGetOfflineExp", ""},
    {12, "", "SCSetAscription"},
    {13, "", "SCNoticeClearUpMonsterInfo"},
    {18, "CSStartEscort", ""},
    {21, "CSMonthCardOp", ""},
    {27, "", "SCGetRefiningExpMsg"},
    {29, "CSRefiningExpReq", ""},
    {31, "", "SCSoulExchangeCount"},
    {33, "CSGetExSoulCount", ""},
    {34, "CSCircleReq", ""},
    {45, "CSForgingEquipReq", ""},
    {46, "", "SCEscortMonsterHandle"},
    {47, "CSEscortReq", "SCExpFbSummonCount"},
    {48, "CSExpFbReq", "SCEscortTodayRemainCount"},
    {56, "CSSpecialRingUpLevel", ""},
    {57, "CSUserTeleportReq", "SCSpecialNpcDialog"},
    {58, "CSMarryRequest", "SCTeleportInfoRet"},
    {59, "", "SCGuideOpenByServer"},
    {60, "", "SCToMarryState"},
    {62, "", "SCFlyFlower"},
    {64, "CSDailyPrayerReq", "SCMonthCardState"},
    {65, "CSMindUpgradeReq", "SCDailyPrayInfo"},
    {66, "CSOPMindTask", "SCWorldBossHurtInfo"},
    {67, "CSGetMindTaskInfo", "SCExpJadeDayCount"},
    {68, "CSGetMindWear", "SCMindTaskInfo"},
    {69, "CSLevelGiftAward", "SCMindWearInfo"},
    {70, "CSGetOfficeUpgrade", "SCTimesLeft"},
    {71, "CSGetTowerInfo", "SCFirstLoginToday"},
    {72, "CSGetTowerOption", "SCTowerInfo"},
    {73, "CSGetChargeInfo", "SCFetchLevelGiftSucc"},
    {74, "CSCombineActInfo", "SCTowerFightWin"},
    {75, "CSReqCombineAct", "SCZoneAck"},
    {76, "CSFactionBattleList", "SCChargeInfo"},
    {77, "CSReqContinuRechargeInfo", "SCCombineActInfo"},
    {78, "CSReqContinuRechargeDraw", "SCFactionBattleList"},
    {79, "CSReqCommonAct", "SCContinuReChargeInfo"},
    {80, "CSReqCommonActOption", "SCCommonActInfo"},
    {81, "CSReqOpenServiceDisCountInfo", "SCCommonActStateInfo"},
    {82, "CSNewYearActInfo", "SCOpenServiceDisCountInfo"},
    {83, "CSReqNewYearAct", "SCNewYearActInfo"},
    {84, "CSQingdianActInfo", "SCHitEggsAwardList"},
    {85, "CSReqQingdianAct", "SCQingdianActInfo"},
    {86, "CSUseItemGift", "SCTurnTableAct"},
    {87, "CSLimitShopRep", "SCQingdianActState"},
    {88, "CSOperateTwoAct", "SCLimitShopInfo"},
    {89, "CSReqOperateTwo", "SCLimitShopState"},
    {90, "CSReqServerRevelryInfo", "SCOperateTwoInfo"},
    {91, "CSReqServerRevelryOperator", "SCOPerateTwoState"},
    {92, "CSReqHappyActOperator", "SCServerRevelryData"},
    {93, "CSReqHappyActInfo", "SCServerRevelryState"},
    {94, "", "SCPlaceReliveConsumeDouble"},
    {95, "", "SCHappyActState"},
    {96, "", "SCHappyActData"},
    {101, "CSGetGiftReq", ""},
    {102, "CSGetSerialNumberRewardsReq", "SCSystemOpenTips"},
    {103, "CSGetActivityTipsReq", "SCGetAcitivityTips"},
    {105, "", "SCFuHuoBoolScucessInformation"},
    {107, "", "SCServerOpenAlert"},
    {118, "", "SCReincarnationScuccess"},
    {121, "CSGetInBossSceneReq", ""},
    {122, "", "SCTodayRemainTimesFuhuo"},
    {123, "", "SCTodayChargeGoldCount"},
    {125, "", "SCFubenMonsterNum"},
    {127, "CSGetOpenServerAcitivityRewardReq", "SCTodayRemainZetaTauriTimes"},
    {131, "", "SCGetWeixinGift"},
    {136, "", "SCGetOpenServerAcitivityReward"},
    {137, "", "SCGetOpenServerAcitivityRewardMsg"},
    {139, "", "SCFinishFuBen"},
    {140, "", "SCRecFuBenRewardRes"},
    {142, "CSRecFubenReward", "SCEveryDayChrgeGiftData"},
    {143, "CSOutFubenReq", ""},
    {145, "CSGetEverydayChargeGiftReq", "SCEuipmentUpgradeResult"},
    {154, "", "SCVitalityAcitivityInfromation"},
    {155, "", "SCYestodayUnfinishedTaskInformation"},
    {160, "", "SCRoyalTombsMiasma"},
    {161, "", "SCRoyalTombsData"},
    {162, "CSActivenessActivityReq", "SCWardrobe"},
    {163, "CSYesterdayUnfinishedTaskReq", ""},
    {168, "", "SCAddSignAwardMark"},
    {169, "", "SCAgainSignOneTimemark"},
    {170, "CSWardrobeReq", "SCBraveCheckpoints"},
    {171, "", "SCTitle"},
    {172, "", "SCFinancing"},
    {174, "CSExchangeCultivationRemainingTimeReq", "SCGetOpenServerGift"},
    {175, "CSGovernmentPostReq", "SCGetBossMsg"},
    {176, "CSGetAddDaysRewardsReq", "SCTransmitDialog"},
    {177, "CSBraveMakingBreakthroughReq", ""},
    {178, "CSTitleReq", ""},
    {179, "CSFinancingReq", ""},
    {180, "CSTaskTransmitReq", ""},
    {181, "CSUseSpecialItemReq", ""},
    {182, "CSGetOpenServerGiftReq", ""},
    {183, "CSBuyOpenServerGiftReq", ""},
    {184, "CSGetBossMsgReq", ""},
    {185, "CSGetBossRewardReq", ""},
    {186, "CSTransmitSceneReq", ""},
};

TEST(ServiceCommandIndexTest, EveryCommandHasItsClassesAndNoOtherClassUsesTheSystem) {
  std::set<std::string> indexed;
  int requests = 0;
  int answers = 0;
  for (const auto& [cmd, request, answer] : SERVICE_INDEX) {
    // Copying into std::string makes the later comparisons with request compare text, not
    // pointers.
    for (const std::string name : {request, answer}) {
      if (name.empty()) continue;
      SCOPED_TRACE(name);
      indexed.insert(name);
      // The lookup goes by name because the type is what is being tested, and one type can belong
      // to both a request and an answer.
      const MessageInfo* info = FindMessage(name);
      // This must be an ASSERT: info is dereferenced next, so a missing class ends the test at
      // once, with its name in the trace.
      ASSERT_NE(info, nullptr) << "missing";
      // The type is 139 + 256 * cmd, so command 1 gives 395 and command 186 gives 47755.
      EXPECT_EQ(info->msg_type, MakeMsgType(SERVICE_SYSTEM, cmd));
      // A class entered in the wrong column fails here even when its number is right.
      EXPECT_EQ(info->direction, name == request ? MessageDirection::TO_SERVER : MessageDirection::TO_CLIENT);
      ++(name == request ? requests : answers);
    }
  }
  // Fixed totals catch a name that was blanked or a row that was dropped together with its class,
  // which neither loop would notice. Changing the index means changing these numbers as well.
  EXPECT_EQ(requests, 69);
  EXPECT_EQ(answers, 77);
  for (const MessageInfo* info : AllMessages()) {
    // Types of other systems are skipped; 395 % 256 is 139, so CSFuhuoReq is one that has to be in
    // the index.
    if (SysIdOf(info->msg_type) == SERVICE_SYSTEM)
      EXPECT_TRUE(indexed.contains(info->Name())) << info->Name();
  }
}

}  // namespace
}  // namespace ostrel::test
