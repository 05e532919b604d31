/*
 * Checks the helpers that write attribute values, gains, grades and numbers into widgets. A test
 * registers just the widgets it needs under the names the helpers look up, calls one helper and
 * reads back texts, visibility or picture paths. Pictures are judged by file name, which for
 * grades is turned back into the numeral shown and compared with the written form.
 */
#include "client/game/common/AttributeDisplay.h"

#include <gmock/gmock.h>

#include "client/game/common/CommonTexts.h"
#include "client/gameui/UiNodes.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using namespace CommonDataManager;
using testing::ElementsAre;

class AttributeDisplayTest : public testing::Test {
 protected:
  // The map shares ownership of the node, so the returned reference stays valid as long as
  // widgets_ keeps the entry.
  template <class T>
  T& Add(const std::string& name) {
    const auto node = std::make_shared<T>();
    widgets_.Add(name, std::make_shared<NodeEntry>(NodeEntry{node}));
    return *node;
  }

  test::TestUi ui_;
  NodeMap widgets_;
};

std::vector<std::string> ImagesOf(const XRichText& rich_text) {
  std::vector<std::string> paths;
  for (const XRichElement& element : rich_text.getElements()) {
    // Throws if an element is not a custom node or its node not an image, so a number drawn as
    // plain text fails the test.
    paths.push_back(dynamic_cast<XImage&>(*std::get<XRichElementCustom>(element).node).getTexturePath());
  }
  return paths;
}

TEST_F(AttributeDisplayTest, FillsTheValueRowsThatTheLayoutHas) {
  auto& hp = Add<XText>("lbl_hp_val");
  auto& speed = Add<XText>("lbl_movespeed_val");
  Attribute attribute;
  attribute.max_hp = 10.5;

  // Only two rows exist, and the others must be passed over without an error in the log. 10.5 is
  // rounded to 11, and the speed row stays empty until a percentage is given.
  FlushAttrView(widgets_, attribute);
  EXPECT_EQ(hp.getString(), "11");
  EXPECT_EQ(speed.getString(), "");
  FlushAttrView(widgets_, attribute, 5);
  EXPECT_EQ(speed.getString(), "+5%");
  EXPECT_THAT(ui_.log.Errors(), testing::IsEmpty());
}

TEST_F(AttributeDisplayTest, ShowsAGainAndItsArrowOnlyWhenThereIsOne) {
  auto& attack = Add<XText>("lbl_gongji_add");
  auto& attack_arrow = Add<XImage>("img_gongji_add");
  auto& speed = Add<XText>("lbl_movespeed_add");
  auto& speed_arrow = Add<XImage>("img_movespeed_add");
  Attribute gain;

  FlushArrowsNextAttrView(widgets_, gain, 0);
  EXPECT_FALSE(attack.isVisible() || attack_arrow.isVisible() || speed.isVisible() ||
               speed_arrow.isVisible());

  gain.gong_ji = 2.5;
  gain.move_speed = 1;
  // The speed text takes its 8 from the last argument, not from move_speed, which is 1. This form
  // rounds 2.5 up and adds a plus sign, while the arrows form below prints the values as they are.
  FlushNextAttrView(widgets_, gain, 8);
  EXPECT_TRUE(attack.isVisible() && attack_arrow.isVisible() && speed.isVisible());
  EXPECT_EQ(attack.getString() + " " + speed.getString(), "+3 +8%");

  FlushArrowsNextAttrView(widgets_, gain, 8);
  EXPECT_TRUE(speed_arrow.isVisible());
  EXPECT_EQ(attack.getString() + " " + speed.getString(), "2.5 8%");
}

TEST_F(AttributeDisplayTest, SpellsEveryGradeAsItsChineseNumeral) {
  auto& first = Add<XImage>("first");
  auto& second = Add<XImage>("second");
  // What each picture shows: "daxie_0" is the word for ten.
  const auto numeral = [](const Node& image) -> std::string {
    const std::string path = dynamic_cast<const XImage&>(image).getTexturePath();
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name == "daxie_ling.png") return "零";
    if (name == "daxie_0.png") return "十";
    // The digit stands right after the six characters of "daxie_", so "daxie_7.png" gives 7. The
    // two names handled above do not fit this rule: one has no digit there, and 0 means ten.
    return std::string(GetSimplifiedCHNNum(name.at(6) - '0'));
  };
  const auto shown = [&] {
    std::string text = numeral(first);
    if (!second.isVisible()) return text;
    text += numeral(second);
    // A third numeral is a child of the second picture: for 21 the first shows 二, the second 十 and
    // the child 一.
    for (const NodePtr& child : second.getChildren()) text += numeral(*child);
    return text;
  };
  // Written out by hand, so these cases hold without GetSimplifiedCHNNum as the judge, which the
  // loop over all grades below relies on.
  const std::pair<int, const char*> cases[] = {{0, "零"},    {7, "七"},      {10, "十"},     {11, "十一"},
                                               {20, "二十"}, {21, "二十一"}, {35, "三十五"}, {99, "九十九"}};
  for (const auto& [grade, text] : cases) {
    FlushUiGradeView(first, second, grade);
    EXPECT_EQ(shown(), text) << grade;
  }
  // Upwards, so that a grade of three pictures is followed by one of two (29, 30).
  for (int grade = 0; grade < 100; ++grade) {
    FlushUiGradeView(first, second, grade);
    EXPECT_EQ(shown(), GetSimplifiedCHNNum(grade)) << grade;
  }
  EXPECT_THAT(ui_.log.Errors(), testing::IsEmpty());

  // 100 is the first grade beyond the pictures: the second picture is hidden and the log tells of
  // it.
  FlushUiGradeView(first, second, 100);
  EXPECT_FALSE(second.isVisible());
  EXPECT_TRUE(ui_.log.Contains("no numerals for the grade"));
}

TEST_F(AttributeDisplayTest, SetsTheThirdNumeralInLineWithTheOthers) {
  auto& first = Add<XImage>("first");
  auto& second = Add<XImage>("second");
  first.setPosition(50, 100);
  second.setPosition(50, 70);
  // The child's position is in the scaled space of the second picture, so a step of 30 on the
  // screen is only 15 there. Compared in world space, the three must lie at 100, 70 and 40.
  second.setScale(2);
  FlushUiGradeView(first, second, 21);
  EXPECT_EQ(second.convertToWorldSpace(second.getChildren().at(0)->getPosition()), (Vec2{50, 40}));
}

TEST_F(AttributeDisplayTest, DrawsANumberAsPictures) {
  const auto rich_text = CreateLabelAtlasImage(40);
  EXPECT_THAT(ImagesOf(*rich_text), ElementsAre("res/xui/common/4.png", "res/xui/common/0.png"));

  // The new pictures replace the 4 and the 0. The leading image is given by its whole name and
  // gets no prefix, while the colon, unfit for a file name, becomes "colon".
  SetUiLabelAtlasImage("1:", *rich_text, {.prefix = "zdl_y_", .folder = "scene", .leading_image = "zdl_y_9"});
  EXPECT_THAT(ImagesOf(*rich_text), ElementsAre("res/xui/scene/zdl_y_9.png", "res/xui/scene/zdl_y_1.png",
                                                "res/xui/scene/zdl_y_colon.png"));
}

}  // namespace
}  // namespace ostrel
