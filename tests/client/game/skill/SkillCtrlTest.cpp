/*
 * Runs SkillCtrl against a fake connected server: the login event and a cast must send their
 * requests, and pushed messages must end up in the skill records. Messages carry cooldowns in
 * milliseconds, while the records hold the moment of their end in seconds, counted from the clock
 * that the fixture sets to 50.
 */
#include "client/game/skill/SkillCtrl.h"

#include <gmock/gmock.h>

#include "SkillFakes.h"
#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "client/systool/FrameClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::SizeIs;

class SkillCtrlTest : public testing::Test {
 protected:
  SkillCtrlTest() {
    Status.NowTime = 50;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
  }
  ~SkillCtrlTest() override { Status.NowTime = 0; }

  // The fixture owns no SkillData of its own and reaches it through the singleton, so this is
  // valid only while ctrl lives.
  SkillData& Data() { return *SkillData::Instance; }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeSettings settings;
  FakeCast cast;
  // Declared last, so that the connection, the role and the fakes stand before the controller is
  // built.
  SkillCtrl ctrl;
};

TEST_F(SkillCtrlTest, EnteringAsksForTheListWhichArrivesWithItsCooldownsAndIsAnnounced) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(server.Take<CSSkillInfoReq>(), SizeIs(1));
  // The profession's five skills are known from the tables at once, before the server has answered
  // with the learned ones.
  EXPECT_THAT(Data().GetAllSkillList(), SizeIs(5));
  int announced = 0;
  // The subscription is kept in a variable so that the listener stays bound while the list
  // arrives.
  Subscription listening = GlobalEventSystem->Bind(OtherEventType::INIT_SKILL_LIST, [&] { ++announced; });
  server.Push(SCSkillListInfoAck{.skill_list = {{.skill_id = 2, .skill_level = 1, .skill_cd = {1500}},
                                                {.skill_id = 3, .skill_level = 1, .skill_cd = {0}},
                                                {.skill_id = 4, .skill_level = 1, .skill_cd = {-20}}}});
  EXPECT_EQ(announced, 1);
  // 50 plus 1500 ms is 51.5. Cooldowns of 0 and -20 leave their skills ready at once.
  EXPECT_DOUBLE_EQ(Data().GetSkill(2)->skill_cd, 51.5);
  EXPECT_FALSE(Data().CanUseSkill(2).first);
  EXPECT_TRUE(Data().CanUseSkill(3).first);
  EXPECT_TRUE(Data().CanUseSkill(4).first);
  EXPECT_EQ(settings.bar[0], (SkillBarEntry{2, 2}));
}

TEST_F(SkillCtrlTest, TheServersSkillMessagesChangeTheRecords) {
  server.Push(SCSkillListInfoAck{.skill_list = {{.skill_id = 2, .skill_level = 1, .book_stuff_id = 9}}});
  server.Push(SCSetSkillCD{.skill_id = 2, .skill_level = 1, .skill_cd = {2000}});
  EXPECT_DOUBLE_EQ(Data().GetSkillCD(2), 52);
  server.Push(SCSetSkillCD{.skill_id = 2, .skill_cd = {300}});  // Shorter: the server's word wins.
  EXPECT_DOUBLE_EQ(Data().GetSkillCD(2), 50.3);
  server.Push(SCSkillExpChange{.skill_id = 2, .skill_exp = 120});
  // The record keeps only whether the skill is off: a switch_off of 3 is stored as 1.
  server.Push(SCSkillSwitch{.skill_id = 2, .switch_off = 3});
  server.Push(SCDelSkillBook{.skill_id = 2});
  // Read this reference only before the next messages, which add and remove records and may leave
  // it dangling.
  const SkillRecord& record = *Data().GetSkill(2);
  EXPECT_EQ(record.skill_exp, 120);
  EXPECT_EQ(record.is_disable, 1);
  EXPECT_EQ(record.book_stuff_id, 0);
  // Skill 3 was not in the list; the level result alone makes its record.
  server.Push(SCUpSkillResult{.skill_id = 3, .skill_level = 2});
  EXPECT_EQ(Data().GetSkill(3)->skill_level, 2);
  server.Push(SCForgetSkill{.skill_id = 2});
  EXPECT_EQ(Data().GetSkill(2), nullptr);
}

TEST_F(SkillCtrlTest, ACastIsSentAndStartsItsCooldowns) {
  server.Push(SCSkillListInfoAck{.skill_list = {{.skill_id = 2, .skill_level = 1}}});
  SkillCtrl::SendPerformSkillReq(2, 77, 5, 6, 2);
  const auto sent = server.Take<CSUseSkillReq>();
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].skill_id, 2);
  EXPECT_EQ(sent[0].obj_id, 77);
  EXPECT_EQ(sent[0].pos_x, 5);
  EXPECT_EQ(sent[0].dir, 2);
  // The cooldown starts with the sending, without waiting for the server's answer: 50 plus 1
  // second.
  EXPECT_DOUBLE_EQ(Data().GetSkillCD(2), 51);
}

}  // namespace
}  // namespace ostrel::test
