// The key-equipment popups and the tutorial controller's test behind them: what is offered, the gain lines,
// what the button and the five seconds left alone send, and the don't-remind box.

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "client/events/LoginEventType.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/bag/ItemEnums.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/KeyEquipActions.h"
#include "client/game/guide/KeyEquipView.h"
#include "client/game/guide/KeyItemUseView.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/vo/GameVoManager.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XCheckBox.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/PackagedFile.h"
#include "support/Placement.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
namespace GAT = GAME_ATTRIBUTE_TYPE;

// Kinds outside the key-item lists of the packaged tables.
constexpr uint16_t WORN_SWORD = 2101, GOOD_SWORD = 2102, POOR_SWORD = 2103, HIGH_SWORD = 2104, HELMET = 2201,
                   MEDAL = 2301;
constexpr uint16_t WING_STONE = 495, ESSENCE = 964, WARRIOR_KEY = 1007, MAGE_KEY = 1011, STONE = 2000;
// The fixture pushes no configuration for this id, so it stands for an item the client cannot
// describe yet.
constexpr uint16_t UNKNOWN = 7777;
// Differs from the series of the bag's items, which equal their item ids, so a test can tell the
// worn sword from an offered one.
constexpr uint64_t WORN_SERIES = 50;

ItemRecord Item(uint64_t series, uint16_t item_id) {
  return ItemRecord{.series = {series}, .item_id = item_id, .num = 1};
}

// The name is built from the id, so a test can predict the label: kind 1003 is called 物品1003.
ItemConfigRecord Kind(uint16_t item_id, uint8_t type, std::vector<ItemAttrEntry> attrs = {}) {
  return {.item_id = item_id,
          .name = "物品" + std::to_string(item_id),
          .type = type,
          .attr_list = std::move(attrs)};
}

// The packaged client constants, with the recovery potion added to the key items of the first profession.
std::string ConstantsWithThePotion() {
  // Works on the text, not on parsed JSON: the entry is spliced in right after the table's opening
  // brace. If the file cannot be read or the table is not written exactly like this, the text
  // comes back without the potion.
  std::ifstream file(PackagedFile("data/config/config_other.json"));
  std::stringstream text;
  text << file.rdbuf();
  std::string constants = text.str();
  const std::string table = "\"AutoUseItem\": {";
  const size_t at = constants.find(table);
  // The inserted entry ends in a comma because the table's own entries follow it.
  if (at != std::string::npos) constants.insert(at + table.size(), "\"561\": 1, ");
  return constants;
}

// Sets up a level 30 role of profession 1 that wears one sword and has one of each configured kind
// in the bag. Tests then either call Offer, which goes straight to the controller's check, or
// Arrive, which takes the longer way through a server message and the feed's delay.
class KeyEquipViewTest : public testing::Test {
 protected:
  explicit KeyEquipViewTest(Size frame_size = TestOptions{}.frame_size) : ui({.frame_size = frame_size}) {
    ui.WriteModule("config/config_other", ConstantsWithThePotion());
    // The flag is static and outlives the fixture, so a test that ticks the box would otherwise
    // change the tests run after it.
    KeyEquipView::IsNormalItemNotTips = false;
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 30;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    // Its attack of 50 beats the worn sword's 3, so the required level of 80 against the role's 30
    // is what keeps it from being offered.
    ItemConfigRecord leveled = Kind(HIGH_SWORD, itWeapon, {{GAT::PHYSICAL_ATTACK_MIN_ADD, 50}});
    leveled.conds = {{.cond = UseCondition::ucLevel, .value = 80}};
    server.Push(
        SCItemConfig{.item_list = {
                         Kind(WORN_SWORD, itWeapon,
                              {{GAT::PHYSICAL_ATTACK_MIN_ADD, 3}, {GAT::PHYSICAL_ATTACK_MAX_ADD, 10}}),
                         Kind(GOOD_SWORD, itWeapon,
                              {{GAT::PHYSICAL_ATTACK_MIN_ADD, 8}, {GAT::PHYSICAL_ATTACK_MAX_ADD, 30}}),
                         Kind(POOR_SWORD, itWeapon,
                              {{GAT::PHYSICAL_ATTACK_MIN_ADD, 1}, {GAT::PHYSICAL_ATTACK_MAX_ADD, 2}}),
                         leveled,
                         Kind(HELMET, itHelmet, {{GAT::PHYSICAL_DEFENCE_MIN_ADD, 4}}),
                         Kind(MEDAL, itDecoration, {{GAT::MAX_HP_ADD, 100}}),
                         Kind(WING_STONE, 0),
                         Kind(ESSENCE, 0),
                         Kind(WARRIOR_KEY, 0),
                         Kind(MAGE_KEY, 0),
                         Kind(STONE, 0),
                         Kind(REMISSION_DRUG, 0),
                     }});
    // Every kind in the bag once, its series its item id; none of it is a change that the queue hears.
    std::vector<ItemRecord> bag_items;
    for (const uint16_t item_id : {GOOD_SWORD, POOR_SWORD, HIGH_SWORD, HELMET, MEDAL, WING_STONE, ESSENCE,
                                   WARRIOR_KEY, MAGE_KEY, STONE, uint16_t{REMISSION_DRUG}}) {
      bag_items.push_back(Item(item_id, item_id));
    }
    server.Push(SCRoleBagItemList{.item_list = bag_items});
    // The sword every weapon is compared with: 3 minimum and 10 maximum attack. The helmet and
    // decoration slots stay free.
    ItemRecord worn = Item(WORN_SERIES, WORN_SWORD);
    worn.frombody = true;
    equip.SetDataList({worn});
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    // Take hands over the messages sent so far and removes them; the result is dropped here, so
    // the request does not linger into the tests.
    server.Take<CSGetGuideInfo>();
    guide.MarkWelcomeShown();
  }

