/*
 * Lists golden bodies for the NPC, ranking, message box and server table messages, one table for
 * each group, and tests the item flag lookup on its own. Within a row the fields mostly hold
 * rising numbers and different words, so two fields read in the wrong order change the compared
 * text.
 */
#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/MessageBoxMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/RankingMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"

namespace ostrel::test {
namespace {

// SCNpcTalkAck has two rows because its length depends on its first byte: with is_open 2 the
// string follows obj_id, with is_open 0 the body ends after obj_id. SCEnemyGuildList counts its
// ids with a four-byte Int, not a single byte.
const GoldenTable NPC = {
    Golden<CSNpcTalkReq>("0200000000000000 'ann'",
                         [](auto& m) { ExpectValues("2 ann", m.obj_id, m.func_name); }),
    Golden<CSClickNpcTalkReq>("0200000000000000 03 fcffffff",
                              [](auto& m) { ExpectValues("2 3 -4", m.obj_id, m.index, m.msg_id); }),
    Golden<CSInnerUpReq>(""),
    Golden<CSCommonTelePort>(
        "02000000 03000000 04",
        [](auto& m) { ExpectValues("2 3 4", m.transmit_type, m.param_value_1, m.param_value_2); }),
    Golden<SCNpcTalkAck>("02 0300000000000000 'ann'",
                         [](auto& m) { ExpectValues("2 3 ann", m.is_open, m.obj_id, m.talk_str); }),
    Golden<SCNpcTalkAck>("00 0300000000000000"),
    Golden<SCOpenView>(
        "02 03 'ann' 0400",
        [](auto& m) { ExpectValues("2 3 ann 4", m.view_type, m.is_close, m.param_str, m.npcId); }),
    Golden<SCEnemyGuildList>(
        "02000000 feffffff fdffffff",
        [](auto& m) { ExpectValues("-2 -3", m.guild_id_list.at(0), m.guild_id_list.at(1)); }),
    Golden<SCOpenDialog>(
        "0200000000000000 'ann' 02 'bob' 'cat' 03000000 fcffffff 05 'dan' 0600 07 f8ffffff 0900",
        [](auto& m) {
          // The byte 02 after 'ann' is the button count; it is not compared itself but shows in
          // 'bob' and 'cat' landing in btn_list and 3 in exist_time.
          ExpectValues("2 ann bob cat 3 -4 5 dan 6 7 -8 9", m.npc_obj_id, m.title, m.btn_list.at(0),
                       m.btn_list.at(1), m.exist_time, m.message_id, m.message_type, m.tip_text, m.icon_id,
                       m.auto_index, m.role_id, m.is_open_sys_dialog_id);
        }),
    Golden<CSCivilizationReq>(""),
    Golden<SCCivilizationAck>("feffffff 03 fcffffff fbffffff",
                              [](auto& m) {
                                ExpectValues("-2 3 -4 -5", m.world_civilizatio_level,
                                             m.civilizatio_zhuang_times, m.cheng_zhu_revenue_limit,
                                             m.world_civilizatio_exp_additive);
                              }),
    Golden<SCTransmitNpcDialog>("0200000000000000 01 'ann' 01 fdffffff 'bob' 'cat' 0400 05",
                                [](auto& m) {
                                  const auto& e = m.area_list.at(0);
                                  // Both 01 bytes are counts, the first of areas and the second of
                                  // the buttons within the area, so neither is in the expected
                                  // text. After the strings, level takes two bytes (0400) and
                                  // circle one (05).
                                  ExpectValues("2 ann -3 bob cat 4 5", m.obj_id, e.title,
                                               e.btn_list.at(0).scene_id, e.btn_list.at(0).btn_name,
                                               e.btn_list.at(0).func_name, e.btn_list.at(0).level,
                                               e.btn_list.at(0).circle);
                                }),
};

const GoldenTable RANKING = {
    Golden<CSRankingListDataReq>(
        "02 03", [](auto& m) { ExpectValues("2 3", m.rankinglist_type, m.rankinglist_page_id); }),
    Golden<SCReturnRankinglistData>("06 02 fdffffff 01000000 04000000 05000000 'ann' 0700 08 'bob' 09000000",
                                    [](auto& m) {
                                      const auto& e = m.ranking_list.at(0);
                                      // The last 6 is not in the entry's bytes, which end with the
                                      // ranking value 09000000. The entry's rankinglist_type must
                                      // repeat the one at the head of the message. The Int
                                      // 01000000 after the ranking -3 is the entry count.
                                      ExpectValues("6 2 -3 4 5 ann 7 8 bob 9 6", m.rankinglist_type,
                                                   m.rankinglist_page, m.myself_ranking, e.ranking_idx,
                                                   e.role_id, e.role_name, e.role_lvl, e.role_job,
                                                   e.guild_name, e.ranking_value, e.rankinglist_type);
                                    }),
};

// Message ids take eight bytes, so 0200000000000000 is 2, while x and y of the routing message
// take two bytes each.
const GoldenTable MESSAGE_BOX = {
    Golden<CSRoleViewMsg>("0200000000000000"),
    Golden<SCAddOneMsg>(
        "0200000000000000 03 'ann' 'bob'",
        [](auto& m) { ExpectValues("2 3 ann bob", m.msg_id, m.msg_type, m.msg_title, m.msg_btn_txt); }),
    Golden<SCDelOneMsg>("0200000000000000"),
    Golden<SCReturnMsgResult>("0200000000000000 03",
                              [](auto& m) { ExpectValues("2 3", m.msg_id, m.result); }),
    Golden<SCAddMoveRoutingMsg>(
        "'ann' 'bob' 'cat' 0200 0300",
        [](auto& m) { ExpectValues("ann bob cat 2 3", m.msg_content, m.msg_title, m.scene_name, m.x, m.y); }),
};

// Count widths differ between these messages: the item lists start with a one-byte count, the
// door, NPC and area lists with a two-byte one.
const GoldenTable SERVER_TABLE = {
    Golden<CSItemConfigReq>("02 0200 0300",
                            [](auto& m) { ExpectValues("2 3", m.item_list.at(0), m.item_list.at(1)); }),
    Golden<SCItemConfig>(
        "01 0200 'ann' 03 04 0500 0600 07000000 08000000 09 0a f5ffffff 0c000000 0d 0e f1ffffff"
        " f0ffffff 11 12 1300 01 14 ebffffff 01 16 e9ffffff 1800000000000000 19 e6ffffff",
        [](auto& m) {
          const auto& e = m.item_list.at(0);
          // The numbers run from 2 to 26 in the order of the bytes, with the sign turned where a
          // negative shows that the field is signed: f5ffffff is -11. The leading 01 and the two
          // before 14 and 16 are the counts of items, attributes and conditions, which the text
          // leaves out.
          ExpectValues("2 ann 3 4 5 6 7 8 9 10 -11 12 13 14 -15 -16 17 18 19 20 -21 22 -23 24 25 -26",
                       e.item_id, e.name, e.show_quality, e.type, e.icon, e.shape, e.dura, e.useDurDrop,
                       e.dup, e.dealType, e.dealPrice, e.time, e.suitId, e.colGroup, e.cdTime,
                       e.dropBroadcast, e.useType, e.sellBuyType, e.contri, e.attr_list.at(0).type,
                       e.attr_list.at(0).value, e.conds.at(0).cond, e.conds.at(0).value, e.flags, e.batchType,
                       e.openId);
        }),
    Golden<SCDoorConfig>("0100 02000000 'ann' 01 0300 0400 fbffffff 'bob' 0600 0700",
                         [](auto& m) {
                           const auto& e = m.door_scene_list.at(2);
                           // There is only one scene, so at(2) finds it by the scene id 02000000
                           // from the bytes, not by position. Its door count is one byte, unlike
                           // the two-byte scene count.
                           ExpectValues("ann 3 4 -5 bob 6 7", e.scene_name, e.door_list.at(0).x,
                                        e.door_list.at(0).y, e.door_list.at(0).to_scene_id,
                                        e.door_list.at(0).to_scene_name, e.door_list.at(0).to_x,
                                        e.door_list.at(0).to_y);
                         }),
    Golden<CSNpcConfigReq>("feffffff", [](auto& m) { ExpectValues("-2", m.scene_id); }),
    Golden<SCNpcConfig>("feffffff 0100 fdffffff 'ann' fcffffff fbffffff",
                        [](auto& m) {
                          const auto& e = m.npc_list.at(0);
                          // An NPC's x and y are signed four-byte Ints here, -4 and -5, where a
                          // door's are two bytes.
                          ExpectValues("-2 -3 ann -4 -5", m.scene_id, e.npc_id, e.name, e.x, e.y);
                        }),
    Golden<CSSceneAreaInfoReq>("feffffff", [](auto& m) { ExpectValues("-2", m.scene_id); }),
    Golden<SCSceneAreaInfo>("feffffff 0100 'ann' 0100 0300 0400 0500 0600",
                            [](auto& m) {
                              const auto& e = m.area_list.at(0);
                              // The centre follows the point list, so a wrong point count would
                              // move 5 and 6 out of center_x and center_y.
                              ExpectValues("-2 ann 3 4 5 6", m.scene_id, e.area_name, e.point_list.at(0).x,
                                           e.point_list.at(0).y, e.center_x, e.center_y);
                            }),
};

TEST(ServerTableMessagesTest, ItemFlagsAreBitNumbers) {
  // Sets bits 63, 36 and 7, as << binds tighter than |. The int64_t{1} is needed because shifting
  // a 32-bit int by 36 is undefined. A lookup that used the flag's number as a mask, or worked in
  // 32 bits, could not find the right bits.
  const ItemConfigRecord item{.flags = INT64_MIN | int64_t{1} << 36 | 1 << 7};
  ExpectValues("true true false", item.HasFlag(ItemFlag::denyDestroy), item.HasFlag(ItemFlag::bMeltingFlag),
               item.HasFlag(ItemFlag::denySell));
}

}  // namespace
}  // namespace ostrel::test
