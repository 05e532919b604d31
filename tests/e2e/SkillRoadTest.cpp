/*
 * Runs the client's skill controller against a real server process, with fakes for the role, the
 * settings and combat in place of a whole client. Server controls set up the world, the host's
 * update handler steps the kernel, and the listener turns what comes back into entered, lists and
 * hits, which the tests wait on. Enter has to run first, since it creates the role and brings in
 * the skill list the checks read.
 */
#include <gmock/gmock.h>

#include <optional>

#include "client/config/ConfigManager.h"
#include "client/config/ModuleRegistry.h"
#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/skill/SkillCtrl.h"
#include "client/game/skill/SkillFakes.h"
#include "client/gamenet/GameNet.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "native/FileUtils.h"
#include "support/FakeRole.h"
#include "support/GameControl.h"
#include "support/Kernel.h"
#include "support/ServerLogin.h"
#include "support/TestHost.h"

namespace ostrel::test {
namespace {

// Combat as far as a cast goes: in range already, it sends the request at once.
class SendingCombat : public FakeCast {
 public:
  // An order without a target goes out with target id 0, and its position and direction are sent
  // either way.
  void DoAtkOperate(const AttackOrder& order) override {
    FakeCast::DoAtkOperate(order);
    SkillCtrl::SendPerformSkillReq(order.skill_id, order.target.value_or(0), order.x, order.y, order.dir);
  }
};

// The skills against the real server: the list on entering, a cast at a monster and its cooldown.
class SkillRoadTest : public testing::Test {
 protected:
  // Everything is subscribed here, before Enter connects, so no early message or event can be
  // missed.
  SkillRoadTest() {
    HostAdapter::Instance->setUpdateHandler([this](double dt) { kernel.Step(dt); });
    listener.RegisterProtocol<SCCreateMainRole>(
        [this](const SCCreateMainRole& message) { entered = message; });
    listener.RegisterProtocol<SCAttackOutput>([this](const SCAttackOutput& hit) { hits.push_back(hit); });
    listener.Bind(OtherEventType::INIT_SKILL_LIST, [this] { ++lists; });
    net.SetGameServerInfo("127.0.0.1", server.GamePort());
    files.setSearchPaths({files.getPackageRoot()});
  }

  // Logs in and enters with a new mage, then announces the role as the role controller does.
  void Enter(const char* name) {
    // The role is added to the account that logs in below, and its id from the reply is the one
    // the role login asks for.
    const uint32_t role_id =
        server
            .Control("game/add_role",
                     Json::Object({{"account", "ann"}, {"name", name}, {"prof", 2}}))["role_id"]
            .AsInt();
    // Empty means no answer yet, so the wait ends on either result.
    std::optional<bool> connected;
    listener.Bind(LoginEventType::GAME_SERVER_CONNECTED, [&](bool is_suc) { connected = is_suc; });
    net.AsyncConnectGameServer(60);
    ASSERT_TRUE(ui.RunUntil([&] { return connected.has_value(); }));
    Login("ann").EncodeAndSend();
    CSLoginRoleReq{.role_id = role_id}.EncodeAndSend();
    ASSERT_TRUE(ui.RunUntil([&] { return entered.has_value(); }));
    role.attrs[OBJ_ATTR::ACTOR_PROF] = entered->attr.GetInt(OBJ_ATTR::ACTOR_PROF);
    // Mana is set by hand, not taken from the server's message. Both attributes are in place
    // before the event fires, so its handlers can read them.
    role.attrs[OBJ_ATTR::CREATURE_MP] = 100;
    listener.Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  }

  // Members are built downwards and destroyed upwards: the server is up before anything needs its
  // port, and the controller goes before the fakes and the network.
  ServerProcess server;
  TestHost ui;
  Kernel kernel;
  FileUtils files;
  ModuleRegistry registry;
  ConfigManager configs;  // The packaged skill tables.
  GameNet net;
  FakeRole role;
  FakeSettings settings;
  SendingCombat combat;
  BaseController listener;
  SkillCtrl ctrl;
  std::optional<SCCreateMainRole> entered;
  std::vector<SCAttackOutput> hits;
  int lists = 0;
};

TEST_F(SkillRoadTest, TheListArrivesOnEnteringAndACastHurtsAMonsterAndCoolsDown) {
  Enter("mage");
  ASSERT_TRUE(ui.RunUntil([&] { return lists == 1; }));
  SkillData& data = *SkillData::Instance;
  for (const int skill_id : {7, 8, 9, 10, 11}) EXPECT_NE(data.GetSkill(skill_id), nullptr) << skill_id;
  EXPECT_EQ(settings.bar[0], (SkillBarEntry{2, 7}));  // The attack skills go onto the bar.

  const int64_t deer =
      server
          .Control("game/scene/spawn",
                   Json::Object({{"role", "mage"}, {"dx", 2}, {"dy", 0}, {"hp", 500}}))["obj_id"]
          .AsInt64();
  // Set before the cast, so that the hit can be matched to this monster's id.
  combat.enemy = deer;
  ASSERT_TRUE(data.RealUseSkill(7));
  ASSERT_TRUE(ui.RunUntil([&] { return !hits.empty(); }));
  EXPECT_EQ(hits[0].obj_id, deer);
  EXPECT_GT(hits[0].hurt_value, 0);
  // The server's cooldown has arrived and the skill waits for it.
  ASSERT_TRUE(ui.RunUntil([&] { return data.GetSkill(7)->skill_exp > 0; }));
  // The cooldown is a point in time on the Status.NowTime clock, not a remaining duration.
  EXPECT_GT(data.GetSkillCD(7), Status.NowTime);
  EXPECT_FALSE(data.CanUseSkill(7).first);
}

TEST_F(SkillRoadTest, TheServerSwitchesOffAndForgetsSkills) {
  Enter("sage");
  ASSERT_TRUE(ui.RunUntil([&] { return lists == 1; }));
  SkillData& data = *SkillData::Instance;
  server.Control("game/skill/switch", Json::Object({{"role", "sage"}, {"skill_id", 7}, {"off", true}}));
  // Switching off keeps the skill's entry and marks it, while forgetting removes it, so GetSkill
  // then returns null.
  ASSERT_TRUE(ui.RunUntil([&] { return data.GetSkill(7)->is_disable == 1; }));
  server.Control("game/skill/forget", Json::Object({{"role", "sage"}, {"skill_id", 11}}));
  ASSERT_TRUE(ui.RunUntil([&] { return data.GetSkill(11) == nullptr; }));
  EXPECT_FALSE(std::ranges::count(settings.bar, std::optional(SkillBarEntry{2, 11})));
  const Json left = server.Control("game/skill/list", Json::Object({{"role", "sage"}}));
  // Five skills were learnt, 7 to 11. Only 11 is gone, and the switched-off 7 still counts, which
  // leaves four.
  EXPECT_EQ(left.Size(), 4U);
}

}  // namespace
}  // namespace ostrel::test
