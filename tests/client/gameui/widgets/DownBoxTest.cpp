/*
 * Checks a drop-down box: a button opens a list, and a choice by touch or by code shows the
 * entry's name and closes the list. The fixture builds the box from an inline layout, counts
 * button clicks and records the index at each choice. Taps go to screen points or to widgets found
 * by their text, so layout, list and callbacks are exercised together.
 */
#include "client/gameui/widgets/DownBox.h"

#include <gmock/gmock.h>

#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr char BOX_LAYOUT[] = R"({"t": "ph", "x": 400, "y": 400, "w": 200, "h": 40, "c": [
  {"n": "img_item_bg", "x": 100, "y": 20, "w": 200, "h": 40, "p": "res/xui/common/cell_100.png"},
  {"n": "img_list_bg", "x": 100, "y": -75, "w": 200, "h": 150, "p": "res/xui/common/img9_126.png"},
  {"n": "txt_select", "x": 0, "y": 32, "w": 160, "h": 24},
  {"n": "btn_down", "x": 180, "y": 20, "pn": "res/xui/common/img9_101.png"},
  {"n": "ph_list", "x": 100, "y": 75, "w": 190, "h": 140},
  {"n": "ph_item", "w": 190, "h": 30, "c": [{"t": "text", "n": "txt_name", "y": 28, "w": 190, "h": 24}]}]})";
// The box is 200 by 40 around (400, 400), so its lower-left corner is (300, 380); btn_down at
// (180, 20) inside it lands on (480, 400).
constexpr Vec2 BUTTON{480, 400};

struct Potion {
  int id = 0;
  std::string name;
};

class DownBoxTest : public testing::Test {
 protected:
  DownBoxTest() {
    HandleRenderUnit->AddUi(box->Create(test::InlineLayout(BOX_LAYOUT)));
    box->SetClickBtnCallBack([this] { ++clicks; });
    box->SetSelectListCallBack([this] { choices.push_back(box->GetListSelectIndex()); });
    box->SetDataList(std::vector<Potion>{{7, "小"}, {8, "中"}, {9, "大"}});
    ui.RunFor(0.1);
  }

  test::TestUi ui;
  std::unique_ptr<DownBox> box = std::make_unique<DownBox>();
  int clicks = 0;
  std::vector<int> choices;
};

TEST_F(DownBoxTest, TheButtonOpensAndClosesTheList) {
  test::Tap(BUTTON);
  EXPECT_THAT(test::VisibleTexts(), UnorderedElementsAre("请设置", "小", "中", "大"));
  test::Tap(BUTTON);
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("请设置"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(DownBoxTest, AChoiceByTouchOrByCodeShowsAndClosesTheList) {
  test::Tap(BUTTON);
  test::Tap(test::FindByText("中"));
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("中"));
  // Indexes count from 1: choice 2 is the record with id 8.
  EXPECT_EQ(box->GetListSelectItem()->GetRecord<Potion>()->id, 8);

  box->SetDataList(std::vector{10, 20, 30});
  box->SetListSelectItem(3);
  // There is no fourth record, so this neither changes the choice nor calls back; choices holds
  // just 2 and 3.
  box->SetListSelectItem(4);
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("30"));
  EXPECT_THAT(choices, ElementsAre(2, 3));
  EXPECT_EQ(box->GetListSelectIndex(), 3);
}

TEST_F(DownBoxTest, TheCallbackMayDestroyTheBox) {
  box->SetSelectListCallBack([this] { box.reset(); });
  test::Tap(BUTTON);
  test::Tap(test::FindByText("大"));
  test::Tap(BUTTON);
  EXPECT_EQ(box, nullptr);
  // The one click is from the tap that opened the list; the tap after the box's destruction
  // reaches no callback.
  EXPECT_EQ(clicks, 1);
}

TEST_F(DownBoxTest, WithoutAListTheButtonOnlyCallsBack) {
  // This layout has a button but no list nodes, so setting data and selecting must be harmless and
  // leave the index at 0.
  DownBox bare;
  HandleRenderUnit->AddUi(bare.Create(test::InlineLayout(
      R"({"t": "ph", "x": 50, "y": 50, "c": [{"n": "btn_down", "pn": "res/xui/common/img9_101.png"}]})")));
  bare.SetClickBtnCallBack([this] { ++clicks; });
  bare.SetDataList({"a"});
  bare.SetListSelectItem(1);
  test::Tap(Vec2{50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(bare.GetListSelectIndex(), 0);
}

}  // namespace
}  // namespace ostrel