  // Hands the bag's item of that kind to the tutorial controller's check, as the queue does, and lets the
  // popup draw it on the next frame.
  bool Offer(uint16_t item_id) {
    // The item id can serve as the series because the fixture gives each bag item its own id as
    // series. The result tells whether the check opened a popup, not whether it is still open
    // after the step.
    const bool opened = guide.CheckKeyEquipViewOpen(Identity{item_id});
    ui.Step();
    return opened;
  }
  // The popup does not follow at once: the item first waits in the feed for
  // KeyEquipFeed::OPEN_DELAY, so callers run the frames for that long before they look at it.
  void Arrive(uint64_t series, uint16_t item_id) {
    server.Push(SCAddOneItemToBag{.equip = Item(series, item_id), .reason = ItemGetType::OtherGetItem});
  }
  KeyEquipView& popup() { return guide.KeyEquipPopup(); }
  // After the five seconds and the close's slide.
  void LeaveAlone() { ui.RunFor(KeyEquipActions::AUTO_SECONDS + KeyEquipView::MOVE_SECONDS + 0.1); }

  // Members are built in this order and destroyed in reverse. role_data is built from records and
  // so must come after it, and guide comes last so that it goes away while everything declared
  // above it still exists.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  GameVoManager records;
  RoleData role_data{records};
  BagCtrl bag;
  EquipData equip;
  GuideCtrl guide{
      {.guides = GuideData::Table{}, .funopen_rows = std::vector<FunOpenRow>{}, .world = std::nullopt}};
};

