/*
 * Builds a layout of named toggles, hands it to a radio group and checks which toggle stays
 * pressed as the group is tapped, set by index or shortened. Indices count from 1, and 0 stands
 * for no selection. The callback is set before the group takes its toggles, yet the first
 * selection is not reported.
 */
#include "client/gameui/widgets/RadioButton.h"

#include <gmock/gmock.h>

#include "support/Pictures.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RadioButtonTest : public testing::Test {
 protected:
  RadioButtonTest() {
    const NodePtr layout = Node::create();
    HandleRenderUnit->AddUi(layout);
    double x = 0;
    // The names are out of order and have a gap. The group takes toggle_radio0, 1 and 2 in the
    // order of their numbers and stops at the missing 3, so toggle_radio4 is left out and the
    // count is 3.
    for (const char* name : {"toggle_radio1", "btn_3", "toggle_radio0", "toggle_radio2", "toggle_radio4"}) {
      const auto toggle = XUI::CreateToggleButton(x += 100, 100, 0, 0, false, "res/xui/common/btn_106.png");
      toggle->setName(name);
      layout->addChild(toggle);
    }
    radio_.SetSelectCallback([this](int index) { reports_.push_back(index); });
    radio_.SetRadioButton(*layout);
  }

  static std::vector<std::string> Pressed() {
    std::vector<std::string> names;
    for (const auto& toggle : test::FindAll<XButton>()) {
      if (toggle->isTogglePressed()) names.push_back(toggle->getName());
    }
    return names;
  }

  test::TestUi ui_;
  RadioButton radio_;
  std::vector<int> reports_;
};

TEST_F(RadioButtonTest, ExactlyOneOfTheNumberedTogglesIsPressed) {
  EXPECT_EQ(radio_.GetCount(), 3);
  EXPECT_THAT(Pressed(), ElementsAre("toggle_radio0"));
  test::Tap(test::FindByName("toggle_radio2"));
  test::Tap(test::FindByName("toggle_radio2"));
  // The group has three toggles, so index 4 changes nothing and is not reported.
  radio_.SelectIndex(4);
  EXPECT_THAT(Pressed(), ElementsAre("toggle_radio2"));
  EXPECT_THAT(reports_, ElementsAre(3));
}

TEST_F(RadioButtonTest, DeletingTogglesKeepsASelection) {
  radio_.DelToggle(1);
  EXPECT_THAT(Pressed(), ElementsAre("toggle_radio1"));
  test::Tap(test::FindByName("toggle_radio2"));
  // toggle_radio2 stays selected but moves from index 2 to 1, and this shift is not reported.
  // Deleting it as the last toggle reports 0; the next deletion finds an empty group and reports
  // nothing.
  radio_.DelToggle(1);
  EXPECT_EQ(radio_.GetSelectIndex(), 1);
  radio_.DelLastToggle();
  radio_.DelLastToggle();
  EXPECT_THAT(reports_, ElementsAre(1, 2, 0));
}

TEST_F(RadioButtonTest, TheCountBadge) {
  const struct {
    int num;
    const char* picture;
    const char* text;
  } cases[] = {{9, "remind_bg", "9"}, {10, "remind_bg2", "10"}, {150, "remind_bg2", "99"}};
  for (const auto& [num, picture, text] : cases) {
    radio_.SetRemindNum(2, num);
    EXPECT_THAT(test::VisiblePictures(*radio_.GetToggle(2)), ElementsAre(picture));
    EXPECT_NE(test::FindByText(text), nullptr);
  }
  radio_.SetRemindNum(2, 0);
  EXPECT_THAT(test::VisiblePictures(*radio_.GetToggle(2)), IsEmpty());
  EXPECT_FALSE(test::ShowsText("0"));
}

}  // namespace
}  // namespace ostrel
