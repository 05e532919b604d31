/*
 * Drives the head bar through role attributes, global events, clicks and server messages, and
 * checks what it shows and sends. Most tests open the screen first, change one input and read the
 * widget back. Pictures are compared by bare file name, while combat power and buff icons are read
 * from the recorded drawing, which also shows order, overlap and covering.
 */
#include "client/game/mainui/MainuiHeadbar.h"

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/mainui/MainuiBarsFixture.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/board/SceneText.h"
#include "client/gameui/widgets/NumberBar.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "support/Drawn.h"
#include "support/ManifestLabel.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Cuts folder and extension: "res/xui/mainui/num_7.png" becomes "num_7". A path with no slash is
// kept from its start, because `npos + 1` wraps to 0.
std::string Bare(const std::string& path) {
  const std::string file = path.substr(path.rfind('/') + 1);
  return file.substr(0, file.rfind('.'));
}

// The combat power as the screen shows it: the main screen's digit pictures drawn in the bar's box, left to
// right, the points each lies over the one before, and whether any picture from outside the bar covers one.
struct DrawnPower {
  std::string digits;
  // One entry fewer than there are digits; a gap between two pictures would read as a negative
  // number.
  std::vector<double> overlaps;
  bool covered = false;
};

DrawnPower ReadPower(const NumberBar& bar) {
  const Rect box = test::ScreenBox(*bar.GetView());
  const std::vector<RecordingCanvas::Record> records = RecordingCanvas::Capture();
  // Other numbers may use the same digit pictures, so the picture's centre must also lie in the
  // bar's box.
  const auto is_digit = [&](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::IMAGE &&
           test::PictureName(record).starts_with("res/xui/mainui/num_") &&
           box.containsPoint(record.bounds.center());
  };
  std::vector<const RecordingCanvas::Record*> digits;
  DrawnPower power;
  for (auto record = records.begin(); record != records.end(); ++record) {
    if (!is_digit(*record)) continue;
    digits.push_back(&*record);
    // Records stand in drawing order, so just the later ones can lie on top. Digits are left out,
    // since neighbours overlap on purpose.
    power.covered = power.covered || std::any_of(record + 1, records.end(), [&](const auto& after) {
                      return after.kind == RecordingCanvas::Kind::IMAGE && !is_digit(after) &&
                             test::drawn::Overlap(after.bounds, record->bounds);
                    });
  }
  // Drawing order need not be reading order, so the digits are put in order by their left edge
  // before they are joined.
  std::ranges::sort(digits, {}, [](const auto* record) { return record->bounds.x; });
  for (size_t i = 0; i < digits.size(); ++i) {
    power.digits += Bare(test::PictureName(*digits[i])).substr(std::string_view("num_").size());
    // Right edge of the left digit minus left edge of the next: edges at 25 and 20 give 5.
    if (i > 0) power.overlaps.push_back(digits[i - 1]->bounds.maxX() - digits[i]->bounds.x);
  }
  return power;
}

class MainuiHeadbarTest : public test::MainuiBarsFixture {
 protected:
  // Replaces the whole buff list of the role. The group number doubles as the icon number, which
  // lets tests find a cell by its picture. Both values are cut to 8 bits, so keep them below 256.
  void SetBuffs(std::initializer_list<std::pair<int, int>> group_and_type) {
    role.role_vo.buff_list.clear();
    for (const auto& [group, type] : group_and_type) {
      role.role_vo.buff_list.push_back({.buff_type = static_cast<uint8_t>(type),
                                        .buff_group = static_cast<uint8_t>(group),
                                        .buff_icon = static_cast<uint8_t>(group)});
    }
    // Writing to the list tells nobody; the bar recounts when an attribute changes, so hit points
    // go up by one to give it a real change.
    role.SetAttr(OBJ_ATTR::CREATURE_HP, role.GetAttr(OBJ_ATTR::CREATURE_HP) + 1);  // Any change recounts.
  }
  std::string BuffCount() { return Bare(headbar().GetBuffCount()->getTexturePath()); }
};

