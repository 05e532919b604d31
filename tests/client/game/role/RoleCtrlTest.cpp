/*
 * Feeds server messages to the role controller and checks what reaches the role record, the worn
 * equipment, the global events, the alert windows and the requests sent back. The fixture connects
 * a fake server, registers two item types and records events and attribute changes as they fire.
 * Tests push a message, step the interface when a window has to appear, tap its buttons by text or
 * name, and then read the recorded effects. The last tests cover the table of announced gains and
 * the avatar keys of the main role.
 */
#include "client/game/role/RoleCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/bag/ItemEnums.h"
#include "client/game/login/LoginCache.h"
#include "client/ports/TaskPort.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Records what the NPC is asked.
class FakeTask : public TaskPort {
 public:
  // A fixed id, so each recorded talk can be checked to carry the NPC the port named.
  int64_t GetNpcObjId() const override { return 42; }
  void SendNpcTalkReq(int64_t npc_obj_id, const std::string& func_name) override {
    talks.emplace_back(npc_obj_id, func_name);
  }

  std::vector<std::pair<int64_t, std::string>> talks;

 private:
  // The controller is never handed this object; the binding is what lets it reach the fake through
  // the port.
  Binding binding_{*this};
};

// The hand tells paired slots apart: a ring with hand 0 lands in Ring and one with hand 1 in
// RingR.
ItemRecord Piece(uint64_t series, uint16_t item_id, int8_t hand = 0) {
  return ItemRecord{.series = {series}, .item_id = item_id, .num = 1, .hand_pos = hand};
}

class RoleCtrlTest : public test::LoginRig {
 protected:
  RoleCtrlTest() {
    Connect();
    // Equipment messages carry an item id but no type, so ids 11 and 17 are configured here as a
    // weapon and a ring before any piece arrives.
    items_.AddItemConfig({{.item_id = 11, .type = itWeapon}, {.item_id = 17, .type = itRing}});
    // Both handlers append to one string, which makes the order of the two events visible as well
    // as their number.
    events_.push_back(
        GlobalEventSystem->Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { fired_ += "recv;"; }));
    events_.push_back(
        GlobalEventSystem->Bind(LoginEventType::ENTER_GAME_SERVER_SUCC, [this] { fired_ += "enter;"; }));
    observing_ = RoleData::Instance->NotifyAttrChange(
        [this](const RoleAttrChange& change) { changes_.push_back(change); });
  }

  // A return to the role selection shows up as a restart request left with the host adapter, which
  // the tests can read without restarting anything.
  static bool IsRestarting() { return HostAdapter::Instance->getRequest() == HostAdapter::Request::RESTART; }

  // Builds a creation message whose name field packs several names, separated by backslashes, and
  // whose attributes hold level 30 and position 12, 34.
  static SCCreateMainRole Creation(std::string all_name) {
    SCCreateMainRole message{.obj_id = 9001, .all_name = std::move(all_name), .nCreateServerId = 3};
    message.attr.Set(OBJ_ATTR::CREATURE_LEVEL, 30);
    message.attr.Set(OBJ_ATTR::ENTITY_X, 12);
    message.attr.Set(OBJ_ATTR::ENTITY_Y, 34);
    return message;
  }

  ItemData items_;
  RoleCtrl role_ctrl_;
  std::string fired_;
  std::vector<Subscription> events_;
  std::vector<RoleAttrChange> changes_;
  // Subscriptions are declared after the string and the vector their callbacks write to, so they
  // are destroyed first and no callback can outlive its target.
  Subscription observing_;
};