// Checks the decision alone, without opening a popup: CanShowKeyEquipView returns an offer or
// nothing. An offer of equipment carries the worn piece and its configuration, while an offer of
// an item to use carries the item's own configuration and no worn piece.
TEST_F(KeyEquipViewTest, TheTestOffersBetterEquipmentWingStonesAndKeyItems) {
  struct Case {
    const char* what;
    uint16_t item_id;
    bool shown;
    std::optional<uint16_t> compared_config = std::nullopt;  // The item id of the compared configuration.
    bool compared_with_worn = false;
    bool use_item = false;
  };
  // The good sword's 8 and 30 beat the worn 3 and 10, while the poor sword's 1 and 2 do not. The
  // two profession keys differ only in their id, so the mage's is refused because the role has
  // profession 1.
  for (const Case& c : {
           Case{"better than the worn sword", GOOD_SWORD, true, WORN_SWORD, true},
           Case{"worse than the worn sword", POOR_SWORD, false},
           Case{"above the role's level", HIGH_SWORD, false},
           Case{"a free slot", HELMET, true, std::nullopt},
           Case{"a wing stone", WING_STONE, true, WING_STONE, false, true},
           Case{"a key item of every profession", ESSENCE, true, ESSENCE, false, true},
           Case{"a key item of the role's profession", WARRIOR_KEY, true, WARRIOR_KEY, false, true},
           Case{"a key item of another profession", MAGE_KEY, false},
           Case{"anything else", STONE, false},
           Case{"no configuration yet", UNKNOWN, false},
       }) {
    // Series 9 is in neither the bag nor the worn list; the test judges the record it is handed.
    const std::optional<KeyEquipOffer> offer = guide.CanShowKeyEquipView(Item(9, c.item_id));
    ASSERT_EQ(offer.has_value(), c.shown) << c.what;
    if (!offer) continue;
    EXPECT_EQ(offer->equip_data.item_id, c.item_id) << c.what;
    if (c.compared_config) {
      EXPECT_EQ(offer->eq_cfg.item_id, *c.compared_config) << c.what;
    } else {
      // A free slot is compared with a configuration that has no attributes, so each attribute of
      // the new piece counts as a gain.
      EXPECT_THAT(offer->eq_cfg.staitcAttrs, IsEmpty()) << c.what;
    }
    EXPECT_EQ(offer->equip_old.has_value(), c.compared_with_worn) << c.what;
    if (offer->equip_old) EXPECT_EQ(offer->equip_old->series.bits, WORN_SERIES) << c.what;
    EXPECT_EQ(offer->use_item, c.use_item) << c.what;
  }
}

// Gains subtracts the compared attributes from the piece's own, and Lines turns the result into
// names and values. A lower and an upper bound that both gain become one line; a bound that gains
// alone keeps a line under its own name.
TEST_F(KeyEquipViewTest, GainsPairLowerAndUpperBoundsWithATildeAndShowAtMostThreeLines) {
  const auto names = [](int key) -> std::optional<std::string> {
    // A joined pair is looked up under the lower bound's key plus 1000, a lone bound under its own
    // key. The three attack names differ, so the expected lines show which key was used.
    static const std::map<int, std::string> known = {{GAT::PHYSICAL_ATTACK_MIN_ADD + 1000, "物理攻击"},
                                                     {GAT::PHYSICAL_ATTACK_MAX_ADD, "物攻上限"},
                                                     {GAT::PHYSICAL_ATTACK_MIN_ADD, "物攻下限"},
                                                     {GAT::MAX_HP_ADD, "生命"},
                                                     {GAT::MAX_MP_ADD, "魔法"},
                                                     {GAT::PHYSICAL_DEFENCE_MIN_ADD, "物防下限"}};
    const auto found = known.find(key);
    // An empty answer drops the whole line, as the case with type 999 shows.
    return found != known.end() ? std::optional(found->second) : std::nullopt;
  };
  using Lines = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* what;
    CommonDataManager::AttrList own, compared;
    bool missing_counts;
    Lines lines;
  };
  const int MIN = GAT::PHYSICAL_ATTACK_MIN_ADD, MAX = GAT::PHYSICAL_ATTACK_MAX_ADD;
  // For the first case 8 - 3 = 5 and 30 - 10 = 20 give 5~20. In the second the minimum falls from
  // 3 to 2, so the 20 of the maximum stands alone. In the third, health, mana and the joined
  // attack pair fill the three lines, and the defence of 7 is cut off. The two cases about a type
  // the worn piece lacks differ only in missing_counts, which decides whether the 9 health counts
  // as a gain.
  for (const Case& c : {
           Case{"a pair over a worn pair",
                {{MIN, 8}, {MAX, 30}},
                {{MIN, 3}, {MAX, 10}},
                true,
                {{"物理攻击", "5~20"}}},
           Case{"only the upper bound gains",
                {{MIN, 2}, {MAX, 30}},
                {{MIN, 3}, {MAX, 10}},
                true,
                {{"物攻上限", "20"}}},
           Case{"nothing compared gains in full",
                {{GAT::MAX_HP_ADD, 100},
                 {GAT::MAX_MP_ADD, 50},
                 {MIN, 1},
                 {MAX, 4},
                 {GAT::PHYSICAL_DEFENCE_MIN_ADD, 7}},
                {},
                true,
                {{"生命", "100"}, {"魔法", "50"}, {"物理攻击", "1~4"}}},
           Case{"a type without a name makes no line",
                {{999, 5}, {GAT::MAX_HP_ADD, 9}},
                {{GAT::MAX_MP_ADD, 1}},
                true,
                {{"生命", "9"}}},
           Case{"a type the worn piece lacks, when missing types count",
                {{GAT::MAX_HP_ADD, 9}},
                {{MIN, 1}},
                true,
                {{"生命", "9"}}},
           Case{"a type the worn piece lacks, when they do not",
                {{GAT::MAX_HP_ADD, 9}},
                {{MIN, 1}},
                false,
                {}},
           Case{"a loss makes no line", {{GAT::MAX_HP_ADD, 5}}, {{GAT::MAX_HP_ADD, 9}}, true, {}},
       }) {
    Lines shown;
    for (const GainLine& line :
         KeyEquipGains::Lines(KeyEquipGains::Gains(c.own, c.compared, c.missing_counts), names))
      shown.emplace_back(line.name, line.value);
    EXPECT_EQ(shown, c.lines) << c.what;
  }
  // The colour covers the name and its full-width colon; the value stands outside the braces and
  // keeps the text's default colour.
  EXPECT_EQ(KeyEquipGains::LineMarkup({"物理攻击", "5~20"}), "{wordcolor;ffe199;物理攻击：}5~20");
}

