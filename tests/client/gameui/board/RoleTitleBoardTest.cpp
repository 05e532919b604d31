/*
 * Tests how RoleTitleBoard unpacks a role's title value into ids, shows their effects in its slots
 * and places those slots above the name lines. ShowTitles writes the value into the RoleVo and
 * hands it to the board, and Slots then reduces each slot to a short string for comparison. The
 * fake scene and title ports are bound before the board is built. The glow board and the static
 * red-name filter are tested on their own.
 */
#include "client/gameui/board/RoleTitleBoard.h"

#include <gmock/gmock.h>

#include "client/game/common/CommonConsts.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/gameui/board/FakeBoardScene.h"
#include "client/ports/ExploitPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/AnimateSprite.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using test::CAMP_WAR_SCENE;

struct FakeTitles : RolePort, ExploitPort {
  // Title 9 stands for a title without an effect; every other id plays effect 990, so the slots
  // show that a title is there but not which one.
  int GetTitleEffId(int title_id) const override { return title_id == 9 ? 0 : 990; }
  std::optional<std::string> GetExploitTitleName(int /*level*/) const override { return "rank"; }
  // Both bases bring a Binding of their own, so the type has to be named through its base.
  RolePort::Binding role_binding{*this};
  ExploitPort::Binding exploit_binding{*this};
};

class RoleTitleBoardTest : public testing::Test {
 protected:
  // Each slot: hidden, or the effect that it plays ("" for none).
  std::vector<std::string> Slots() const {
    std::vector<std::string> slots;
    for (int i = 0; i < RoleTitleBoard::SLOT_COUNT; ++i) {
      const Title* title = board.GetSlot(i);
      // A slot that has no Title object counts as hidden too, so callers need not tell the two
      // apart.
      if (title == nullptr || !title->GetView()->isVisible()) {
        slots.push_back("hidden");
        continue;
      }
      const auto& children = title->GetView()->getChildren();
      const auto sprite =
          children.empty() ? nullptr : std::dynamic_pointer_cast<AnimateSprite>(children.front());
      slots.push_back(sprite ? sprite->getAnimateName() : "");
    }
    return slots;
  }

  void ShowTitles(double value) {
    vo.SetAttr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE, value);
    board.CreateTitleEffect(vo);
  }

  test::TestUi ui;
  test::FakeBoardScene scene;
  FakeTitles titles;
  RoleVo vo;
  RoleTitleBoard board;
};

TEST_F(RoleTitleBoardTest, TheTitleValueHoldsTwoIdsLowByteFirst) {
  EXPECT_THAT(RoleTitleBoard::FilterTitle(std::nullopt), IsEmpty());
  EXPECT_THAT(RoleTitleBoard::FilterTitle(0), IsEmpty());
  // 0x0305 has 5 in its low byte and 3 in the next one, so 5 comes first.
  EXPECT_THAT(RoleTitleBoard::FilterTitle(0x0305), ElementsAre(5, 3));
  // A zero byte is no title and leaves no gap: with the low byte empty, 3 moves to the first
  // place.
  EXPECT_THAT(RoleTitleBoard::FilterTitle(0x0300), ElementsAre(3));
  EXPECT_THAT(RoleTitleBoard::FilterTitle(0x0012), ElementsAre(0x12));
}

TEST_F(RoleTitleBoardTest, SlotsShowTheTitlesAndHideWhereThereAreFewer) {
  ShowTitles(0);
  EXPECT_THAT(Slots(), ElementsAre("hidden", "hidden"));
  ShowTitles(0x0305);
  EXPECT_THAT(Slots(), ElementsAre("effect_ui_990", "effect_ui_990"));
  ShowTitles(0x0300);
  EXPECT_THAT(Slots(), ElementsAre("effect_ui_990", "hidden"));
  ShowTitles(0x0009);  // A title without an effect: an empty slot that shows.
  EXPECT_THAT(Slots(), ElementsAre("", "hidden"));
}