TEST_F(RoleCtrlTest, TheCreationFillsTheRecordQuietlyAnnouncesItOnceAndAsksForTheEquipment) {
  // Unescaped, the parts are Ann, an empty one, Guild, x, y and Bob. Counting from 0, the role's
  // name is part 0, the guild part 2 and the partner part 5.
  server.Push(Creation("Ann\\\\Guild\\x\\y\\Bob"));
  const MainRoleVo& role = RoleData::Instance->role_vo;
  EXPECT_EQ(role.name, "Ann");
  EXPECT_EQ(role.guild_name, "Guild");
  EXPECT_EQ(role.partner_name, "Bob");
  EXPECT_EQ(role.obj_id, 9001);
  EXPECT_EQ(role.pos_x, 12);
  EXPECT_EQ(role.pos_y, 34);
  EXPECT_EQ(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL), 30);
  EXPECT_EQ(RolePort::Get().GetRoleName(), "Ann");
  // The creation writes level and position, yet observers hear nothing: the first filling of the
  // record is not a change.
  EXPECT_THAT(changes_, IsEmpty());
  EXPECT_EQ(fired_, "recv;enter;");
  EXPECT_THAT(server.Take<CSGetOwnEquipInfo>(), SizeIs(1));

  // A name without separators has no guild or partner part, and the values of the previous
  // creation have to be cleared rather than kept.
  server.Push(Creation("Solo"));
  EXPECT_EQ(role.name, "Solo");
  EXPECT_EQ(role.guild_name, "");
  EXPECT_EQ(role.partner_name, "");
}

TEST_F(RoleCtrlTest, AttributeMessagesTellTheObserversOfRealChangesOnly) {
  server.Push(Creation("Ann"));
  // Gold goes from 0 to 500 and is reported; the level is already 30, so its entry in the same
  // message stays silent.
  server.Push(
      SCMainRoleAttrChange{.attr_list = {{OBJ_ATTR::ACTOR_GOLD, 500}, {OBJ_ATTR::CREATURE_LEVEL, 30}}});
  ASSERT_THAT(changes_, SizeIs(1));
  EXPECT_EQ(changes_[0].slot, OBJ_ATTR::ACTOR_GOLD);
  EXPECT_EQ(changes_[0].value, 500);
  EXPECT_EQ(changes_[0].old_value, 0);

  // The level-up message follows the same rule: 30 over 30 says nothing, 31 is reported with 30 as
  // the old value.
  server.Push(SCMainRoleLevelUp{.level = 30});
  EXPECT_THAT(changes_, SizeIs(1));
  server.Push(SCMainRoleLevelUp{.level = 31});
  ASSERT_THAT(changes_, SizeIs(2));
  EXPECT_EQ(changes_[1].old_value, 30);
  EXPECT_EQ(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL), 31);

  server.Push(SCMainRoleAttrChange{.attr_list = {{255, 1}}});  // No such slot: logged and dropped.
  EXPECT_THAT(changes_, SizeIs(2));
}

TEST_F(RoleCtrlTest, EquipmentMessagesFeedTheWornEquipment) {
  std::vector<EquipChange> heard;
  Subscription listening = EquipData::Instance->NotifyDataChangeCallBack(
      [&](const EquipChange& change) { heard.push_back(change); }, &heard);
  // The full list is announced as one default change, not piece by piece, whereas the single piece
  // after it is reported with its slot and reason.
  server.Push(SCEquipList{.equip_list = {Piece(1, 11), Piece(2, 17, 0)}});
  server.Push(SCOneEquip{.equip = Piece(3, 17, 1)});
  EXPECT_EQ(EquipData::Instance->GetDataCount(), 3);
  EXPECT_TRUE(EquipData::Instance->GetEquip(EquipIndex::Weapon)->frombody);

  // Taking off and deleting are different messages but both name the piece by its series and are
  // reported as REMOVED.
  server.Push(SCTakeOffOneEquip{.series = {2}});
  server.Push(SCDelOneEquip{.series = {3}});
  server.Push(SCDelOneEquip{.series = {99}});  // Not worn.
  // Three pieces less two leave the weapon; the unknown series 99 removes nothing and does not
  // appear among the changes below.
  EXPECT_EQ(EquipData::Instance->GetDataCount(), 1);
  const auto removed = [](int slot) {
    return EquipChange{.is_all = false, .item_id = 17, .slot = slot, .reason = EquipChangeReason::REMOVED};
  };
  EXPECT_THAT(heard, ElementsAre(EquipChange{},
                                 EquipChange{.is_all = false,
                                             .item_id = 17,
                                             .slot = EquipIndex::RingR,
                                             .reason = EquipChangeReason::ADDED},
                                 removed(EquipIndex::Ring), removed(EquipIndex::RingR)));
}

