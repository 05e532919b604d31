/*
 * Runs SceneText's three kinds of effect in simulated time: sliding banners, the panel whose
 * digits roll up to a new combat power, and the attribute popups. The checks find the effects
 * under the interface root and read them by the names of their pictures. RollFrom steps the clock
 * until the gain appears, and the timing checks rest on that clock. The SceneText sits in an
 * optional after the TestUi, so one test can destroy it while the interface goes on running.
 */
#include "client/gameui/board/SceneText.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "client/systool/FrameClock.h"
#include "engine/Sprite.h"
#include "support/Pictures.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// The panel's children are looked up by these tags, so they have to match the ones SceneText gives
// its digits and its gain.
constexpr int DIGITS_TAG = 998;
constexpr int GAIN_TAG = 996;

class SceneTextTest : public testing::Test {
 protected:
  const Node& UiRoot() const { return *HandleRenderUnit->GetUiRoot(); }

  // The banners under the interface root, by their pictures' names.
  std::vector<std::string> Banners() const {
    std::vector<std::string> names;
    for (const NodePtr& child : UiRoot().getChildren()) {
      const auto sprite = std::dynamic_pointer_cast<Sprite>(child);
      // Other children of the root, and sprites that have no frame, are not banners.
      if (!sprite || !sprite->getSpriteFrame()) continue;
      const std::string& path = sprite->getImage().path();
      // Cuts out what lies between the last slash and the last dot. For "res/enter_safe.png" these
      // are at 3 and 14, which leaves 14 - 3 - 1 = 10 characters.
      names.push_back(path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1));
    }
    return names;
  }

  // Returns a reference to the live member, which becomes null when the panel goes. A test that
  // needs the node afterwards must copy the pointer first.
  const NodePtr& Panel() const { return scene_text->CapabilityEffect.capability_node; }

  // The number that the panel's rolling digits read, from their pictures "num_<digit>".
  std::string PanelDigits() const {
    std::string number;
    // No panel or no digits reads as an empty string, so this can be called at any moment of the
    // effect.
    if (!Panel() || !Panel()->getChildByTag(DIGITS_TAG)) return number;
    for (const std::string& name : test::VisiblePictures(*Panel()->getChildByTag(DIGITS_TAG))) {
      number += name.substr(name.size() - 1);
    }
    return number;
  }

  // Starts a rise and records what the digits read after each change, up to the gain's appearance.
  struct Roll {
    std::vector<std::string> readings;
    double seconds_to_gain = 0;
  };
  Roll RollFrom(double old_value, double new_value) {
    // Sets the starting value directly, because the roll begins from the stored power and not from
    // an argument.
    scene_text->CapabilityEffect.old_role_capability = old_value;
    scene_text->PlayCapabilityChangeEffect(new_value);
    Roll roll;
    const double start = NOW_TIME;
    // The first reading goes into "last" before the loop, so the starting number is not recorded.
    // If no panel appeared, the loop does not run and the readings stay empty.
    for (std::string last = PanelDigits(); Panel() && !Panel()->getChildByTag(GAIN_TAG);) {
      ui.Step();
      if (const std::string now = PanelDigits(); now != last) roll.readings.push_back(last = now);
      // Gives up after 5 on the clock, so a gain that never comes fails the test instead of
      // hanging it.
      if (NOW_TIME - start > 5) break;
    }
    roll.seconds_to_gain = NOW_TIME - start;
    return roll;
  }

  // The attribute popups on screen, each by the names of the pictures on its band.
  std::vector<std::vector<std::string>> Popups() const {
    std::vector<std::vector<std::string>> popups;
    for (const auto& image : test::FindAll<XImage>(&UiRoot())) {
      // A popup is recognised by its band's picture; the name and digits on the band then identify
      // the change.
      if (image->getTexturePath().ends_with("/attBg.png")) popups.push_back(test::VisiblePictures(*image));
    }
    return popups;
  }

  test::TestUi ui;
  // Built in place, and optional so that the teardown test can reset it in the middle of the
  // effects.
  std::optional<SceneText> scene_text{std::in_place};
};

