/*
 * Checks the wing data's lookups, how it digests a server info, and the requests the wing feature
 * sends. WingEvol owns the WingEvolData under test. An info goes in through OnSwingInfo, which
 * stores it and returns what changed since the one before, so the order of the infos in a test
 * matters. The lookups read configuration tables, and one test builds WingEvolData from small JSON
 * tables of its own to reach gaps in the ids. The sender test stores an info first, because the
 * amounts sent depend on the current level and grade.
 */
#include "client/game/wing/older/WingEvolData.h"

#include <gmock/gmock.h>

#include "client/game/common/Colors.h"
#include "client/game/wing/older/WingEvol.h"
#include "engine/base/Json.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// Levels 1 to 30 in three big grades, whose first two share a look; 12 magic-circle grades in three looks.
class WingEvolDataTest : public testing::Test {
 protected:
  WingEvolData& data() { return evol.Data(); }
  // An info whose chosen look equals its level. The default grade of 0 stands for having no magic
  // circle yet.
  static SwingInfo Info(int level, int grade = 0) {
    return {.select_jinhua_img = level, .jinhua = level, .jinhua_bless = 10, .grade = grade};
  }

  TestUi ui;
  WingEvol evol;
};

TEST_F(WingEvolDataTest, BeforeAnyInfoNoLevelIsLegal) {
  EXPECT_EQ(data().GetJinHua(), 0);
  // Nothing chosen is -1, which keeps it apart from the special look with id 0.
  EXPECT_EQ(data().GetSelectSpecialImg(), -1);
  EXPECT_FALSE(data().GetFaZhenData().grade);
  // Legal levels run from 1 to 30 with both ends included, so the initial level of 0 is not one of
  // them.
  EXPECT_FALSE(data().IsLegalGrade(0));
  EXPECT_TRUE(data().IsLegalGrade(30));
  EXPECT_FALSE(data().IsLegalGrade(31));
  EXPECT_EQ(data().GetSpecialImgJihuo(0), 0);
}

TEST_F(WingEvolDataTest, TheListsFollowTheBigGradesAndTheLooks) {
  EXPECT_THAT(data().GetBiggradeWingImageCfg(),
              ElementsAre(Field(&WingImageEntry::level, 1), Field(&WingImageEntry::level, 11),
                          Field(&WingImageEntry::level, 21)));
  // One entry for each distinct look. Big grades 1 and 2 share look 101, so three big grades give
  // two entries, and the list below names big grades 1 and 3 as the first with each look.
  EXPECT_THAT(data().GetWingImageCfg(),
              ElementsAre(Field(&WingImageEntry::res_id, 101), Field(&WingImageEntry::res_id, 102)));
  EXPECT_THAT(data().GetShowWingImageCfg(),
              ElementsAre(Field(&WingShowLook::big_grade, 1), Field(&WingShowLook::big_grade, 3)));
  EXPECT_THAT(
      data().GetShowFzImageCfg(),
      ElementsAre(Field(&FzShowLook::grade, 1), Field(&FzShowLook::grade, 6), Field(&FzShowLook::grade, 11)));
  // Positions in the look list count from 1, and 0 means not found.
  EXPECT_EQ(data().GetShowWingImageCfgindex(102), 2);
  EXPECT_EQ(data().GetShowWingImageCfgindex(999), 0);
  EXPECT_EQ(data().GetWingImageIndexWithLevel(0), 0);
  // The look changes at level 21, not at 11. Level 20 is therefore still position 1 among the
  // looks, while it is position 2 among the big grades.
  EXPECT_EQ(data().GetWingImageIndexWithLevel(20), 1);
  EXPECT_EQ(data().GetWingImageIndexWithLevel(21), 2);
  EXPECT_EQ(data().GetBiggradeWingImageIndexWithLevel(20), 2);
  // The position in the look list picks the entry of the big-grade list: level 11's.
  EXPECT_EQ(data().GetWingHeadResId(25, 2), 1012);
}

