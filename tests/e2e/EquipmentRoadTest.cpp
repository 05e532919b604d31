/*
 * Runs the equipment controller, with a fake role, bag, worn items and window around it, over a
 * network connection to a server process. Each test enters with a new role, hands out items or
 * fixes an outcome through server.Control, sends a request and runs the host until the answer
 * shows. Answers are read from EquipmentData, from the refreshes the fake window records, or from
 * the messages and events the fixture collects. The role must be entered as "smith", because Give
 * and the control calls use that name.
 */
#include <gmock/gmock.h>

#include <optional>

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/gamenet/GameNet.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/FakeEquipment.h"
#include "support/FakeRole.h"
#include "support/GameControl.h"
#include "support/Kernel.h"
#include "support/ServerLogin.h"
#include "support/TestHost.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// The equipment controller against the real server: levels at the entry, strengthening, washing and moving
// wash lines.
class EquipmentRoadTest : public testing::Test {
 protected:
  EquipmentRoadTest() {
    // Ties the kernel to the host's updates, so the waits through ui.RunUntil step it as well.
    HostAdapter::Instance->setUpdateHandler([this](double dt) { kernel.Step(dt); });
    Keep(entered);
    listener.RegisterProtocol<SCOneItemInfoChange>(
        [this](const SCOneItemInfoChange& change) { changed.push_back(change.equip); });
    net.SetGameServerInfo("127.0.0.1", server.GamePort());
    ctrl.Bind(OtherEventType::STRENGTH_INFO_CHANGE,
              [this](std::optional<int> slot) { heard.push_back(slot); });
  }

  // Keeps just the latest message of type M. The handler holds a reference, so `last` must live
  // for as long as messages can still be dispatched.
  template <class M>
  void Keep(std::optional<M>& last) {
    listener.RegisterProtocol<M>([&last](const M& message) { last = message; });
  }

  // Takes the value out and leaves the slot empty, so the same slot can be awaited again. A
  // timeout records a failure and returns a default T, which for the connection result is false.
  template <class T>
  T Await(std::optional<T>& slot) {
    EXPECT_TRUE(ui.RunUntil([&] { return slot.has_value(); }));
    return std::exchange(slot, std::nullopt).value_or(T{});
  }

  // Logs in and enters with a new role.
  void Enter(const char* name) {
    const uint32_t role_id =
        server.Control("game/add_role", Json::Object({{"account", "ann"}, {"name", name}}))["role_id"]
            .AsInt();
    // Empty means no answer yet, while false means a refused connection. The handler is bound
    // before the connect starts, so the event cannot be missed.
    std::optional<bool> connected;
    listener.Bind(LoginEventType::GAME_SERVER_CONNECTED, [&](bool is_suc) { connected = is_suc; });
    net.AsyncConnectGameServer(60);
    ASSERT_TRUE(Await(connected));
    Login("ann").EncodeAndSend();
    // Sent right behind the login without waiting for an answer in between; the main role's
    // message is the one that is awaited.
    CSLoginRoleReq{.role_id = role_id}.EncodeAndSend();
    Await(entered);
  }

  // `smith` holds the piece's wash lines in order, already packed. The answer's "series"
  // identifies the given item in later requests.
  Json Give(int item_id, int count, std::vector<int> smith = {}) {
    Json lines = Json::Array();
    for (const int line : smith) lines.Push(line);
    return server.Control(
        "game/equip/give",
        Json::Object({{"role", "smith"}, {"item_id", item_id}, {"count", count}, {"smith", lines}}));
  }

  // The next refresh of a page with that key.
  bool AwaitFlush(int page, std::string_view key) {
    // Forgets earlier refreshes, so a previous failure with the same key cannot satisfy this wait.
    // Call it straight after the send, without running the host in between, or the answer itself
    // could be cleared.
    window.flushes.clear();
    return ui.RunUntil(
        [&] { return std::ranges::count(window.flushes, std::pair(page, std::string(key))) > 0; });
  }

  bool AwaitLevel(int slot, int level) {
    return ui.RunUntil([&] { return EquipmentData::Instance->GetOneStrengthLvByEquipIndex(slot) == level; });
  }