TEST_F(SceneTextTest, ABannerSlidesLeftForASecondUnderTheInterfaceThenLeavesItsKey) {
  scene_text->EnterSafe();
  const NodePtr banner = scene_text->GetRemind("enter_safe");
  ASSERT_NE(banner, nullptr);
  EXPECT_THAT(Banners(), ElementsAre("enter_safe"));
  EXPECT_EQ(banner->getPosition(), Vec2(1136 * 3 / 4.0, 220));
  EXPECT_EQ(banner->getLocalZOrder(), -1);
  EXPECT_EQ(banner->getTag(), 0);

  ui.RunFor(0.5);
  // The banner starts at 1136 * 3 / 4 = 852 and has moved 75 to the left after half a second, half
  // of its way.
  EXPECT_NEAR(banner->getPositionX(), 852 - 75, 3);
  // Together with the 0.5 above this makes 1.05, just past the banner's one second.
  ui.RunFor(0.55);
  EXPECT_THAT(Banners(), IsEmpty());
  EXPECT_THAT(scene_text->TextQueue(), IsEmpty());

  // The fight banners have no key.
  scene_text->LeaveFight();
  EXPECT_THAT(Banners(), ElementsAre("leave_fight"));
  EXPECT_THAT(scene_text->TextQueue(), IsEmpty());
  ui.RunFor(1.05);
  EXPECT_THAT(Banners(), IsEmpty());
}

TEST_F(SceneTextTest, TheOppositeBannerGoesAtOnceAndALaterOneKeepsItsKey) {
  scene_text->LeaveSafe();
  ui.RunFor(0.5);
  scene_text->RemoveRemind("leave_safe");
  scene_text->EnterSafe();
  EXPECT_THAT(Banners(), ElementsAre("enter_safe"));

  // A second banner under the same key takes the first one's place, and the first one's end leaves it be.
  ui.RunFor(0.5);
  scene_text->EnterSafe();
  const NodePtr second = scene_text->GetRemind("enter_safe");
  EXPECT_THAT(Banners(), ElementsAre("enter_safe"));
  // The first banner would now be 1.1 old and past its end, while the second is only 0.6 old. The
  // key must still lead to the second.
  ui.RunFor(0.6);
  EXPECT_EQ(scene_text->GetRemind("enter_safe"), second);
  EXPECT_TRUE(second->isRunning());
}

TEST_F(SceneTextTest, ABannerWithoutItsPictureShowsNothing) {
  scene_text->CreateRemind("res/xui/fight/no_such_banner.png", "key");
  EXPECT_THAT(Banners(), IsEmpty());
  EXPECT_EQ(scene_text->GetRemind("key"), nullptr);
  EXPECT_TRUE(ui.log.Contains("no banner picture"));
}

TEST_F(SceneTextTest, TheDigitsRollOnceEachRefreshAndTheGainRisesThenThePanelGoes) {
  const Roll by_five = RollFrom(1000, 1005);
  EXPECT_THAT(by_five.readings, ElementsAre("1001", "1002", "1003", "1004", "1005"));
  EXPECT_NEAR(by_five.seconds_to_gain, 0.42, 0.02);

  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->getPosition(), Vec2(150, 640 * (4.0 / 11)));
  EXPECT_EQ(Panel()->getLocalZOrder(), COMMON_CONSTS::ZORDER_SYSTEM_EFFECT);
  // The digits have landed on 1005, and the arrow with its own "lv_5" digit is the gain, 1005 -
  // 1000.
  EXPECT_THAT(test::VisiblePictures(*Panel()), ElementsAre("attackBg", "attackName", "num_1", "num_0",
                                                           "num_0", "num_5", "lvse_arrow", "lv_5"));
  const NodePtr gain = Panel()->getChildByTag(GAIN_TAG);
  EXPECT_EQ(gain->getPosition(), Vec2(320, -50));
  ui.RunFor(0.5);
  // The gain climbs from -50 and is half-way at -25. Another 0.55 takes it past its full second,
  // when the panel is taken away.
  EXPECT_NEAR(gain->getPositionY(), -25, 2);
  const NodePtr panel = Panel();
  ui.RunFor(0.55);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_FALSE(panel->isRunning());
}