// On every screen the popup, once risen, lies within the screen, its button too.
class KeyEquipViewScreensTest : public KeyEquipViewTest, public testing::WithParamInterface<Size> {
 protected:
  // The size has to reach the base constructor, since the frame is created there, before any test
  // body runs.
  KeyEquipViewScreensTest() : KeyEquipViewTest(GetParam()) {}
};

TEST_P(KeyEquipViewScreensTest, TheRisenPopupLiesWithinTheScreen) {
  ASSERT_TRUE(Offer(GOOD_SWORD));
  // Waits a little longer than the slide, so the boxes are measured at rest and not on the way up.
  ui.RunFor(KeyEquipView::MOVE_SECONDS + 0.05);
  const Rect screen{{0, 0}, Director::Instance->getWinSize()};
  EXPECT_TRUE(test::BoxLiesWithin(test::ScreenBox(*popup().GetRootNode()), screen));
  EXPECT_TRUE(test::BoxLiesWithin(test::ScreenBox(popup().ui.Button("btn_equip")), screen));
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyEquipViewScreensTest,
                         testing::Values(Size{968, 640}, Size{1024, 640}, Size{1136, 640}),
                         [](const testing::TestParamInfo<Size>& info) {
                           // The width alone keeps the names unique, as the three sizes share
                           // their height. The cast leaves only digits, because GoogleTest accepts
                           // just letters, digits and underscores in a test name.
                           return std::to_string(static_cast<int>(info.param.width));
                         });

TEST_F(KeyEquipViewTest, ABetterWeaponRisesAboveTheChatStripWithOneGainLineAndIsPutOnWhenTapped) {
  ASSERT_TRUE(Offer(GOOD_SWORD));
  EXPECT_TRUE(guide.KeyEquip().IsViewOpen());
  ASSERT_TRUE(popup().IsOpen());
  ui.RunFor(KeyEquipView::MOVE_SECONDS + 0.05);
  // Right of the strip's centre, risen 100 points above it.
  const Vec2 risen = KeyEquipActions::AboveChatStrip(KeyEquipView::RIGHT_OF_STRIP, KeyEquipView::RISE);
  // The expected place comes from the same helper and constants as the popup's, so a changed rise
  // needs no new numbers here.
  EXPECT_NEAR(popup().GetRootNode()->getPosition().x, risen.x, 0.01);
  EXPECT_NEAR(popup().GetRootNode()->getPosition().y, risen.y, 0.01);
  EXPECT_EQ(popup().ui.Button("btn_equip").getTitleText(), "装备");
  // Two attributes gain, but as a lower and an upper bound they share the first line, so the
  // second stays hidden.
  EXPECT_TRUE(popup().ui.Rich("rich_attr_1").isVisible());
  EXPECT_FALSE(popup().ui.Rich("rich_attr_2").isVisible());
  EXPECT_FALSE(popup().ui.Check("check_no_tips").isVisible());

  popup().ui.Button("btn_equip").performClick();
  // The request names the series of the bag item, which the fixture made equal to its item id.
  EXPECT_THAT(server.Take<CSFitOutEquip>(),
              ElementsAre(testing::Field(&CSFitOutEquip::series, Identity{GOOD_SWORD})));
  // The slide out still counts as open, so nothing else can be offered meanwhile.
  EXPECT_TRUE(popup().IsClosing());
  EXPECT_TRUE(guide.KeyEquip().IsViewOpen());
  ui.RunFor(KeyEquipView::MOVE_SECONDS + 0.05);
  EXPECT_FALSE(popup().IsOpen());
  EXPECT_FALSE(guide.KeyEquip().IsViewOpen());
}