TEST_F(MainuiHeadbarTest, TheBuffCountFollowsEveryAttributeChangeAndThePanelGrowsByRows) {
  BuildAndOpen();
  EXPECT_EQ(BuffCount(), "vip_icon_0");
  // Three buffs in two groups: the count is of groups, so it shows 2, and the cells keep the order
  // in which the groups first appear, 5 before 3.
  SetBuffs({{5, 1}, {3, 1}, {5, 2}});
  EXPECT_EQ(BuffCount(), "vip_icon_2");

  headbar().OnClickBuff();
  ASSERT_TRUE(headbar().IsBuffPanelShown());
  const auto cells = headbar().GetShownBuffCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].buff_group, 5);
  EXPECT_EQ(cells[1].buff_group, 3);
  // Cells are 44 points square, so the second one's centre is 44 + 22 = 66.
  EXPECT_EQ(cells[1].centre.x, 66);
  EXPECT_EQ(cells[1].centre.y, 22);
  EXPECT_EQ(headbar().GetBuffPanelSize().height, 44);

  // Ten groups: the count shows 9 and the open panel holds every group in three rows.
  SetBuffs({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}});
  EXPECT_EQ(BuffCount(), "vip_icon_9");
  EXPECT_EQ(headbar().GetShownBuffCells().size(), 10u);
  // Four cells of 44 make the width of 176, and ten groups need three such rows, 3 * 44 = 132.
  EXPECT_EQ(headbar().GetBuffPanelSize().width, 176);
  EXPECT_EQ(headbar().GetBuffPanelSize().height, 132);
  // The tenth cell is the second of the last row: x is 44 + 22 = 66, and y, counted from the
  // panel's bottom, is 22.
  EXPECT_EQ(headbar().GetShownBuffCells()[9].centre.x, 66);
  EXPECT_EQ(headbar().GetShownBuffCells()[9].centre.y, 22);

  // The last buff gone: count 0, an empty panel one row high.
  SetBuffs({});
  EXPECT_EQ(BuffCount(), "vip_icon_0");
  EXPECT_THAT(headbar().GetShownBuffCells(), IsEmpty());
  EXPECT_EQ(headbar().GetBuffPanelSize().height, 44);
  headbar().OnClickBuff();
  EXPECT_FALSE(headbar().IsBuffPanelShown());
}

// The buff panel's icons say what they stand for: the VIP privilege, the first mage, a buff the server gives
// no icon; none reads as a bare number.
TEST_F(MainuiHeadbarTest, TheBuffPanelsIconsSayWhatTheyStandFor) {
  BuildAndOpen();
  SetBuffs({{13, 1}, {19, 1}, {7, 1}});
  // Changed behind the bar's back after `SetBuffs` had already refreshed it, hence the second
  // attribute change on the next line.
  role.role_vo.buff_list.back().buff_icon = 0;
  role.SetAttr(OBJ_ATTR::CREATURE_HP, role.GetAttr(OBJ_ATTR::CREATURE_HP) + 1);
  headbar().OnClickBuff();
  ASSERT_TRUE(headbar().IsBuffPanelShown());
  std::vector<std::string> labels;
  // The labels come in drawing order, so the expected list also fixes the order of the cells.
  for (const RecordingCanvas::Record& record : RecordingCanvas::Capture()) {
    const std::string picture = test::PictureName(record);
    if (record.kind == RecordingCanvas::Kind::IMAGE && picture.starts_with("res/xui/buff/"))
      labels.push_back(test::ManifestLabel(picture));
  }
  EXPECT_THAT(labels, ElementsAre("VIP", "法师", "增益"));
}

TEST_F(MainuiHeadbarTest, UnderNewbieProtectionOnlyPeaceIsSentWithoutAsking) {
  BuildAndOpen();
  SetBuffs({{1, 93}});
  headbar().OnClickAttackMode();
  ASSERT_TRUE(headbar().IsAttackPanelShown());

  headbar().ChooseAttackMode(2);
  ui.RunFor(0.1);
  // Choosing mode 2 under protection raises the question and sends nothing yet; the panel stays
  // open behind it.
  EXPECT_THAT(server.Take<CSSetPKMode>(), IsEmpty());
  ASSERT_NE(headbar().GetModeAlert(), nullptr);
  EXPECT_TRUE(headbar().GetModeAlert()->IsOpen());
  EXPECT_TRUE(headbar().IsAttackPanelShown());

  headbar().ChooseAttackMode(0);
  // Mode 0 goes out at once and closes the panel. Taking the message also removes it, so the count
  // of two further down covers the loop's requests alone.
  EXPECT_EQ(server.Take<CSSetPKMode>().at(0).mode, 0);
  EXPECT_FALSE(headbar().IsAttackPanelShown());

  // Without the buff any mode goes at once, the current one too; the button waits for the answer.
  SetBuffs({});
  for (const int mode : {3, 0}) headbar().ChooseAttackMode(mode);
  const auto sent = server.Take<CSSetPKMode>();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].mode, 3);
  EXPECT_EQ(Bare(headbar().GetAttackModeButton()->getImage().path()), "atk_mode_0");
  // Mode 7 was not asked for, which shows that the button follows the server's answer and not the
  // last click.
  server.Push(SCPKModeChange{.mode = 7});
  EXPECT_EQ(headbar().GetAttackMode(), 7);
  EXPECT_EQ(Bare(headbar().GetAttackModeButton()->getImage().path()), "atk_mode_7");
}