  // Declared first, so it is constructed before the constructor asks for its port and is destroyed
  // after the client members below.
  ServerProcess server;
  TestHost ui;
  Kernel kernel;
  GameNet net;
  FakeRole role;
  FakeBag bag;
  FakeWorn worn;
  FakeEquipmentWindow window;
  BaseController listener;  // Of what the equipment controller does not handle itself.
  EquipmentCtrl ctrl;
  std::vector<std::optional<int>> heard;
  std::optional<SCCreateMainRole> entered;
  std::vector<ItemRecord> changed;  // Every item change, in order.
};

TEST_F(EquipmentRoadTest, LevelsArriveAtTheEntryAndAStrengthenRaisesOne) {
  Enter("smith");
  // A new role has no levels, so the list stays empty and only the event tells that the answer has
  // arrived.
  ASSERT_TRUE(ui.RunUntil([&] { return !heard.empty(); }));
  EXPECT_TRUE(EquipmentData::Instance->GetStrengthList().empty());

  test::SetAttrs(server, "smith", {{OBJ_ATTR::ACTOR_BIND_COIN, 100000}});
  Give(1073, 5);
  EquipmentCtrl::SendEquipStrengthen(EQUIP_POS_STRENG_OP::STRENG, 0, 0);
  ASSERT_TRUE(AwaitLevel(0, 1));
  EXPECT_EQ(heard.back(), 0);  // What the worn-equipment store hears.

  // A scripted failure, a slot that does not exist and a lack of stones all end in the same
  // refresh key, so one helper covers the three.
  const auto fails = [&](uint8_t slot) {
    EquipmentCtrl::SendEquipStrengthen(EQUIP_POS_STRENG_OP::STRENG, slot, 0);
    return AwaitFlush(TabIndex::equipment_qianghua, EquipmentCtrl::STRENGTHEN_FAIL);
  };
  // The scripted result is used up by the failures below: the strengthen after them succeeds
  // again.
  ScriptResult<CSEquipStrengthen>(server, 0);
  EXPECT_TRUE(fails(0));
  EXPECT_TRUE(fails(4));  // The decoration has no slot.
  EquipmentCtrl::SendEquipStrengthen(EQUIP_POS_STRENG_OP::STRENG, 0, 0);
  ASSERT_TRUE(AwaitLevel(0, 2));
  EXPECT_TRUE(fails(0));  // Three more are needed; two are left.
  EXPECT_EQ(EquipmentData::Instance->GetOneStrengthLvByEquipIndex(0), 2);

  // Empties the client's copy first, so that level 2 can only come back through the server's
  // answer to GET_INFO.
  EquipmentData::Instance->SetStrengthList({});
  EquipmentCtrl::SendEquipStrengthen(EQUIP_POS_STRENG_OP::GET_INFO, 0, 0);
  EXPECT_TRUE(AwaitLevel(0, 2));
}