TEST_F(SceneTextTest, ALargerGainStepsPastTheTargetThenLandsOnIt) {
  const Roll by_eleven = RollFrom(1000, 1011);
  // A gain of 11 moves in steps of 2, runs on to 1016 and is then set to the exact target, so the
  // last reading is 1011 whatever the step.
  EXPECT_THAT(by_eleven.readings,
              ElementsAre("1002", "1004", "1006", "1008", "1010", "1012", "1014", "1016", "1011"));
  EXPECT_NEAR(by_eleven.seconds_to_gain, 0.70, 0.02);
  EXPECT_THAT(test::VisiblePictures(*Panel()->getChildByTag(GAIN_TAG)),
              ElementsAre("lvse_arrow", "lv_1", "lv_1"));
}

TEST_F(SceneTextTest, ARiseDuringAPanelIsAbsorbedAndTheNextRollsFromIt) {
  scene_text->CapabilityEffect.old_role_capability = 1000;
  scene_text->PlayCapabilityChangeEffect(1005);
  const NodePtr first = Panel();
  ui.RunFor(0.2);
  scene_text->PlayCapabilityChangeEffect(1040);
  // The second rise leaves the running panel alone and only moves the stored power to 1040, which
  // is where the next panel's digits start.
  EXPECT_EQ(Panel(), first);
  EXPECT_EQ(scene_text->CapabilityEffect.old_role_capability, 1040);
  ui.RunFor(1.5);
  ASSERT_EQ(Panel(), nullptr);

  scene_text->PlayCapabilityChangeEffect(1050);
  EXPECT_EQ(PanelDigits(), "1040");
}

TEST_F(SceneTextTest, AFallOrABadNumberShowsNothing) {
  scene_text->CapabilityEffect.old_role_capability = 1000;
  scene_text->PlayCapabilityChangeEffect(900.7);
  EXPECT_EQ(Panel(), nullptr);
  // A fall is stored without its fraction, 900.7 as 900, and that is the value the bad numbers
  // below must leave untouched.
  EXPECT_EQ(scene_text->CapabilityEffect.old_role_capability, 900);

  for (const double bad : {-5.0, std::nan(""), 1e300, std::numeric_limits<double>::infinity()}) {
    scene_text->PlayCapabilityChangeEffect(bad);
    EXPECT_EQ(Panel(), nullptr) << bad;
    EXPECT_EQ(scene_text->CapabilityEffect.old_role_capability, 900) << bad;
  }
  // One log entry for each of the four bad values; the fall before them adds none.
  EXPECT_EQ(ui.log.Count("a combat power that cannot be shown"), 4);

  // Before the head bar has seen a first value there is nothing to rise from.
  scene_text->CapabilityEffect.old_role_capability = -1;
  scene_text->PlayCapabilityChangeEffect(1200);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(scene_text->CapabilityEffect.old_role_capability, 1200);
}

TEST_F(SceneTextTest, AFractionalGainIsLoggedAndRoundedDown) {
  scene_text->CapabilityEffect.old_role_capability = 1000.5;
  scene_text->PlayCapabilityChangeEffect(1003);
  EXPECT_TRUE(ui.log.Contains("注意：战斗力变化有小数点出现，有大Bug"));
  ui.RunFor(0.75);
  ASSERT_NE(Panel(), nullptr);
  // The gain is 1003 - 1000.5 = 2.5, shown as 2.
  EXPECT_THAT(test::VisiblePictures(*Panel()->getChildByTag(GAIN_TAG)), ElementsAre("lvse_arrow", "lv_2"));
}