// The senders are static and need no window. Distinct values in the fields show that the series
// and the seat are not mixed up.
TEST_F(RoleCtrlTest, SendersCarryTheirFields) {
  RoleCtrl::SendFitOutEquip({5}, 1);
  RoleCtrl::SendTakeOffEquip({6});
  RoleCtrl::SendShenqiShowState(1, 0);
  const auto fit = server.Take<CSFitOutEquip>();
  ASSERT_THAT(fit, SizeIs(1));
  EXPECT_EQ(fit[0].series, Identity{5});
  EXPECT_EQ(fit[0].seat, 1);
  EXPECT_EQ(server.Take<CSTakeOffEquip>().at(0).series, Identity{6});
  EXPECT_EQ(server.Take<CSSetShowFashionReq>().at(0).show_wuqi, 1);
}

TEST_F(RoleCtrlTest, ARechargeAlertWithoutContentShowsTheStandardText) {
  // No content is set, so the button and the message have to come from the language table. The
  // step lets the window appear before it is searched.
  server.Push(SCServerOpenAlert{.type = SERVER_ALERT_TYPE::RECHARGE_GOLD});
  ui.Step();
  EXPECT_TRUE(test::ShowsText(Language::Text("Common", "BtnRechargeText")));
  EXPECT_NE(test::FindByText(Language::Text("Common", "RechargeAlertText")), nullptr);
}

// The button's function name is sent bare when the alert has no checkbox. With one, its state is
// appended: Enter,0 when unticked and Enter,1 when ticked.
TEST_F(RoleCtrlTest, ANoticeButtonCallsItsNpcFunctionWithTheStateOfTheBox) {
  FakeTask task;
  server.Push(SCServerOpenAlert{.type = SERVER_ALERT_TYPE::COMMON_DESC, .content = "Go?{btn;0;Yes;Enter;}"});
  ui.Step();
  test::Tap(test::FindByText("Yes"));
  server.Push(SCServerOpenAlert{.type = SERVER_ALERT_TYPE::COMMON_DESC,
                                .content = "Go?{btn;0;Yes;Enter;}{checkbox;0;Never}"});
  ui.Step();
  test::Tap(test::FindByText("Yes"));
  server.Push(SCServerOpenAlert{.type = SERVER_ALERT_TYPE::COMMON_DESC,
                                .content = "Go?{btn;0;Yes;Enter;}{checkbox;0;Never}"});
  ui.Step();
  test::Tap(test::FindByName("btn_nohint_checkbox"));
  test::Tap(test::FindByText("Yes"));
  EXPECT_THAT(task.talks, ElementsAre(std::pair<int64_t, std::string>{42, "Enter"},
                                      std::pair<int64_t, std::string>{42, "Enter,0"},
                                      std::pair<int64_t, std::string>{42, "Enter,1"}));
}

// A tick belongs to the alert it was made under. The next alert must still open, and its own box
// starts unticked, hence Again,0 at the end.
TEST_F(RoleCtrlTest, ABoxTickedUnderOneAlertNeverSilencesTheNext) {
  FakeTask task;
  server.Push(SCServerOpenAlert{.type = SERVER_ALERT_TYPE::COMMON_DESC,
                                .content = "Go?{btn;0;Yes;Enter;}{checkbox;0;Never}"});
  ui.Step();
  test::Tap(test::FindByName("btn_nohint_checkbox"));
  test::Tap(test::FindByText("Yes"));
  server.Push(SCServerOpenAlert{.type = SERVER_ALERT_TYPE::COMMON_DESC,
                                .content = "Again?{btn;0;Sure;Again;}{checkbox;0;Never}"});
  ui.Step();
  ASSERT_TRUE(test::ShowsText("Sure"));
  // Opening the second alert has sent nothing by itself; the one talk recorded is from the first
  // button.
  EXPECT_THAT(task.talks, ElementsAre(std::pair<int64_t, std::string>{42, "Enter,1"}));
  test::Tap(test::FindByText("Sure"));
  EXPECT_THAT(task.talks, ElementsAre(std::pair<int64_t, std::string>{42, "Enter,1"},
                                      std::pair<int64_t, std::string>{42, "Again,0"}));
  // An alert of another type must not be held back by the earlier tick either.
  server.Push(SCServerOpenAlert{.type = SERVER_ALERT_TYPE::RECHARGE_GOLD});
  ui.Step();
  EXPECT_TRUE(test::ShowsText(Language::Text("Common", "BtnRechargeText")));
}