TEST_F(EquipmentRoadTest, WashesAreKeptOrDiscardedAndATransferMovesTheLines) {
  Enter("smith");
  const Identity piece{static_cast<uint64_t>(Give(231, 1)["series"].AsInt64())};
  Give(1080, 2);
  // Fixes what the wash rolls, so the exact lines can be compared afterwards.
  server.Control("game/equip/wash_values", Json::Object({{"values", Json::Array({0x10005, 0x2000B})}}));
  EquipmentCtrl::sendEquipAppraisal(1, 0, 0, piece);
  ASSERT_TRUE(ui.RunUntil([&] { return EquipmentData::Instance->HasTempAppraisalAttrVal(); }));
  EXPECT_THAT(EquipmentData::Instance->GetTempAppraisalAttrVal(), ElementsAre(0x10005, 0x2000B));
  // Operation 2 writes the waiting lines onto the piece, and the changed item comes back as the
  // first entry of `changed`.
  ctrl.sendEquipAppraisalAttrReplace(piece, 2);
  ASSERT_TRUE(ui.RunUntil([&] { return changed.size() == 1; }));
  const ItemRecord washed = changed[0];
  EXPECT_EQ(washed.smith_1, 0x10005);
  EXPECT_EQ(washed.smith_2, 0x2000B);
  EXPECT_EQ(washed.smith_3, 0);

  EquipmentCtrl::sendEquipAppraisal(1, 0, 0, piece);
  ASSERT_TRUE(ui.RunUntil([&] { return EquipmentData::Instance->HasTempAppraisalAttrVal(); }));
  // Operation 1 discards the lines. The client drops them during the call, which is why the next
  // check needs no wait.
  ctrl.sendEquipAppraisalAttrReplace(piece, 1);
  EXPECT_FALSE(EquipmentData::Instance->HasTempAppraisalAttrVal());

  // The target starts with a fourth line alone, to show that the transfer fills its first line
  // without wiping that one.
  const Identity target{static_cast<uint64_t>(Give(231, 1, {0, 0, 0, 0x3001B})["series"].AsInt64())};
  Give(1082, 1);
  ctrl.SetWashChangeEquip({.series = piece, .item_id = 231});
  ctrl.SetWashChangeEquip({.series = target, .item_id = 231});
  EquipmentCtrl::sendEquipAppraisalAttrShift(target, piece, 0);
  ASSERT_TRUE(ui.RunUntil([&] { return !EquipmentData::Instance->GetWashChangeEquip(); }));
  // One change came from the kept wash and two come from the transfer, target before source; the
  // discarded wash added none.
  ASSERT_TRUE(ui.RunUntil([&] { return changed.size() == 3; }));
  EXPECT_EQ(changed[1].series, target);
  EXPECT_EQ(changed[1].smith_1, 0x10005);
  EXPECT_EQ(changed[1].smith_4, 0x3001B);  // The source has no fourth line: the target keeps its own.
  EXPECT_EQ(changed[2].series, piece);
  EXPECT_EQ(changed[2].smith_1, 0);
  const Json items = server.Control("game/equip/items", Json::Object({{"role", "smith"}}));
  EXPECT_THAT(items.Dump(), testing::Not(testing::HasSubstr("1082")));  // The transfer stone was paid.
}

TEST_F(EquipmentRoadTest, ACompositionChangesTheBag) {
  Enter("smith");
  Give(1073, 20);
  // Two pieces of 1074 cost ten of 1073 each, so the stack of 20 is used up completely.
  EquipmentCtrl::sendMaterialCount(1, 1, 2);
  ASSERT_TRUE(AwaitFlush(TabIndex::equipment_compose, EquipmentWindow::ALL));
  // The bag holds the new role's starting items beside them.
  const Json items = server.Control("game/equip/items", Json::Object({{"role", "smith"}}));
  EXPECT_THAT(items.Dump(), testing::HasSubstr(R"({"item_id":1074,"num":2})"));
  EXPECT_THAT(items.Dump(), testing::Not(testing::HasSubstr("1073")));
}

TEST_F(EquipmentRoadTest, ACompositionWithNoRoomForItsAwardTakesNothing) {
  constexpr int BAG_CELLS = 60, STARTING_ITEMS = 5;  // Of the world file's new role.
  Enter("smith");
  // The 25 stones share one cell. With the 5 starting items and the 54 swords of the loop, which
  // runs from 6 to 59, all 60 cells are taken.
  Give(1073, 25);
  // Swords, which do not stack, take the other cells.
  for (int cell = STARTING_ITEMS + 1; cell < BAG_CELLS; ++cell) Give(1001, 1);
  std::optional<SCComposeResult> composed;
  std::optional<SCHeartBeatAck> heartbeat;
  Keep(composed);
  Keep(heartbeat);
  EquipmentCtrl::sendMaterialCount(1, 1, 2);  // Would take 20 and leave 5, so no cell comes free.
  // A refused composition sends no result, and a missing message cannot be awaited. The heartbeat
  // is sent behind it, so once its answer is in, a composition result would have arrived too.
  CSHeartBeatReq{}.EncodeAndSend();
  Await(heartbeat);  // Answered after the composition.
  EXPECT_FALSE(composed);
  const Json items = server.Control("game/equip/items", Json::Object({{"role", "smith"}}));
  EXPECT_THAT(items.Dump(), testing::HasSubstr(R"({"item_id":1073,"num":25})"));
  EXPECT_THAT(items.Dump(), testing::Not(testing::HasSubstr("1074")));
}

}  // namespace
}  // namespace ostrel::test