// The common key-item list names id 1003 for a pack of bound ingots; here it is a sword, and it is offered as
// the sword it is.
TEST_F(KeyEquipViewTest, EquipmentWhoseIdTheKeyItemListNamesIsOfferedAsTheEquipmentItIs) {
  constexpr uint16_t LISTED_SWORD = 1003;
  // The configuration has to be there before the item arrives; otherwise the feed would park the
  // item instead of queueing it.
  server.Push(SCItemConfig{
      .item_list = {Kind(LISTED_SWORD, itWeapon,
                         {{GAT::PHYSICAL_ATTACK_MIN_ADD, 8}, {GAT::PHYSICAL_ATTACK_MAX_ADD, 30}})}});
  Arrive(LISTED_SWORD, LISTED_SWORD);
  ui.RunFor(KeyEquipFeed::OPEN_DELAY + 0.05);
  ASSERT_TRUE(popup().IsOpen());
  EXPECT_EQ(popup().Offer()->equip_data.item_id, LISTED_SWORD);
  // This flag decides what the button sends: with it false the tap below puts the sword on and
  // sends no use request.
  EXPECT_FALSE(popup().Offer()->use_item);
  EXPECT_EQ(popup().ui.Text("lbl_name").getString(), "物品1003");
  EXPECT_FALSE(popup().ui.Rich("rich_desc").isVisible());
  EXPECT_TRUE(popup().ui.Rich("rich_attr_1").isVisible());
  EXPECT_FALSE(popup().ui.Check("check_no_tips").isVisible());
  EXPECT_EQ(popup().ui.Button("btn_equip").getTitleText(), "装备");
  popup().ui.Button("btn_equip").performClick();
  EXPECT_THAT(server.Take<CSFitOutEquip>(),
              ElementsAre(testing::Field(&CSFitOutEquip::series, Identity{LISTED_SWORD})));
  // Rules out that the listed id also triggers a use, be it on arrival or by the tap.
  EXPECT_THAT(server.Take<CSUseItemReq>(), IsEmpty());
}

TEST_F(KeyEquipViewTest, EquipmentLeftAloneIsPutOnUpToLevel69AndOnlyClosesAbove) {
  // 69 is the last level at which the timer acts, 70 the first at which it only closes. No bag
  // change is pushed in between, so the same sword can be offered twice.
  for (const int level : {69, 70}) {
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = level;
    ASSERT_TRUE(Offer(GOOD_SWORD)) << level;
    LeaveAlone();
    // Take removes what it returns, so the request sent at level 69 is not counted again at 70.
    EXPECT_THAT(server.Take<CSFitOutEquip>(), SizeIs(level <= GuideCtrl::TaskGuideLevel ? 1 : 0)) << level;
    EXPECT_FALSE(popup().IsOpen()) << level;
    EXPECT_FALSE(guide.KeyEquip().IsViewOpen()) << level;
  }
}

TEST_F(KeyEquipViewTest, ClosedFromOutsideAsAGuideStartsItSlidesOutWithoutActing) {
  ASSERT_TRUE(Offer(GOOD_SWORD));
  ViewManager::Instance->CloseAllViewInGuide();
  EXPECT_TRUE(popup().IsClosing());
  EXPECT_FALSE(popup().HasAutoTimer());
  // Runs past the five seconds. At level 30 a running timer would put the sword on, so the empty
  // list below shows that closing from outside stopped it.
  LeaveAlone();
  EXPECT_THAT(server.Take<CSFitOutEquip>(), IsEmpty());
  EXPECT_FALSE(popup().IsOpen());
  EXPECT_FALSE(guide.KeyEquip().IsViewOpen());
}