TEST_F(WingEvolDataTest, TheChosenLooksFirstLevelAndTheLastMagicCircleGrade) {
  // The result is the first level of the chosen level's group of ten: 15 and 20 both give 11, and
  // 10 gives 1. Zero and negative choices also end at 1.
  const struct {
    int chosen;
    int first;
  } cases[] = {{15, 11}, {20, 11}, {11, 11}, {10, 1}, {1, 1}, {0, 1}, {-3, 1}};
  for (const auto& c : cases) {
    data().SetSelectImageId(c.chosen);
    EXPECT_EQ(data().GetImgLevel(), c.first) << c.chosen;
  }
  EXPECT_FALSE(data().GetIsFaZhenMaxGrade(-1));
  EXPECT_FALSE(data().GetIsFaZhenMaxGrade(0));
  EXPECT_TRUE(data().GetIsFaZhenMaxGrade(12));
  EXPECT_EQ(data().GetFaZhenResId(6), 3102);
  // There are 12 grades, so 13 has no row and the lookup comes back empty.
  EXPECT_FALSE(data().GetFaZhenResId(13));
}

TEST_F(WingEvolDataTest, AnInfoIsStoredAndTellsWhatChanged) {
  SwingInfo first = Info(0, 1);
  // Marks the special look with id 1 as active, which is read back below through
  // GetSpecialImgJihuo.
  first.special_img_flag[1] = 1;
  SwingInfoEffects effects = evol.OnSwingInfo(first);
  EXPECT_EQ(data().GetJinHua(), 1) << "a level of 0 is stored as 1";
  // The comparison is with the stored level, 0 before any info, so the very first info already
  // counts as a change.
  EXPECT_TRUE(effects.level_changed);
  EXPECT_EQ(data().GetSpecialImgJihuo(1), 1);
  EXPECT_EQ(data().GetAllJinHuaAttribute().max_hp, 500);

  // The same level and grade again: a repeated info must not report a change.
  effects = evol.OnSwingInfo(Info(1, 1));
  EXPECT_FALSE(effects.level_changed);
  EXPECT_FALSE(effects.grade_changed);

  effects = evol.OnSwingInfo(Info(2, 2));
  EXPECT_TRUE(effects.level_changed);
  EXPECT_EQ(effects.star_effect, 2);
  EXPECT_EQ(effects.fz_star_effect, 2);
  EXPECT_FALSE(effects.new_look_level);

  effects = evol.OnSwingInfo(Info(10, 2));
  EXPECT_FALSE(effects.star_effect) << "the tenth star plays no star effect";
  effects = evol.OnSwingInfo(Info(11, 12));
  // Level 11 begins the second big grade. It is reported although its look is the same as level
  // 1's, so the report follows the big grade and not the picture.
  EXPECT_EQ(effects.new_look_level, 11);
  EXPECT_TRUE(effects.is_fazhen_max);
}

TEST_F(WingEvolDataTest, TheLookupsByLevelAndByItem) {
  // A name joins the big grade and the star: level 15 is grade 2, star 5. The next look from level
  // 1 is level 21, since level 11 shares the look of level 1. The last look has none after it, and
  // levels outside 1 to 30 have neither name nor next look.
  const struct {
    int level;
    std::string name;
    std::optional<int> next_look;  // The level of the look after the level's.
  } cases[] = {{1, "一阶1星", 21}, {15, "二阶5星", 21}, {21, "三阶1星", {}}, {0, "", {}}, {31, "", {}}};
  for (const auto& c : cases) {
    EXPECT_EQ(data().GetWingName(c.level).text, c.name) << c.level;
    const WingJinhuaRow* next = data().GetNextWingImageCfgWithLevel(c.level);
    // The lookup returns a null pointer when no look follows. It is turned into an empty optional
    // so that both outcomes fit one comparison.
    EXPECT_EQ(next ? std::optional<int>(next->level) : std::nullopt, c.next_look) << c.level;
  }
  // The colour is picked by big grade, 2 for level 15. A level without a name falls back to white.
  EXPECT_EQ(data().GetWingName(15).colour, JINJIE_COLOR3B[2]);
  EXPECT_EQ(data().GetWingName(0).colour, COLOR3B::WHITE);

  const std::optional<SpecialWingRes> silver = data().GetWingResByItemId(6202);
  ASSERT_TRUE(silver);
  EXPECT_EQ(silver->res_id, 202);
  EXPECT_EQ(silver->row->name, "银翼");
  // An item that belongs to no special wing gives an empty result.
  EXPECT_FALSE(data().GetWingResByItemId(6101));
  EXPECT_THAT(data().GetSpcWinList(),
              ElementsAre(Field(&WingSpecialImgRow::item_id, 6201), Field(&WingSpecialImgRow::item_id, 6202),
                          Field(&WingSpecialImgRow::item_id, 6203)));
}