TEST_F(MainuiHeadbarTest, TheRoleInfoSetsModeTheBoughtVipGradeAndTheGmButton) {
  BuildAndOpen();
  struct Case {
    int gm_level;
    bool gm_shown;
  };
  // Levels 3 and 4 lie on either side of the limit for the GM button. The closing 0 shows that a
  // button once shown is hidden again.
  for (const Case& c : {Case{3, false}, Case{4, true}, Case{0, false}}) {
    role.SetAttr(OBJ_ATTR::ACTOR_GM_LEVEL, c.gm_level);
    role.SetAttr(OBJ_ATTR::ACTOR_PK_MODE, 2);
    role.SetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, 5);
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    EXPECT_EQ(headbar().GetGmButton()->isVisible(), c.gm_shown) << c.gm_level;
    EXPECT_EQ(headbar().GetAttackMode(), 2);
    EXPECT_EQ(Bare(headbar().GetVipRank()->getTexturePath()), "vip_icon_5");
  }
  // The GM button is decided only when the role info arrives.
  role.SetAttr(OBJ_ATTR::ACTOR_GM_LEVEL, 9);
  EXPECT_FALSE(headbar().GetGmButton()->isVisible());
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, 6);
  EXPECT_EQ(Bare(headbar().GetVipRank()->getTexturePath()), "vip_icon_6");
}

TEST_F(MainuiHeadbarTest, HpWithoutAMaximumReadsAgainstOneAndLevelShowsAsANumber) {
  BuildAndOpen();
  // A maximum of 0 is read as 1, which gives the text "0/1" and a bar at 0 percent.
  role.SetAttr(OBJ_ATTR::CREATURE_MAX_HP, 0);
  role.SetAttr(OBJ_ATTR::CREATURE_HP, 0);
  headbar().SetMainRoleHp(0, 0);
  EXPECT_EQ(headbar().GetHpText()->getString(), "0/1");
  EXPECT_EQ(headbar().GetHpBar()->getPercent(), 0);
  role.SetAttr(OBJ_ATTR::CREATURE_MAX_HP, 2000000);
  role.SetAttr(OBJ_ATTR::CREATURE_HP, 1500000);
  EXPECT_EQ(headbar().GetHpText()->getString(), "1500000/2000000");
  // 1500000 of 2000000 is 75 percent.
  EXPECT_EQ(headbar().GetHpBar()->getPercent(), 75);
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 42);
  EXPECT_EQ(headbar().GetLevelLabel()->getString(), "42");
}

TEST_F(MainuiHeadbarTest, TheReliveRingCountsDownInMinutesAndSecondsAndStopsAtZero) {
  BuildAndOpen();
  struct Case {
    int cd;
    std::string after_one_second;
  };
  // After one second 90 has become 89, shown as 01:29. From 3700 there remain 3699 seconds, or 1
  // hour, 1 minute and 39 seconds; the hour is not shown, so the label reads 01:39.
  for (const Case& c : {Case{90, "复活戒指冷却：01:29"}, Case{3700, "复活戒指冷却：01:39"}}) {
    headbar().UpdateReliveRingCDLabel(c.cd);
    // The label stays empty until the first second has passed.
    EXPECT_EQ(headbar().GetReliveLabel()->getString(), "") << c.cd;
    ui.RunFor(1.01);
    EXPECT_EQ(headbar().GetReliveLabel()->getString(), c.after_one_second);
    // A countdown of 0 clears the label at once and leaves it empty for the next case.
    headbar().UpdateReliveRingCDLabel(0);
    EXPECT_EQ(headbar().GetReliveLabel()->getString(), "");
  }
  // Here the countdown runs out by itself, and the label is empty again after two seconds.
  headbar().UpdateReliveRingCDLabel(2);
  ui.RunFor(2.1);
  EXPECT_EQ(headbar().GetReliveLabel()->getString(), "");
}

