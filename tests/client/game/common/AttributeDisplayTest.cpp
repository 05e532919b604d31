#include "client/game/common/AttributeDisplay.h"

#include <gmock/gmock.h>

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
    paths.push_back(dynamic_cast<XImage&>(*std::get<XRichElementCustom>(element).node).getTexturePath());
  }
  return paths;
}

TEST_F(AttributeDisplayTest, FillsTheValueRowsThatTheLayoutHas) {
  auto& hp = Add<XText>("lbl_hp_val");
  auto& speed = Add<XText>("lbl_movespeed_val");
  Attribute attribute;
  attribute.max_hp = 10.5;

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
  FlushNextAttrView(widgets_, gain, 8);
  EXPECT_TRUE(attack.isVisible() && attack_arrow.isVisible() && speed.isVisible());
  EXPECT_EQ(attack.getString() + " " + speed.getString(), "+3 +8%");

  FlushArrowsNextAttrView(widgets_, gain, 8);
  EXPECT_TRUE(speed_arrow.isVisible());
  EXPECT_EQ(attack.getString() + " " + speed.getString(), "2.5 8%");
}

TEST_F(AttributeDisplayTest, SpellsAGradeWithUpToThreePictures) {
  auto& first = Add<XImage>("first");
  auto& second = Add<XImage>("second");
  const auto shown = [&] {
    const auto digit = [](const Node& image) {
      const std::string path = dynamic_cast<const XImage&>(image).getTexturePath();
      return path.substr(path.find("daxie_") + 6, 1);
    };
    std::string digits = digit(first);
    if (!second.isVisible()) return digits;
    digits += digit(second);
    for (const NodePtr& child : second.getChildren()) digits += digit(*child);
    return digits;
  };
  // The picture 0 is the word for ten.
  const std::pair<int, const char*> cases[] = {{7, "7"},   {99, "909"}, {21, "201"}, {20, "20"},
                                               {11, "01"}, {10, "0"},   {0, "0"}};
  for (const auto& [grade, digits] : cases) {
    FlushUiGradeView(first, second, grade);
    EXPECT_EQ(shown(), digits) << grade;
  }
}

TEST_F(AttributeDisplayTest, SetsTheThirdNumeralInLineWithTheOthers) {
  auto& first = Add<XImage>("first");
  auto& second = Add<XImage>("second");
  first.setPosition(50, 100);
  second.setPosition(50, 70);
  second.setScale(2);
  FlushUiGradeView(first, second, 21);
  EXPECT_EQ(second.convertToWorldSpace(second.getChildren().at(0)->getPosition()), (Vec2{50, 40}));
}

TEST_F(AttributeDisplayTest, DrawsANumberAsPictures) {
  const auto rich_text = CreateLabelAtlasImage(40);
  EXPECT_THAT(ImagesOf(*rich_text), ElementsAre("res/xui/common/4.png", "res/xui/common/0.png"));

  SetUiLabelAtlasImage("1:", *rich_text, {.prefix = "zdl_y_", .folder = "scene", .leading_image = "zdl_y_9"});
  EXPECT_THAT(ImagesOf(*rich_text), ElementsAre("res/xui/scene/zdl_y_9.png", "res/xui/scene/zdl_y_1.png",
                                                "res/xui/scene/zdl_y_colon.png"));
}

}  // namespace
}  // namespace ostrel