TEST_F(WingEvolDataTest, TheSpecialListFillsTheIdsItSkips) {
  // Id 4 is missing, so the run from 1 ends at 3 and the entry with id 5 is left out, although the
  // table has it.
  const WingEvolData sparse(WingAutoConfig::Read(*Json::Parse(
      R"({"special_img": {"0": {"item_id": 7000}, "1": {"item_id": 7001}, "2": {"item_id": 7002},
                          "3": {"item_id": 7003}, "5": {"item_id": 7005}}})")));
  EXPECT_THAT(sparse.GetSpcWinList(),
              ElementsAre(Field(&WingSpecialImgRow::item_id, 7000), Field(&WingSpecialImgRow::item_id, 7001),
                          Field(&WingSpecialImgRow::item_id, 7002), Field(&WingSpecialImgRow::item_id, 7003)))
      << "ids up to the last of the run from 1";
  // Here the run from 1 is empty, yet ids 0 to 2 are still listed. Ids 0 and 1 have no row and
  // appear with an item id of 0.
  const WingEvolData gap(WingAutoConfig::Read(*Json::Parse(R"({"special_img": {"2": {"item_id": 7002}}})")));
  EXPECT_THAT(gap.GetSpcWinList(),
              ElementsAre(Field(&WingSpecialImgRow::item_id, 0), Field(&WingSpecialImgRow::item_id, 0),
                          Field(&WingSpecialImgRow::item_id, 7002)))
      << "ids 0 to 2 at least, the missing ones empty";
}

// The magic circle's upgrade is a request of its own (52/6), never the live wing upgrade (66/2). Each
// request goes out in the bytes of its layout.
TEST_F(WingEvolDataTest, TheSendersSendTheirRequestsInTheirBytes) {
  ConnectedGameServer server;
  // With no grade there is no row to take the amount from, so the call returns nothing and sends
  // nothing.
  EXPECT_EQ(evol.SendWingUpgrade(WingDataConst::AUTOBUY::YES, true), std::nullopt)
      << "a one-key request without a magic circle";
  EXPECT_TRUE(server.Sent().empty());
  // Level 12 and grade 3 have different amounts, 5 and 3, so a sender that read the wrong table
  // would show in the bytes.
  evol.OnSwingInfo(Info(12, 3));
  evol.SendUppEvolHaReq(WingDataConst::AUTOBUY::YES);  // The level's pack_num.
  evol.SendUppEvolHaReq(WingDataConst::AUTOBUY::NO);
  evol.SendWingUpgrade(WingDataConst::AUTOBUY::YES, true);  // The grade's pack_num.
  // Without the one-key choice the amount is 1, whatever the grade's own amount is.
  evol.SendWingUpgrade(WingDataConst::AUTOBUY::YES, false);
  evol.SendUseImageReq(2, 1);
  evol.SendWingUseGrade(6);
  // The expected requests in the order sent. An upgrade is one byte for the automatic purchase and
  // two bytes for the amount, low byte first, so 05 00 is 5. The ids of the last two take four
  // bytes. The lengths are given because the bodies contain zero bytes, at which a plain literal
  // would be cut off.
  const struct {
    uint16_t msg_type;
    std::string body;
  } expected[] = {
      {CSWingPromoteJinghua::MSG_TYPE, std::string("\x01\x05\x00", 3)},
      {CSWingPromoteJinghua::MSG_TYPE, std::string("\x00\x01\x00", 3)},
      {CSWingFaZhenUpgrade::MSG_TYPE, std::string("\x01\x03\x00", 3)},
      {CSWingFaZhenUpgrade::MSG_TYPE, std::string("\x01\x01\x00", 3)},
      {CSWingUseImage::MSG_TYPE, std::string("\x02\x00\x00\x00\x01", 5)},
      {CSWingUseGrade::MSG_TYPE, std::string("\x06\x00\x00\x00", 4)},
  };
  // Stops on a wrong count, because the loop indexes the sent requests by the length of expected.
  ASSERT_EQ(server.Sent().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    // Adds the position of the request to a failure message, since the same two checks run for
    // each of them.
    SCOPED_TRACE(i);
    EXPECT_EQ(server.Sent()[i].msg_type, expected[i].msg_type);
    EXPECT_EQ(server.Sent()[i].body, expected[i].body);
  }
}

}  // namespace
}  // namespace ostrel::test