TEST_F(RoleCtrlTest, TheServerSendsThePlayerBackToTheRolesAtOnceOrOnceConfirmed) {
  // Type 2 causes no restart, type 0 asks first and restarts on confirmation, and type 1, tested
  // next, restarts at once.
  server.Push(SCReturnLoginTips{.op_type = 2});
  EXPECT_FALSE(IsRestarting());
  server.Push(SCReturnLoginTips{.op_type = 0});
  ui.Step();
  EXPECT_TRUE(test::ShowsText(Language::Text("Common", "ReturnLoginStr")));
  EXPECT_FALSE(IsRestarting());
  test::Tap(test::FindByText(Language::Text("Common", "Confirm")));
  EXPECT_TRUE(IsRestarting());
  // The mark is checked together with the restart, since confirming has to leave both behind.
  EXPECT_TRUE(LoginCache::IsMarked(LoginCache::IS_RESELECTROLE));
}

TEST_F(RoleCtrlTest, AnImmediateReturnAsksNothing) {
  server.Push(SCReturnLoginTips{.op_type = 1});
  // Checked without stepping the interface: the request is made while the message is handled.
  EXPECT_TRUE(IsRestarting());
  EXPECT_FALSE(test::ShowsText(Language::Text("Common", "ReturnLoginStr")));
}

TEST(RoleCtrlGainsTest, OnlyAnnouncedSlotsAreAnnouncedChangedOrNot) {
  // Gold is not an announced slot, so a message holding nothing else gives no table at all, rather
  // than an empty one.
  EXPECT_EQ(RoleCtrl::AnnouncedGains({{.index = OBJ_ATTR::ACTOR_GOLD, .value = 5}}), std::nullopt);
  const std::optional<AttrChangeTable> gains =
      RoleCtrl::AnnouncedGains({{.index = 13, .value = 40, .oldValue = 40}, {.index = 2, .value = 1}});
  ASSERT_TRUE(gains);
  // The table has a key for announced slots the message did not mention, such as 141, with no
  // value behind it. Slot 13 is filled although it stays at 40, and slot 2 has no key despite
  // being sent.
  EXPECT_EQ(gains->size(), 15U);
  ASSERT_TRUE(gains->at(13));
  EXPECT_EQ(gains->at(13)->value, 40);
  EXPECT_EQ(gains->at(13)->oldValue, 40);
  EXPECT_EQ(gains->at(141), std::nullopt);
  EXPECT_FALSE(gains->contains(2));
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// The keys of every role in sight come in one list; the main role's head takes its own entry's keys, wherever
// it stands in the list, and never another role's.
TEST_F(RoleCtrlTest, TheMainRolesHeadKeysAreItsOwnAmongOthersInSight) {
  // The id has to be in the record before the message, as it is what the entries are matched
  // against.
  RoleData::Instance->SetAttr("role_id", VoValue(int64_t{501}));
  server.Push(
      SCRoleAvatarKeys{.avatar_list = {{.role_id = 777, .avatar_key_big = 1, .avatar_key_small = 2},
                                       {.role_id = 501, .avatar_key_big = 30, .avatar_key_small = 40},
                                       {.role_id = 778, .avatar_key_big = 5, .avatar_key_small = 6}}});
  EXPECT_EQ(RoleData::Instance->GetAttr("avatar_key_big").value_or(VoValue()), VoValue(int64_t{30}));
  EXPECT_EQ(RoleData::Instance->GetAttr("avatar_key_small").value_or(VoValue()), VoValue(int64_t{40}));
  // A list without the role's own entry leaves the earlier keys in place instead of clearing them
  // or taking those of 777.
  server.Push(
      SCRoleAvatarKeys{.avatar_list = {{.role_id = 777, .avatar_key_big = 9, .avatar_key_small = 9}}});
  EXPECT_EQ(RoleData::Instance->GetAttr("avatar_key_big").value_or(VoValue()), VoValue(int64_t{30}));
}

}  // namespace
}  // namespace ostrel
