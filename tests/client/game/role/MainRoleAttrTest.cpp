// The main role's own attribute messages as the server sends them to its owner, 0/7 and 0/70 alone: they
// reach the main role's figure in the scene as well as the attribute store's observers.

#include <gmock/gmock.h>

#include "client/audio/AudioIds.h"
#include "client/audio/AudioManager.h"
#include "client/core/GameMapHelper.h"
#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/InnerLayerType.h"
#include "client/game/common/ResPath.h"
#include "client/game/map/MapData.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/scene/FakeDownloads.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "support/LoginRig.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int VILLAGE = 1;
constexpr int64_t MAIN_ROLE_ID = 9001;

// Brings a main role into a scene through server messages and records what later messages cause:
// events in heard_, observed slots in changes_, sounds in ui.audio and channel calls in ui.binder.
// The tests push one message at a time and compare these records with the state of the figure and
// of RoleData.
class MainRoleAttrTest : public test::LoginRig {
 protected:
  MainRoleAttrTest() {
    Status.NowTime = 100;  // Sounds play once their interval has passed since the start.
    Connect();
    // The scene comes first, since the role created next is placed in it, at the same 30, 40.
    server.Push(SCChangeScene{.scene_id = VILLAGE, .pos_x = 30, .pos_y = 40});
    SCCreateMainRole creation{.obj_id = MAIN_ROLE_ID, .all_name = "Ann", .nCreateServerId = 3};
    // The tests build on these values: level 30 makes 31 a rise, and 100 hit points make 0 a death
    // and 100 again a revival.
    creation.attr.Set(OBJ_ATTR::CREATURE_LEVEL, 30);
    creation.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    creation.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    creation.attr.Set(OBJ_ATTR::ENTITY_X, 30);
    creation.attr.Set(OBJ_ATTR::ENTITY_Y, 40);
    server.Push(creation);
    // The listeners are attached only after the creation was pushed, so heard_ and changes_ start
    // with what the test itself does.
    events_.push_back(GlobalEventSystem->Bind(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, [this](int level) {
      heard_.push_back(fmt::format("level {}", level));
    }));
    events_.push_back(GlobalEventSystem->Bind(ObjectEventType::MAIN_ROLE_DEAD,
                                              [this](SceneObj&) { heard_.emplace_back("dead"); }));
    events_.push_back(GlobalEventSystem->Bind(ObjectEventType::MAIN_ROLE_REALIVE,
                                              [this](SceneObj&) { heard_.emplace_back("realive"); }));
    observing_ = RoleData::Instance->NotifyAttrChange(
        [this](const RoleAttrChange& change) { changes_.push_back(change.slot); });
    // Drops whatever sounds and channel calls the login and the creation left behind; the tests
    // compare complete lists.
    ui.audio.started_effects.clear();
    ui.binder.calls.clear();
  }
  // Puts back the clock that the constructor moved, so that its value does not carry over into the
  // next test.
  ~MainRoleAttrTest() override { Status.NowTime = 0; }

  // Dereferences without a check, so it may be used only once the creation message has been
  // handled.
  static MainRole& Role() { return *Scene::Instance->GetMainRole(); }
  void Change(int slot, double value) {
    server.Push(SCMainRoleAttrChange{.attr_list = {{.index = static_cast<uint8_t>(slot), .value = value}}});
  }
  // The log ids of the role events reported to the channel service.
  std::vector<int> ChannelReports() {
    // Takes the calls out of the binder, so each use returns just the reports since the last one.
    // Calls of other names are skipped, but they are discarded as well.
    std::vector<int> ids;
    for (const auto& call : std::exchange(ui.binder.calls, {})) {
      if (call.name == "call_sdk_log") ids.push_back(Json::Parse(call.first).value()["logId"].AsInt());
    }
    return ids;
  }
  // The sheet that the level-up layer plays; "" when it plays none.
  static std::string UpLevelSheet() {
    // The cast gives null when the layer is empty or holds another kind of node, and a sprite that
    // no longer plays is treated alike, so "" covers all three.
    const auto sprite = std::dynamic_pointer_cast<AnimateSprite>(
        Role().GetModel().GetLayerNode(GRQ_SCENE_OBJ, InnerLayerType::UpLevel));
    return sprite && sprite->isPlaying() ? sprite->getAnimatePath() : "";
  }

  // These members exist before the constructor's body pushes its first message, so the scene and
  // the controllers are there to handle it. scene_ uses downloads_ and must stay below it.
  AudioManager audio_;
  GameMapHelper maps_{*HandleRenderUnit};
  MapData map_data_;
  test::FakeDownloads downloads_;
  Scene scene_{downloads_.Resources()};
  ItemData items_;
  RoleCtrl role_ctrl_;
  std::vector<std::string> heard_;
  std::vector<int> changes_;
  // Declared after heard_ and changes_ and therefore destroyed before them, so the subscriptions
  // end while the lists their callbacks write to still exist.
  std::vector<Subscription> events_;
  Subscription observing_;
};

