#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/PlayerMiscMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel::test {
namespace {

const GoldenTable PLAYER_STATE = {
    Golden<SCServerTime>(
        "02000000 03000000 04",
        [](auto& m) { ExpectValues("2 3 4", m.logic_short_time, m.open_server_time, m.gm_level); }),
    Golden<SCKillMonsterNum>("00 00000000 feffffff", [](auto& m) { ExpectValues("-2", m.kill_num); }),
    Golden<SCOpenServerDays>("0200 03000000 0400 05000000",
                             [](auto& m) {
                               ExpectValues("2 3 4 5", m.open_server_day, m.open_server_time.raw,
                                            m.combined_server_day, m.combined_server_time.raw);
                             }),
    Golden<CSEveryDaySignReq>("02"),
    Golden<CSGameOptionsSaveReq>(
        "02000000 00 fdffffff 11 04000000",
        [](auto& m) { ExpectValues("-3 4", m.save_list.at(0).value, m.save_list.at(17).value); }),
    Golden<CSGameOptionsSaveReq>("02000000 11 04000000 12 05000000").WrittenAs("01000000 11 04000000"),
    Golden<SCGameSetData>("01000000 02 fdffffff",
                          [](auto& m) {
                            const auto& e = m.save_list.at(2);
                            ExpectValues("2 -3 1", e.index, e.value, e.type);
                          }),
    Golden<CSRenameReq>("0200000000000000 'ann'",
                        [](auto& m) { ExpectValues("2 ann", m.item_series, m.rename_name); }),
    Golden<CSOnClickFuncLink>("feffffff 'ann'", [](auto& m) { ExpectValues("-2 ann", m.param, m.funcName); }),
    Golden<CSGetGuideInfo>("02 03 fcffffff",
                           [](auto& m) { ExpectValues("2 3 -4", m.op_type, m.flag, m.value); }),
    Golden<SCOpenGuideArrowPromote>(
        "0200 00006040 00009040 05",
        [](auto& m) { ExpectValues("2 3.5 4.5 5", m.view_id, m.interface_x, m.interface_y, m.direction); }),
    Golden<CSGetHelpNewcomerProcessBoxReq>("'ann'"),
    Golden<SCCloseGuideArrowPromote>("0200"),
    Golden<CSRecMaterialFubenReward>("02"),
    Golden<SCBossInfo>("0100 feffffff 03000000 04 fbffffff",
                       [](auto& m) {
                         const auto& e = m.boss_list.at(0);
                         ExpectValues("-2 3 4 -5", e.boss_id, e.refresh_time, e.boss_type, e.scene_id);
                       }),
    Golden<CSForceRenameReq>("'ann'"),
    Golden<SCNewcomerHelp>("'ann'"),
    Golden<SCEnterFubenInit>("feffffff 06 'ann' 03000000",
                             [](auto& m) {
                               ExpectValues("-2 6 ann 3 false", m.fuben_id, m.fuben_type, m.fuben_name,
                                            m.fuben_left_time, m.fuben_info.has_value());
                             }),
    Golden<SCEnterFubenInit>("02000000 05 'ann' 03000000 ffff 04000000",
                             [](auto& m) {
                               ExpectValues("65536 4", m.fuben_info.value().Level,
                                            m.fuben_info.value().left_award_num);
                             }),
    Golden<SCOpenOnHookGuide>("02"),
    Golden<CSTafangStartReq>(""),
    Golden<SCFubenCumulativeExp>("80f0fa02", [](auto& m) { ExpectValues("50000000", m.cumulative_exp); }),
    Golden<SCBossAscriptionChange>("0200000000000000 'ann'",
                                   [](auto& m) { ExpectValues("2 ann", m.obj_id, m.ascription); }),
    Golden<SCGuideInfoMsg>("05000200", [](auto& m) { ExpectValues("5 2", m.GuideId(), m.PreviewEntry()); }),
    Golden<SCChangeRoleNameInfo>(""),
    Golden<SCGetEveryDaySignResult>("02"),
    Golden<CSSetAvatarTimeStamp>("feffffff 03000000",
                                 [](auto& m) { ExpectValues("-2 3", m.avatar_key_big, m.avatar_key_small); }),
    Golden<SCRoleAvatarKeys>("0200 05001000 feffffff 03000000 06000000 00000000 00000000",
                             [](auto& m) {
                               const auto& e = m.avatar_list.at(0);
                               ExpectValues("1048581 -2 3 6 0", e.role_id, e.avatar_key_big,
                                            e.avatar_key_small, m.avatar_list.at(1).role_id,
                                            m.avatar_list.at(1).avatar_key_big);
                             }),
};

const GoldenTable PLAYER_MISC = {
    Golden<CSGetPlayerInformationReq>(
        "'ann' 02 03 04 05000000 'bob' 06 'cat' 07 08 09 0a 02 'dan' 'eve'",
        [](auto& m) {
          ExpectValues("ann 2 3 4 5 bob 6 cat 7 8 9 10 dan eve", m.player_name, m.player_icon, m.player_grade,
                       m.player_profession, m.player_id, m.player_society_name, m.player_society_position,
                       m.player_master_name, m.player_troops_id, m.player_sex, m.player_camp_id,
                       m.player_camp_position, m.blood_brother_number.at(0), m.blood_brother_number.at(1));
        }),
    Golden<SCPlayerInformation>("'ann' 02 03 04 05000000 'bob' 06",
                                [](auto& m) {
                                  ExpectValues("ann 2 3 4 5 bob 6", m.player_name, m.player_icon_id,
                                               m.player_grade, m.player_profession, m.player_id,
                                               m.player_society_name, m.player_society_position);
                                }),
    Golden<CSClickSureQuitGameReq>(""),
    Golden<SCSendCountDown>("02000000"),
    Golden<SCAddSubordinate>("0200000000000000"),
    Golden<SCDeleteSubordinate>("0200000000000000"),
    Golden<SCPlayFullScreenEffect>("0200 fdffffff",
                                   [](auto& m) { ExpectValues("2 -3", m.effect_id, m.play_time); }),
    Golden<SCCodeRealizePlayFullScreenEffect>(
        "0200 fdffffff fcffffff fbffffff",
        [](auto& m) { ExpectValues("2 -3 -4 -5", m.effect_id, m.play_time, m.pos_x, m.pos_y); }),
    Golden<SCPlayerChangeExperience>(
        "'ann' feffffff", [](auto& m) { ExpectValues("ann -2", m.player_name, m.add_experience_value); }),
    Golden<SCChangeEntityModel>("0200000000000000 fdffffff",
                                [](auto& m) { ExpectValues("2 -3", m.model_item, m.model_id); }),
    Golden<CSBoolUseLanderLoadingReq>("02"),
    Golden<SCDeleteFullScreenEffect>("0200"),
    Golden<CSGetBuffDataReq>("0200000000000000"),
    Golden<SCReturnBuffData>("01 02 03 fcffffff 'ann' 05 0600 0700 08",
                             [](auto& m) {
                               const auto& e = m.buff_count.at(0);
                               ExpectValues("2 3 -4 ann 5 6 7 8", e.buff_type, e.buff_group,
                                            e.buff_remain_time, e.buff_name, e.buff_value_type, e.buff_value,
                                            e.buff_action_cycle, e.buff_icon);
                             }),
    Golden<CSVipCleanUpRedNameReq>("0200"),
    Golden<CSUpgradeProficiencyReq>("02"),
    Golden<CSMyselfRankingListDataReq>("02"),
    Golden<CSShenqiShowState>("02 03", [](auto& m) { ExpectValues("2 3", m.show_wuqi, m.show_cloth); }),
    Golden<SCReturnMyRankinglistData>(
        "02 fdffffff", [](auto& m) { ExpectValues("2 -3", m.rankinglist_type, m.myself_ranking); }),
};

TEST(PlayerStateMessagesTest, SplitsAFunctionLinkAtItsFirstBar) {
  const std::pair<const char*, const char*> cases[] = {
      {"buy|-12", "buy -12"}, {"buy", "buy 0"}, {"buy|1|2", "buy 0"}, {"buy|1e30", "buy 0"}};
  for (const auto& [link, expected] : cases) {
    const auto request = CSOnClickFuncLink::FromLink(link);
    ExpectValues(expected, request.funcName, request.param);
  }
}

TEST(PlayerStateMessagesTest, TheOpeningTimeBecomesUnixSeconds) {
  EXPECT_EQ(SCServerTime{.open_server_time = 4'000'000'000}.OpenServerUnixTime(), 5'262'275'200);
}

}  // namespace
}  // namespace ostrel::test