TEST_F(RoleTitleBoardTest, SlotsRiseByTheLinesUnderThemButNotByTheScale) {
  ShowTitles(0x0305);
  board.SetTitleListOffsetY(100);
  // The slots stand 90 apart above the offset: 100 + 90 = 190 and 100 + 180 = 280.
  EXPECT_EQ(board.GetSlot(0)->GetView()->getPosition(), (Vec2{0, 190}));
  EXPECT_EQ(board.GetSlot(1)->GetView()->getPosition(), (Vec2{0, 280}));

  vo.guild_name = "Wolves";
  vo.SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL, 1);
  // The board has to see the changed role before the offset is applied again. The guild and office
  // lines then add 50, and the first slot goes from 190 to 240.
  board.CreateTitleEffect(vo);
  board.SetTitleListOffsetY(100);
  EXPECT_EQ(board.GetSlot(0)->GetView()->getPosition().y, 240);

  board.GetRootNode()->setScale(2);
  board.SetTitleListOffsetY(100);
  // The first term fits (100 + 20) / 2 = 60, the part that the scale divides. The 50 for the lines
  // and the slot's own 70 or 160 stay whole; at scale 1 the same sum is 120 + 50 + 70 = 240.
  EXPECT_EQ(board.GetSlot(0)->GetView()->getPosition().y, 60 + 50 + 70);
  EXPECT_EQ(board.GetSlot(1)->GetView()->getPosition().y, 60 + 50 + 160);
}

TEST_F(RoleTitleBoardTest, TheCampWarHidesBothSlotsAndElsewhereBothShow) {
  ShowTitles(0x0003);
  scene.scene_id = CAMP_WAR_SCENE;
  // Changing the scene's id alone does not touch the slots; the view follows when this call asks
  // again.
  board.UpdateFactionBattleTitleView(vo);
  EXPECT_THAT(Slots(), ElementsAre("hidden", "hidden"));
  scene.scene_id = 1;
  board.UpdateFactionBattleTitleView(vo);
  EXPECT_THAT(Slots(), ElementsAre("effect_ui_990", ""));  // The slot without a title shows, empty.
}

TEST_F(RoleTitleBoardTest, TheGodEquipmentGlowHidesAtZeroAndRestartsOnAnId) {
  const auto glow = BoardFactory::CreateRoleGodEquipBoard(0);
  EXPECT_FALSE(glow->GetView()->isVisible());
  glow->CreateGodEquipEffect(911);
  ASSERT_EQ(glow->GetView()->getChildrenCount(), 1);
  // Holding the old node keeps it alive, so its address cannot be reused and the comparison below
  // really proves that a new node was made.
  const NodePtr first = glow->GetView()->getChildren().front();
  EXPECT_TRUE(glow->GetView()->isVisible());
  EXPECT_EQ(first->getPosition(), (Vec2{55, 55}));
  glow->CreateGodEquipEffect(0);
  EXPECT_FALSE(glow->GetView()->isVisible());
  glow->CreateGodEquipEffect(911);
  // Still one child: the restarted effect takes the old one's place instead of piling up.
  ASSERT_EQ(glow->GetView()->getChildrenCount(), 1);
  EXPECT_NE(glow->GetView()->getChildren().front(), first);
  EXPECT_TRUE(glow->GetView()->isVisible());
}

// Needs no fixture, since the filter is static and works on its arguments alone.
TEST(RoleTitleBoardEvilTest, ARedNameOfTheSecondOrThirdGradePutsItsTitleFirst) {
  using C = RoleTitleBoard::EvilColorList;
  constexpr int E1 = COMMON_CONSTS::EVIL_TITLE_1, E2 = COMMON_CONSTS::EVIL_TITLE_2, E3 = COMMON_CONSTS::EVIL_TITLE_3;
  // Three titles fill the list, so {5, 6, 7} gives up its 5, while {5, 6} has room and grows to
  // three. A first entry of 0, E1 or E2 is overwritten, which keeps the length as it was.
  struct Case {
    std::vector<int> titles;
    uint32_t colour;
    std::vector<int> result;
  } cases[] = {
      {{5, 6}, C::NAME_COLOR_RED_2, {E2, 5, 6}},        // In front.
      {{5, 6}, C::NAME_COLOR_RED_3, {E3, 5, 6}},
      {{5, 6, 7}, C::NAME_COLOR_RED_2, {E2, 6, 7}},     // A full list: it takes the first place.
      {{0, 6}, C::NAME_COLOR_RED_3, {E3, 6}},           // No first title.
      {{E1, 6}, C::NAME_COLOR_RED_2, {E2, 6}},          // A red-name title already first.
      {{E2}, C::NAME_COLOR_RED_3, {E3}},
      {{E3, 6}, C::NAME_COLOR_RED_2, {E2, E3, 6}},      // The third grade's title is not replaced.
      {{}, C::NAME_COLOR_RED_2, {E2}},
      {{5, 6}, C::NAME_COLOR_RED_1, {5, 6}},            // The first grade has no title.
      {{5, 6}, 0xFFFFFFFF, {5, 6}},                     // Not a red name.
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoleTitleBoard::EvilTitleFilter(c.titles, c.colour), c.result) << testing::PrintToString(c.titles);
  }
}

}  // namespace
}  // namespace ostrel
