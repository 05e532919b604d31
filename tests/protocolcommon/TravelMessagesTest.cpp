/*
 * Lists golden bodies for travel messages. Each body is text: hex pairs for bytes, numbers with
 * the low byte first, quoted words for strings. A row's lambda, where it has one, compares decoded
 * fields with the values those bytes stand for, so a swapped or wrongly signed field shows.
 */
#include "protocolcommon/protocol/TravelMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

// The spelling of a body fixes field widths as well as values: 01 is a one-byte 1, 0100 a two-byte
// 1 and 01000000 a four-byte 1.
const GoldenTable TRAVEL_ROWS = {
    Golden<CSFuhuoReq>("01"),
    Golden<SCFuhuoAck>("01 'b' 03000000 04 05",
                       [](const SCFuhuoAck& m) {
                         ExpectValues("1 3 4 5", m.killer_type, m.auto_fuhuo_time, m.btn_vis,
                                      m.free_fuhuo_count);
                       }),
    Golden<CSTransmitStoneReq>(
        "01 02", [](const CSTransmitStoneReq& m) { ExpectValues("1 2", m.area_index, m.btn_index); }),
    Golden<CSQuicklyTransmitReq>("0100"),
    Golden<SCSetAscription>("ffffffffffffffff 'b' fdffffff 04 fbffffff 'f'",
                            [](const SCSetAscription& m) {
                              // fdffffff is -3 only when read as a signed Int, and the byte 04
                              // must come out as 4, not squeezed to a true of 1.
                              ExpectValues("-1 -3 4 -5", m.subordinate, m.subordinate_model_id,
                                           m.bool_target_point_info, m.target_scene_id);
                              ExpectValues("b f", m.subordinate_name, m.target_npc_name);
                            }),
    Golden<SCNoticeClearUpMonsterInfo>("ffffffffffffffff"),
    Golden<CSStartEscort>("01"),
    Golden<SCEscortMonsterHandle>("ffffffffffffffff"),
    Golden<CSEscortReq>("01"),
    Golden<SCEscortTodayRemainCount>("01 02 fdffffff 04 'e'",
                                     [](const SCEscortTodayRemainCount& m) {
                                       ExpectValues("1 2 -3 4", m.award_index, m.multiple, m.remain_count,
                                                    m.isOutTime);
                                     }),
    Golden<CSUserTeleportReq>("01 02", [](const CSUserTeleportReq& m) { EXPECT_EQ(m.scene_index, 2); }),
    Golden<SCSpecialNpcDialog>("0100000000000000 'b' 'c'",
                               [](const SCSpecialNpcDialog& m) { ExpectValues("b c", m.cond, m.bottom); }),
    Golden<CSMarryRequest>(
        "01 02000000 03", [](const CSMarryRequest& m) { ExpectValues("1 2 3", m.type, m.params, m.result); }),
    Golden<SCTeleportInfoRet>(""),
    Golden<SCToMarryState>("01000000 'b' 03000000 04 fb",
                           [](const SCToMarryState& m) {
                             // isSucc is one signed byte, so fb reads as -5.
                             ExpectValues("1 3 4 -5", m.obj_id, m.level, m.wedding_index, m.isSucc);
                           }),
    Golden<SCFlyFlower>(""),
    Golden<SCPlaceReliveConsumeDouble>("01000000"),
    Golden<SCFuHuoBoolScucessInformation>("01"),
    Golden<SCTodayRemainTimesFuhuo>("01"),
    Golden<SCTransmitDialog>("02 't' 00 'u' 02 01000000 'a' 'f' 0200 03 04000000 'b' 'g' 0500 06",
                             [](const SCTransmitDialog& m) {
                               // area and index are not in the bytes: the last button carries 4,
                               // 'b', 'g', 5 and 6, yet must report area 2 and index 2, its
                               // positions counted from one. The first area's button count of 00
                               // covers an empty inner list.
                               ExpectValues("2 1 2", m.area_list.at(1).btn_list.at(1).area,
                                            m.area_list[1].btn_list[0].index,
                                            m.area_list[1].btn_list[1].index);
                               // The at(1) calls above have thrown if either list is short, so the
                               // plain indexes here are in range.
                               EXPECT_EQ(m.area_list[1].btn_list[1].func_name, "g");
                             }),
    Golden<CSTaskTransmitReq>("0100"),
    Golden<CSTransmitSceneReq>("01"),
};

}  // namespace
}  // namespace ostrel::test
