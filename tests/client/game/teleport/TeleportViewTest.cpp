/*
 * Checks teleporting from the table of places to the request sent. The table is split into groups,
 * a group's places are laid out two to a row, and each button is coloured by whether the role
 * meets the place's requirement. The server alone decides about the journey: a red button sends
 * its request too, and the window closes when the answer comes. Colours are computed while the
 * layout is built, so the role's attributes must be set before the window opens.
 */
#include "client/game/teleport/TeleportView.h"

#include <gmock/gmock.h>

#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/teleport/TeleportCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Group numbers are the positions in the table's list, counted from 1.
constexpr int TOWN = 1;
constexpr int FIELD = 2;

TEST(TeleportTableTest, PlacesPairUpInRowsAndAnOddOneStandsAlone) {
  test::TestUi ui;
  const TeleportTable table = TeleportTable::Load();
  std::vector<TeleportDest> five(5);
  const struct {
    const std::vector<TeleportDest>* places;
    size_t rows;
    bool last_has_second;
  } cases[] = {
      {table.GetGroup(TOWN), 2, true},
      {table.GetGroup(FIELD), 6, true},
      {&five, 3, false},
      {table.GetGroup(3), 0, false},
  };
  for (const auto& c : cases) {
    // A group with no places, such as 3, is passed on as it comes and gives no rows.
    const std::vector<TeleportRow> rows = ChangeConfigTable(c.places, 2);
    ASSERT_EQ(rows.size(), c.rows);
    // back() on an empty vector is undefined, so the case without rows ends here.
    if (rows.empty()) continue;
    EXPECT_EQ(rows.back().second.has_value(), c.last_has_second);
    // first_index is the place's position in its group, counted from 1. Five places give three
    // rows, and the last begins at 2 * 3 - 1 = 5 with no second place.
    EXPECT_EQ(rows.back().first_index, static_cast<int>(2 * c.rows - 1));
  }
  // Index 5 is position 6, the second place of row 3, which the window tests below press and read.
  EXPECT_EQ(table.GetGroup(FIELD)->at(5).title, "幽灵船(二转)");
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST(TeleportTableTest, ABrokenTableIsLoggedAndGivesNoPlaces) {
  test::TestUi ui;
  // An object where a list is expected is one error; scenes that are not a list are the other. The
  // broken first group does not disturb the second, which keeps its number, and a missing level
  // counts as 0 without an error.
  const TeleportTable not_a_list = TeleportTable::FromJson(*Json::Parse(R"({"scenes": []})"));
  const TeleportTable bad_group =
      TeleportTable::FromJson(*Json::Parse(R"([{"scenes": 3}, {"scenes": [{"title": "a"}]}])"));
  EXPECT_EQ(not_a_list.GetGroup(TOWN), nullptr);
  EXPECT_EQ(bad_group.GetGroup(TOWN), nullptr);
  ASSERT_NE(bad_group.GetGroup(FIELD), nullptr);
  EXPECT_EQ(bad_group.GetGroup(FIELD)->at(0).level, 0);
  EXPECT_THAT(ui.log.Errors(), testing::SizeIs(2));
}

class TeleportViewTest : public testing::Test {
 protected:
  TeleportViewTest() {
    // Must come before the window opens. The level is enough for a place that asks for 40, while
    // no ACTOR_CIRCLE is set.
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 45;
    ViewManager::Instance->Open(ViewName::TeleportView);
    ui.FinishLoading(ctrl.View());
    ui.RunFor(0.1);
  }
  ~TeleportViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  // Rows count from 1 and click_index is TeleportView::First or Second. Gives null when the list
  // has no such row.
  XButton* Button(int group, int row, int click_index) {
    const TeleportBtnRender* render = ctrl.View().GetList(group)->GetItemAt(row);
    return render != nullptr ? render->GetButton(click_index) : nullptr;
  }

  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role;
  TeleportCtrl ctrl;
};

TEST_F(TeleportViewTest, TitlesAreGreenWhereTheRoleMeetsTheRequirement) {
  ASSERT_EQ(ctrl.View().GetList(TOWN)->GetCount(), 2);
  ASSERT_EQ(ctrl.View().GetList(FIELD)->GetCount(), 6);
  for (int row = 1; row <= 2; ++row) {
    for (int place : {TeleportView::First, TeleportView::Second}) {
      EXPECT_EQ(Button(TOWN, row, place)->getTitleColor(), COLOR3B::COLOR_1CF21C) << row << place;
    }
  }
  std::vector<std::string> green;
  for (int row = 1; row <= 6; ++row) {
    for (int place : {TeleportView::First, TeleportView::Second}) {
      const XButton& button = *Button(FIELD, row, place);
      const bool is_green = button.getTitleColor() == COLOR3B::COLOR_1CF21C;
      if (is_green) green.push_back(button.getTitleText());
      if (!is_green) EXPECT_EQ(button.getTitleColor(), COLOR3B::COLOR_FF3934);
      // The picture has to change together with the colour.
      EXPECT_EQ(button.getImage().path(), ResPath::GetTeleport(is_green ? "005" : "004"));
    }
  }
  EXPECT_THAT(green, ElementsAre("山谷(40级)"));
}

TEST_F(TeleportViewTest, EveryButtonAsksForItsGroupAndPositionRedOrNot) {
  // Row 3, second place, is position 2 * 3 = 6. The role does not meet its requirement, so this is
  // a red button.
  test::Tap(Button(FIELD, 3, TeleportView::Second));
  test::Tap(Button(TOWN, 1, TeleportView::First));
  const auto asked = server.Take<CSUserTeleportReq>();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(std::tuple(static_cast<int>(asked[0].tab_index), static_cast<int>(asked[0].scene_index)),
            std::tuple(FIELD, 6));
  EXPECT_EQ(std::tuple(static_cast<int>(asked[1].tab_index), static_cast<int>(asked[1].scene_index)),
            std::tuple(TOWN, 1));
}

TEST_F(TeleportViewTest, TheServersAnswerClosesTheWindowAndLaterChangesNothing) {
  server.Push(SCTeleportInfoRet{});
  EXPECT_FALSE(ctrl.View().IsOpen());
  // An answer may also come when the window is already closed, and must not open it again.
  server.Push(SCTeleportInfoRet{});
  EXPECT_FALSE(ctrl.View().IsOpen());
}

TEST_F(TeleportViewTest, TheColoursFollowTheRoleWhenTheLayoutIsBuiltAgain) {
  ctrl.View().Close();
  role.attrs[OBJ_ATTR::ACTOR_CIRCLE] = 2;
  // Waiting longer than RELEASE_DELAY lets the closed window give up its layout, so that opening
  // it builds the buttons anew with the changed attribute.
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 0.5);
  ViewManager::Instance->Open(ViewName::TeleportView);
  ui.FinishLoading(ctrl.View());
  ui.RunFor(0.1);
  EXPECT_EQ(Button(FIELD, 3, TeleportView::Second)->getTitleText(), "幽灵船(二转)");
  EXPECT_EQ(Button(FIELD, 3, TeleportView::Second)->getTitleColor(), COLOR3B::COLOR_1CF21C);
  // Position 7, the next place, asks for more than this role has and stays red.
  EXPECT_EQ(Button(FIELD, 4, TeleportView::First)->getTitleColor(), COLOR3B::COLOR_FF3934);
}

}  // namespace
}  // namespace ostrel
