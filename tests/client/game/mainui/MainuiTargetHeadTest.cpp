/*
 * Checks the panel that shows the selected target as a role head, a boss head or nothing. Select
 * chooses the head, OnAttrChange refreshes it while the target stays the same, and global events
 * or the close button clear it. The fixture records the TARGET_HEAD_CHANGE events, so tests check
 * what is announced as well as what is visible. Showing a head also folds the icon grid, which has
 * to be undone without overriding the player's own choice.
 */
#include "client/game/mainui/MainuiTargetHead.h"

#include "client/events/OtherEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/mainui/MainuiBarsFixture.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using Kind = HeadTarget::Kind;

// Level 33 and MP 10/40 are fixed here and the tests compare against them; the default HP of
// 50/100 puts the bar at 50 percent.
HeadTarget RoleTarget(int64_t id, std::string name, double hp = 50, double max_hp = 100) {
  return {.obj_id = id,
          .kind = Kind::Role,
          .name = std::move(name),
          .level = 33,
          .hp = hp,
          .max_hp = max_hp,
          .mp = 10,
          .max_mp = 40,
          .role_id = 7001,
          .prof = 2,
          .sex = 1};
}

// monster_id selects the configuration row with the face and rewards, while id only tells objects
// apart. HP starts at 300/1200, a quarter.
HeadTarget BossTarget(int64_t id, int monster_id, std::string owner = {}) {
  return {.obj_id = id,
          .kind = Kind::Boss,
          .name = "赤月恶魔",
          .level = 60,
          .hp = 300,
          .max_hp = 1200,
          .monster_id = monster_id,
          .ascription = std::move(owner)};
}

class MainuiTargetHeadTest : public test::MainuiBarsFixture {
 protected:
  MainuiTargetHeadTest() {
    binding_ = GlobalEventSystem->Bind(OtherEventType::TARGET_HEAD_CHANGE,
                                       [this](bool shown) { fired.push_back(shown); });
  }
  MainuiTargetHead& head() { return headbar().GetTargetHead(); }

  // Declared before binding_, so it is destroyed after the subscription whose callback writes to
  // it.
  std::vector<bool> fired;
  Subscription binding_;
};

TEST_F(MainuiTargetHeadTest, ARoleShowsItsHeadOnceAndAnythingElseClearsIt) {
  BuildAndOpen();
  head().Select(RoleTarget(11, "{wordcolor;ff0000;假GM}"));
  EXPECT_TRUE(head().IsRoleHeadShown());
  EXPECT_FALSE(head().IsBossHeadShown());
  // Another player's name shows byte for byte: it never goes through markup.
  EXPECT_EQ(head().GetRoleName()->getString(), "{wordcolor;ff0000;假GM}");
  EXPECT_EQ(head().GetRoleLevel()->getString(), "33");
  EXPECT_EQ(head().GetRoleHpText()->getString(), "50/100");
  EXPECT_EQ(head().GetRoleMpText()->getString(), "10/40");
  // The same id again is no new target, so no second event is fired.
  head().Select(RoleTarget(11, "again"));
  EXPECT_THAT(fired, ElementsAre(true));

  // A role without a maximum HP keeps what the previous role showed.
  head().Select(RoleTarget(12, "B", 5, 0));
  EXPECT_EQ(head().GetRoleHpText()->getString(), "50/100");
  EXPECT_EQ(head().GetRoleHpBar()->getPercent(), 50);

  head().Select(HeadTarget{.obj_id = 13, .kind = Kind::Other});  // An NPC or an ordinary monster.
  EXPECT_FALSE(head().IsRoleHeadShown());
  head().Select(std::nullopt);  // Nothing was shown: nothing happens.
  head().Select(HeadTarget{.obj_id = 14, .kind = Kind::Other});
  // The events are true for 11, true for 12, false for 13 and false for 14. A target of
  // Kind::Other announces false even when no head is up, while an empty selection with nothing
  // shown announces nothing.
  EXPECT_THAT(fired, ElementsAre(true, true, false, false));
  EXPECT_EQ(head().GetTargetId(), std::nullopt);
}