TEST_F(MainRoleAttrTest, ALevelRiseShowsOnTheFigureAndIsAnnouncedAndReported) {
  ASSERT_EQ(scene_.GetObjectByObjId(MAIN_ROLE_ID), &Role());
  Change(OBJ_ATTR::CREATURE_LEVEL, 31);
  EXPECT_THAT(heard_, ElementsAre("level 31"));
  EXPECT_THAT(changes_, ElementsAre(OBJ_ATTR::CREATURE_LEVEL));
  EXPECT_THAT(ui.audio.started_effects, ElementsAre(ResPath::GetAudioEffectResPath(AudioEffect::UpLevel)));
  EXPECT_EQ(UpLevelSheet(), ResPath::GetEffectUiAnimPath(ResPath::UpLevel).path);
  EXPECT_THAT(ChannelReports(), ElementsAre(static_cast<int>(sdkLog::LevelUp)));

  // The level again, as a level-up message: announced and reported, but no rise and no change to observe.
  ui.audio.started_effects.clear();
  // Empties the layer by hand, so that an animation found there later can only come from a later
  // message.
  Role().GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, InnerLayerType::UpLevel, "", "");
  server.Push(SCMainRoleLevelUp{.level = 31});
  EXPECT_THAT(heard_, ElementsAre("level 31", "level 31"));
  EXPECT_THAT(changes_, SizeIs(1));
  EXPECT_THAT(ui.audio.started_effects, IsEmpty());
  EXPECT_EQ(UpLevelSheet(), "");
  // One report and not two, because the earlier call of ChannelReports() already took the first
  // away.
  EXPECT_THAT(ChannelReports(), ElementsAre(static_cast<int>(sdkLog::LevelUp)));
  // 32 is above the stored 31, so the same kind of message now starts the animation and also
  // updates the stored level.
  server.Push(SCMainRoleLevelUp{.level = 32});
  EXPECT_THAT(heard_, ElementsAre("level 31", "level 31", "level 32"));
  EXPECT_EQ(UpLevelSheet(), ResPath::GetEffectUiAnimPath(ResPath::UpLevel).path);
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL), 32);
}

TEST_F(MainRoleAttrTest, LooksAndTheVipGradeReachTheFigure) {
  Change(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, 7);
  Change(OBJ_ATTR::ENTITY_MODEL_ID, 3);
  // Two numbers share this value: 5 in the upper 16 bits and 2 in the lower ones, together 327682.
  // GetDouliResId() gives the upper one.
  Change(OBJ_ATTR::ACTOR_FOOT_APPEARANCE, (5 << 16) | 2);
  EXPECT_EQ(Role().GetWuQiResId(), 7);
  EXPECT_EQ(Role().GetRoleResId(), 3);
  EXPECT_EQ(Role().GetDouliResId(), 5);
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE), 7);
  // Checked before the VIP change, whose own report would otherwise be mixed in.
  EXPECT_THAT(ChannelReports(), IsEmpty());
  Change(OBJ_ATTR::ACTOR_VIP_GRADE, 3);
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE), 3);
  EXPECT_THAT(ChannelReports(), ElementsAre(static_cast<int>(sdkLog::VipLevelUp)));
  EXPECT_THAT(changes_, ElementsAre(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, OBJ_ATTR::ENTITY_MODEL_ID,
                                    OBJ_ATTR::ACTOR_FOOT_APPEARANCE, OBJ_ATTR::ACTOR_VIP_GRADE));
}

TEST_F(MainRoleAttrTest, TheRoleDiesAndRevivesByItsOwnHitPoints) {
  // One frame runs before the state is first checked. The death and the revival below need no
  // further frame: they take effect while the message is handled.
  ui.Step();
  ASSERT_FALSE(Role().IsDead());
  Change(OBJ_ATTR::CREATURE_HP, 0);
  EXPECT_TRUE(Role().IsDead());
  EXPECT_TRUE(Role().IsRealDead());
  Change(OBJ_ATTR::CREATURE_HP, 100);
  EXPECT_FALSE(Role().IsDead());
  EXPECT_THAT(heard_, ElementsAre("dead", "realive"));
  EXPECT_THAT(changes_, ElementsAre(OBJ_ATTR::CREATURE_HP, OBJ_ATTR::CREATURE_HP));
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP), 100);
}

}  // namespace
}  // namespace ostrel