TEST_F(MainuiHeadbarTest, ARedDotStaysSingleAndGoesAtTheFirstZero) {
  BuildAndOpen();
  // The second sum finds the dot already there. The sprite count below would be 2 if each event
  // added one.
  for (const int sum : {2, 5})
    GlobalEventSystem->Fire(OtherEventType::REMINDGROUP_CAHANGE, std::string_view("VipView"), sum);
  EXPECT_TRUE(headbar().HasRedDot("VipView"));
  EXPECT_EQ(test::FindAll<AnimateSprite>(headbar().GetVipRank()->getParent()).size(), 1u);
  GlobalEventSystem->Fire(OtherEventType::REMINDGROUP_CAHANGE, std::string_view("VipView"), 0);
  EXPECT_FALSE(headbar().HasRedDot("VipView"));
  // The head bar has no place for this group's dot, so the event leaves no trace.
  GlobalEventSystem->Fire(OtherEventType::REMINDGROUP_CAHANGE, std::string_view("BagView"), 3);
  EXPECT_FALSE(headbar().HasRedDot("BagView"));
}

TEST_F(MainuiHeadbarTest, ATouchOnTheBuffPanelOpensTheTipOfTheCellUnderTheFinger) {
  TipsCtrl tips;
  BuildAndOpen();
  SetBuffs({{4, 1}, {6, 1}});
  headbar().OnClickBuff();
  ui.Step();
  const auto cells = headbar().GetShownBuffCells();
  ASSERT_EQ(cells.size(), 2u);
  // The second cell's centre on the screen.
  Node* panel = nullptr;
  // `SetBuffs` used the group as the icon number, so group 6, the second cell, is the image ending
  // in "buff/6.png".
  for (const auto& image : test::FindAll<XImage>()) {
    if (image->getTexturePath().ends_with("buff/6.png")) panel = image.get();
  }
  ASSERT_NE(panel, nullptr);
  // The touch goes in at a screen position, so the test also covers finding the cell under the
  // finger.
  test::Press(test::ScreenCenterOf(*panel));
  EXPECT_TRUE(tips.GetBuffTip().IsOpen());
  // Letting go closes the tip and leaves the panel open.
  test::Release(test::ScreenCenterOf(*panel));
  ui.Step();
  EXPECT_FALSE(tips.GetBuffTip().IsOpen());
  EXPECT_TRUE(headbar().IsBuffPanelShown());
}

TEST_F(MainuiHeadbarTest, CombatPowerRisesGatherIntoOneEffectAfterTheFirstTwoSeconds) {
  SceneText scene_text;
  const auto power = [&](double value) { role.SetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER, value); };
  // Set before the screen opens, so 1000 is the starting value and no rise.
  power(1000);
  BuildAndOpen();
  // A reference, so the later checks read the current state.
  const SceneText::CapabilityState& state = scene_text.CapabilityEffect;
  EXPECT_EQ(state.old_role_capability, 1000);
  // One second after opening, the digits already show 1100, but the rise brings no effect. Once
  // two seconds have passed, 1100 is the value that later rises are measured from.
  power(1100);
  ui.RunFor(1);
  EXPECT_EQ(state.capability_node, nullptr);
  const DrawnPower shown = ReadPower(*headbar().GetCapabilityBar());
  EXPECT_EQ(shown.digits, "1100");
  // Four digits have three neighbouring pairs, each overlapping by 5 points.
  EXPECT_THAT(shown.overlaps, ElementsAre(5, 5, 5));
  EXPECT_FALSE(shown.covered);
  ui.RunFor(1.1);
  EXPECT_EQ(state.old_role_capability, 1100);  // The settled value, without an effect.
  EXPECT_EQ(state.capability_node, nullptr);

  // The rises follow each other by 0.1 seconds. None has an effect by the end of the loop; 0.3
  // seconds later there is one, and the remembered value has gone straight to 1400.
  for (const double value : {1200, 1300, 1400}) {
    power(value);
    ui.RunFor(0.1);
  }
  EXPECT_EQ(state.capability_node, nullptr);
  ui.RunFor(0.3);
  EXPECT_EQ(state.old_role_capability, 1400);
  EXPECT_NE(state.capability_node, nullptr);
}

TEST_F(MainuiHeadbarTest, TheCombatPowerDrawsADigitPictureADigitAsItChanges) {
  role.SetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER, 98765);
  BuildAndOpen();
  EXPECT_EQ(ReadPower(*headbar().GetCapabilityBar()).digits, "98765");
  // Goes from five digits to one, then to six, then to zero, which must still draw a "0".
  for (const double value : {7.0, 120340.0, 0.0}) {  // Shorter and longer numbers leave no stale digit.
    role.SetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER, value);
    ui.RunFor(0.1);
    // The cast drops the decimals that `std::to_string` would write for a double, such as
    // "7.000000".
    EXPECT_EQ(ReadPower(*headbar().GetCapabilityBar()).digits, std::to_string(static_cast<int64_t>(value)));
  }
}

}  // namespace
}  // namespace ostrel