TEST_F(MainuiTargetHeadTest, ABossShowsFaceRewardsAndItsChangingOwner) {
  ui.WriteModule("config/server/config/monster/AdvanceMonsterEquipCfg", R"([
      {"id": 3001, "faceId": 4, "awards": {"2": [
          {"id": 1, "bind": 1, "count": 1}, {"id": 2, "bind": 0, "count": 2}, {"id": 3, "bind": 0, "count": 3},
          {"id": 4, "bind": 0, "count": 4}, {"id": 5, "bind": 0, "count": 5}, {"id": 6, "bind": 0, "count": 6},
          {"id": 7, "bind": 0, "count": 7}, {"id": 8, "bind": 0, "count": 8}]}}])");
  // The awards are keyed by profession, so the role needs profession 2 to match the "2" list in
  // the row above.
  role.SetAttr(OBJ_ATTR::ACTOR_PROF, 2);
  BuildAndOpen();
  head().Select(BossTarget(21, 3001, "<b>甲</b>"));
  ASSERT_TRUE(head().IsBossHeadShown());
  EXPECT_EQ(head().GetBossOwner()->getString(), "(<b>甲</b>)");
  EXPECT_EQ(head().GetBossHpText()->getString(), "300/1200");
  EXPECT_EQ(head().GetBossLevel()->getString(), "60");
  EXPECT_TRUE(head().GetBossFace()->getTexturePath().ends_with("boss_4.png"));
  // The row lists eight awards but only the first six are shown; the sixth has count 6.
  ASSERT_EQ(head().GetShownRewards().size(), 6u);
  EXPECT_EQ(head().GetShownRewards()[5].count, 6);

  // The server reports new owners; an empty name empties the text. Another object's report changes nothing.
  HeadTarget now = BossTarget(21, 3001);
  // The new owner comes in the value argument; the ascription inside now is empty and must not be
  // what is shown.
  head().OnAttrChange(now, std::string("ascription"), std::string("乙"));
  EXPECT_EQ(head().GetBossOwner()->getString(), "(乙)");
  head().OnAttrChange(BossTarget(22, 3001), std::string("ascription"), std::string("丙"));
  EXPECT_EQ(head().GetBossOwner()->getString(), "(乙)");
  head().OnAttrChange(now, std::string("ascription"), std::string());
  EXPECT_EQ(head().GetBossOwner()->getString(), "");
  now.hp = 600;
  // Here it is the other way round: the value is empty and the HP is read from the target passed
  // in, 600 of 1200, which puts the bar at 50.
  head().OnAttrChange(now, OBJ_ATTR::CREATURE_HP, std::nullopt);
  EXPECT_EQ(head().GetBossHpText()->getString(), "600/1200");
  EXPECT_EQ(head().GetBossHpBar()->getPercent(), 50);

  // A boss without a row: face 0 and no rewards.
  head().Select(BossTarget(23, 9999));
  EXPECT_TRUE(head().GetBossFace()->getTexturePath().ends_with("boss_0.png"));
  EXPECT_TRUE(head().GetShownRewards().empty());
}

TEST_F(MainuiTargetHeadTest, DeathLeavingASceneChangeAndTheCloseButtonClearTheHead) {
  BuildAndOpen();
  // Each run selects the role afresh and then empties fired, so the single false can only come
  // from act. Selecting the same id works every time because the previous run cleared the target.
  const auto clears = [&](const std::function<void()>& act) {
    head().Select(RoleTarget(31, "A"));
    fired.clear();
    act();
    EXPECT_FALSE(head().IsRoleHeadShown());
    EXPECT_THAT(fired, ElementsAre(false));
  };
  clears([&] { GlobalEventSystem->Fire(ObjectEventType::OBJ_DEAD, int64_t{31}); });
  clears([&] { GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 1, 2); });
  clears([&] { test::Tap(head().GetCloseButton()); });
  head().Select(RoleTarget(31, "A"));
  // The death of an object other than the target leaves the head up.
  GlobalEventSystem->Fire(ObjectEventType::OBJ_DEAD, int64_t{99});
  EXPECT_TRUE(head().IsRoleHeadShown());
}

TEST_F(MainuiTargetHeadTest, AHeadFoldsTheIconGridUnlessThePlayerFoldedItAlready) {
  BuildAndOpen();
  head().Select(BossTarget(41, 1));
  // The arrow turns at once, but the grid is hidden only after a short move, hence the wait.
  // Unfolding below makes the grid visible immediately.
  EXPECT_FALSE(iconbar().IsArrowUp());
  ui.RunFor(0.2);
  EXPECT_FALSE(iconbar().GetGrid()->IsVisible());
  head().Select(std::nullopt);
  EXPECT_TRUE(iconbar().IsArrowUp());
  EXPECT_TRUE(iconbar().GetGrid()->IsVisible());

  // The head may undo only a fold it made itself. Since the player folded the grid first, clearing
  // the head must leave it folded, and the wait at the end would catch a late unfold.
  iconbar().OnClickArrow();  // The player folds it.
  head().Select(BossTarget(41, 1));
  head().Select(std::nullopt);
  EXPECT_FALSE(iconbar().IsArrowUp());
  ui.RunFor(0.2);
  EXPECT_FALSE(iconbar().GetGrid()->IsVisible());
}

}  // namespace
}  // namespace ostrel