TEST_F(KeyEquipViewTest, AWingStoneLeftAloneSendsNothingAndATapInjectsIt) {
  ASSERT_TRUE(Offer(WING_STONE));
  EXPECT_EQ(popup().ui.Button("btn_equip").getTitleText(), "使用");
  LeaveAlone();
  // Unlike equipment at this level, a wing stone is not used by the timer; the popup merely
  // closes, and the stone can be offered again below.
  EXPECT_THAT(server.Take<CSAddWingHunshiReq>(), IsEmpty());
  EXPECT_FALSE(popup().IsOpen());

  ASSERT_TRUE(Offer(WING_STONE));
  // A tap anywhere on the panel acts like one on the button, and the request carries the stone's
  // item id, not its series.
  popup().GetRootNode()->performClick();  // The panel itself.
  EXPECT_THAT(server.Take<CSAddWingHunshiReq>(),
              ElementsAre(testing::Field(&CSAddWingHunshiReq::hunshi_id, WING_STONE)));
}

// The medal is offered because its slot is free. The tap sends no request but still closes the
// popup, so the queue behind it is not held up.
TEST_F(KeyEquipViewTest, EquipmentThatCannotBeTakenOffShowsEquipButSendsNothing) {
  ASSERT_TRUE(Offer(MEDAL));
  EXPECT_EQ(popup().ui.Button("btn_equip").getTitleText(), "装备");
  popup().ui.Button("btn_equip").performClick();
  EXPECT_THAT(server.Take<CSFitOutEquip>(), IsEmpty());
  EXPECT_TRUE(popup().IsClosing());
}

TEST_F(KeyEquipViewTest, WithTheBoxTickedALaterCommonKeyItemIsUsedWithoutAPopupAndTheNextOfferFollows) {
  ASSERT_TRUE(Offer(ESSENCE));
  XCheckBox& box = popup().ui.Check("check_no_tips");
  ASSERT_TRUE(box.isVisible());
  EXPECT_TRUE(popup().ui.Rich("rich_desc").isVisible());
  // Ticking the box sets the static flag at once; it does not wait for the popup to be closed or
  // the item to be used.
  box.performClick();
  EXPECT_TRUE(KeyEquipView::IsNormalItemNotTips);
  EXPECT_TRUE(box.isSelected());
  popup().ui.Button("btn_close").performClick();
  // The slide out still counts as open, and items arriving during it would be parked instead of
  // queued.
  ui.RunFor(KeyEquipView::MOVE_SECONDS + 0.05);
  EXPECT_THAT(server.Take<CSUseItemReq>(), IsEmpty());  // Closing does not use it.
  ASSERT_FALSE(guide.KeyEquip().IsViewOpen());

  // A second essence and a helmet arrive: a second later the essence is used with no popup, and the helmet
  // is offered on the next frame.
  Arrive(11, ESSENCE);
  // Both arrive before the delay has run out, so the essence is checked first. Its check opens no
  // popup, which lets the next frame go on to the helmet.
  Arrive(12, HELMET);
  ui.RunFor(KeyEquipFeed::OPEN_DELAY + 0.05);
  // Series 11 is the essence that just arrived; the one from the bag, whose series is its item id,
  // stays unused.
  EXPECT_THAT(server.Take<CSUseItemReq>(), ElementsAre(testing::Field(&CSUseItemReq::series, Identity{11})));
  ASSERT_TRUE(popup().IsOpen());
  EXPECT_EQ(popup().Offer()->equip_data.item_id, HELMET);
}