TEST_F(SceneTextTest, TeardownWhilePlayingTakesTheEffectsOff) {
  scene_text->EnterSafe();
  scene_text->CapabilityEffect.old_role_capability = 10;
  scene_text->PlayCapabilityChangeEffect(500);
  scene_text->PlayAttrShow({{.index = 7, .value = 120, .oldValue = 100}});
  ui.RunFor(0.3);
  // A copy of the pointer, since the SceneText that owns the member is about to be destroyed.
  const NodePtr panel = Panel();

  scene_text.reset();
  EXPECT_THAT(Banners(), IsEmpty());
  EXPECT_FALSE(panel->isRunning());
  // Runs on well past the length of the effects, so a callback left behind by the destroyed object
  // would get its chance to fire before the checks.
  ui.RunFor(2);
  EXPECT_THAT(Popups(), IsEmpty());
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(SceneTextTest, TheEndsOfARangeShareOnePopup) {
  using Table = AttrChangeTable;
  // The table holds an optional for each slot, where an empty one means a slot without a change.
  const auto change = [](int slot, double value, double old) {
    return std::optional(AttrChangeEntry{.index = slot, .value = value, .oldValue = old});
  };
  struct Case {
    const char* name;
    Table table;
    std::vector<std::vector<std::string>> popups;
  };
  // Slots 13 and 14 are the ends of one range, shown under the name of 13: 105 - 100 = 5 and 208 -
  // 200 = 8 read as "5-8". A missing minimum counts as 0, while a missing maximum leaves a plain
  // number. Slot 11 goes under the name of 7 with 500 - 480 = 20.
  const Case cases[] = {
      {"both ends",
       {{13, change(13, 105, 100)}, {14, change(14, 208, 200)}},
       {{"an_13", "num_5", "num_minus", "num_8"}}},
      {"the maximum alone",
       {{13, std::nullopt}, {14, change(14, 208, 200)}},
       {{"an_13", "num_0", "num_minus", "num_8"}}},
      {"the minimum alone", {{13, change(13, 105, 100)}}, {{"an_13", "num_5"}}},
      {"plain slots, the maximum hit points named as the hit points",
       {{7, std::nullopt}, {11, change(11, 500, 480)}, {140, change(140, 3, 1)}},
       {{"an_7", "num_2", "num_0"}, {"an_140", "num_2"}}},
  };
  for (const Case& c : cases) {
    scene_text->insertToShow(c.table);
    ui.Step();
    ui.Step(0.1);
    // The comparison covers the whole screen, so the popups of the case before must be gone by
    // now.
    EXPECT_EQ(Popups(), c.popups) << c.name;
  }
}

TEST_F(SceneTextTest, TheRangesMaximumFollowsTheMinimumsCharacters) {
  scene_text->PlayAttrShow(
      {{.index = 13, .value = 90, .oldValue = 100, .nextIndex = 14, .nextValue = 230, .nextOld = 200}});
  ui.Step();
  const auto cells = test::FindAll<XImage>(&UiRoot());
  // Guards the call to front() below, which has no meaning on an empty list.
  ASSERT_FALSE(cells.empty());
  // The bars are the cell's layouts after the name: "-10" takes three characters.
  std::vector<double> bar_xs;
  for (const NodePtr& child : cells.front()->getChildren()) {
    if (std::dynamic_pointer_cast<XLayout>(child)) bar_xs.push_back(child->getPositionX());
  }
  // At 15 for each character, the three of "-10" move the second bar from 80 to 80 + 45 = 125.
  EXPECT_THAT(bar_xs, ElementsAre(80, 80 + 15 * 3));
  // The first minus is the sign of 90 - 100 = -10, the second one separates it from the maximum's
  // 230 - 200 = 30.
  EXPECT_THAT(Popups(), ElementsAre(ElementsAre("an_13", "num_minus", "num_1", "num_0", "num_minus", "num_3",
                                                "num_0")));
}

TEST_F(SceneTextTest, AnAttributeChangeThatCannotBeShownIsLeftOut) {
  scene_text->PlayAttrShow({{.index = 7, .value = std::nan(""), .oldValue = 1},
                            {.index = 8, .value = 1e300, .oldValue = 0},
                            {.index = 8, .value = 30, .oldValue = 10}});
  ui.Step();
  ui.Step(0.1);
  // The unusable entry for slot 8 does not block the good one after it, which shows 30 - 10 = 20.
  EXPECT_THAT(Popups(), ElementsAre(ElementsAre("an_8", "num_2", "num_0")));
  EXPECT_EQ(ui.log.Count("an attribute change that cannot be shown"), 2);
}

}  // namespace
}  // namespace ostrel