TEST_F(KeyEquipViewTest, TheRecoveryPotionIsNotOfferedAndClosesUnusedWhileABloodReturningBuffIsOn) {
  const ItemRecord potion = Item(REMISSION_DRUG, REMISSION_DRUG);
  EXPECT_TRUE(guide.CanShowKeyEquipView(potion).has_value());
  // The first check passed with the same record, so the buff alone turns the answer around.
  records.GetMainRoleVo().buff_list.push_back({.buff_group = BUFF_GROUP::BLOOD_RETURNING});
  EXPECT_FALSE(guide.CanShowKeyEquipView(potion).has_value());

  // An offer already made when the buff came closes after the five seconds without using the potion.
  guide.OpenKeyEquipView({.equip_data = potion, .eq_cfg = {}, .equip_old = std::nullopt, .use_item = true});
  // The popup was opened directly, since the check would now refuse the potion and the timer could
  // not be tested against the buff.
  ui.Step();
  ASSERT_TRUE(popup().IsOpen());
  EXPECT_TRUE(popup().ui.Image("img_key_tip_txt").isVisible());
  LeaveAlone();
  EXPECT_THAT(server.Take<CSUseItemReq>(), IsEmpty());
  EXPECT_FALSE(guide.KeyEquip().IsViewOpen());
}

// An offer without a configuration must not block the feed: its label stays hidden and taps do
// nothing, but the timer still closes it and frees the queue.
TEST_F(KeyEquipViewTest, ThePopupWithoutItsConfigurationStaysEmptyAndStillClosesAfterFiveSeconds) {
  guide.OpenKeyEquipView({.equip_data = Item(14, UNKNOWN), .eq_cfg = {}, .equip_old = std::nullopt});
  ui.Step();
  ASSERT_TRUE(popup().IsOpen());
  EXPECT_FALSE(popup().ui.Text("lbl_name").isVisible());
  popup().ui.Button("btn_equip").performClick();
  // Shows that the tap was ignored altogether, not merely that it sent nothing: a tap that acts
  // starts the slide out at once.
  EXPECT_FALSE(popup().IsClosing());
  LeaveAlone();
  EXPECT_THAT(server.Take<CSFitOutEquip>(), IsEmpty());
  EXPECT_FALSE(guide.KeyEquip().IsViewOpen());
}

TEST_F(KeyEquipViewTest, APopupWithoutItsLayoutStillActsAndClosesSoTheQueueGoesOn) {
  // An empty layout leaves the popup without its button and labels, so the timer is the only thing
  // left to act. The role is level 30, below the limit of 69, so the sword is still put on.
  ui.WriteLayout("key_equip_ui_cfg", "[]");
  EXPECT_TRUE(Offer(GOOD_SWORD));
  LeaveAlone();
  EXPECT_THAT(server.Take<CSFitOutEquip>(), SizeIs(1));
  EXPECT_FALSE(popup().IsOpen());
  EXPECT_FALSE(guide.KeyEquip().IsViewOpen());
  ui.log.Clear();  // The missing nodes are logged.
}

TEST_F(KeyEquipViewTest, TheItemUseCardCountsDownOnItsButtonAndUsesTheItemAtZero) {
  KeyItemUseView& card = guide.KeyItemUsePopup();
  // The card is filled directly and not through the feed's check, so the feed is marked open by
  // hand. Otherwise the last line would hold even if the card never reported its close.
  guide.KeyEquip().MarkViewOpen();
  card.SetData({.equip_data = Item(15, ESSENCE), .eq_cfg = {}, .equip_old = std::nullopt, .use_item = true});
  ASSERT_TRUE(card.IsOpen());
  EXPECT_EQ(card.ui.Button("btn_use").getTitleText(), "使用(5)");
  // The few hundredths past the full second make sure that the tick has happened; they carry over,
  // so the steps below end at 4.05 and 5.05 seconds.
  ui.RunFor(1.05);
  EXPECT_EQ(card.ui.Button("btn_use").getTitleText(), "使用(4)");
  ui.RunFor(3);
  // At 4.05 seconds the count has not reached zero, so nothing may be sent yet; the next second
  // brings the one use request.
  EXPECT_THAT(server.Take<CSUseItemReq>(), IsEmpty());
  ui.RunFor(1);
  EXPECT_THAT(server.Take<CSUseItemReq>(), ElementsAre(testing::Field(&CSUseItemReq::series, Identity{15})));
  EXPECT_TRUE(card.IsClosing());
  // The card fades instead of sliding, so it has its own closing time, and the feed is released
  // only when that has passed.
  ui.RunFor(KeyItemUseView::FADE_SECONDS + 0.05);
  EXPECT_FALSE(card.IsOpen());
  EXPECT_FALSE(guide.KeyEquip().IsViewOpen());
}

}  // namespace
}  // namespace ostrel::test
