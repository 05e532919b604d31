/*
 * Exercises the lines of RoleNameBoard (name, guild, office and partner) and the roll of
 * animations that circles the name. A test changes the RoleVo or the fake scene, calls SetRole or
 * SetRollEffect, and reads the lines through LineContent or the roll through Angles and RollNodes.
 * The scene must be bound before the board is built and drawn, which the order of the fixture's
 * members ensures. The tile's switch is global state, so the fixture's destructor resets it.
 */
#include "client/gameui/board/RoleNameBoard.h"

#include <gmock/gmock.h>

#include <cmath>

#include "client/game/common/EntityState.h"
#include "client/game/common/GlobalData.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/gameui/board/BoardLines.h"
#include "client/gameui/board/FakeBoardScene.h"
#include "client/ports/ExploitPort.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using test::CAMP_WAR_SCENE;

constexpr int WARFARE_SCENE = 170;

struct FakeExploit : ExploitPort {
  std::optional<std::string> GetExploitTitleName(int level) const override {
    return "rank " + std::to_string(level);
  }
  // The title port is bound only while such an object lives, so a test that wants office titles
  // creates one before it calls SetRole.
  Binding binding{*this};
};

NameBoardEffect Special(std::string key, int effect_id) {
  return {.effect_id = effect_id, .w = 40, .h = 40, .key = std::move(key)};
}

class RoleNameBoardTest : public testing::Test {
 protected:
  RoleNameBoardTest() {
    vo.name = "Aldo";
    // LineContent prints three colour bytes, so this value reads as "ffffff" in the expectations.
    vo.name_color = 0xFFFFFFFF;
  }
  // Runs even when a fatal assertion ends the test early, so the switch never leaks into the next
  // test.
  ~RoleNameBoardTest() override { GlobalData.is_show_role_pos = false; }

  // The roll's angles, and whether each node stands on its circle at its angle.
  std::vector<double> Angles() const {
    std::vector<double> angles;
    const Vec2 centre = board.GetRollCentre();
    for (const RoleNameBoard::RollEntry& entry : board.GetRollList()) {
      // The tolerance of 1e-9 makes the rounded 3.14 matter. With a full-precision pi the angle at
      // 120 degrees would differ by about 0.001 radians, which on a radius of 18 is about 0.02.
      // Angle 0 lies at centre.y - 18.
      const double radians = entry.angle * 3.14 / 180;
      const Vec2 at = entry.node->getPosition();
      EXPECT_NEAR(at.x, centre.x + std::sin(radians) * 18, 1e-9);
      EXPECT_NEAR(at.y, centre.y - std::cos(radians) * 18, 1e-9);
      EXPECT_EQ(entry.node->getParent(), board.GetRootNode().get());
      angles.push_back(entry.angle);
    }
    return angles;
  }

  // The animations that hang under the root behind the lines: the roll's nodes.
  int RollNodes() const {
    int count = 0;
    for (const NodePtr& child : board.GetRootNode()->getChildren()) {
      // Both conditions are needed: the order alone could match another node behind the lines, and
      // the type alone could match an animation elsewhere under the root.
      if (child->getLocalZOrder() == -1 && std::dynamic_pointer_cast<AnimateSprite>(child)) ++count;
    }
    return count;
  }

  test::TestUi ui;
  test::FakeBoardScene scene;
  RoleVo vo;
  RoleNameBoard board;
};

TEST_F(RoleNameBoardTest, TheGuildLinePushesTheOfficeLineUp) {
  board.SetRole(vo);
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre("Aldo ffffff"));
  EXPECT_THAT(test::LineContent(*board.GetGuildLine()), IsEmpty());
  EXPECT_EQ(board.GetGuildLine()->getPosition().y, 24);
  // Without a guild the office line shares the guild line's height of 24, so no gap is left. With
  // one it moves up by another 24, to 48.
  EXPECT_EQ(board.GetOfficeLine()->getPosition().y, 24);

  vo.guild_name = "Wolves";
  board.SetRole(vo);
  EXPECT_THAT(test::LineContent(*board.GetGuildLine()), ElementsAre("Wolves ffffff"));
  EXPECT_EQ(board.GetGuildLine()->getPosition().y, 24);
  EXPECT_EQ(board.GetOfficeLine()->getPosition().y, 48);
  EXPECT_THAT(test::LineContent(*board.GetPartnerLine()), IsEmpty());
}

TEST_F(RoleNameBoardTest, TheTileShowsOnlyWithTheSwitchAndBothCoordinates) {
  GlobalData.is_show_role_pos = true;
  board.SetRole(vo, 3, 4);
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre("Aldo ffffff", "(3, 4) ffffff"));
  // One coordinate is not enough: the tile is dropped, not drawn with a default for the missing
  // one.
  board.SetRole(vo, 3);
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre("Aldo ffffff"));

  board.SetRole(vo, 3, 4);
  board.SetIsSimple(true);  // Redraws without the tile.
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre("Aldo ffffff"));
  board.SetRole(vo, 5, 6);
  // Leaving simple mode redraws the record but does not bring back the tile passed while it was
  // on. Only the next SetRole with coordinates shows it.
  board.SetIsSimple(false);
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre("Aldo ffffff"));
  board.SetRole(vo, 5, 6);
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre("Aldo ffffff", "(5, 6) ffffff"));
}

TEST_F(RoleNameBoardTest, NormalModeShowsTheOfficeTitleAndSimpleModeEmptiesItsLine) {
  FakeExploit exploit;
  vo.SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL, 5);
  board.SetIsSimple(true);  // No record shown yet: nothing to redraw.
  EXPECT_THAT(test::LineContent(*board.GetOfficeLine()), IsEmpty());
  // Simple mode was set before any role was shown and still holds here, so the line stays empty
  // although the level is 5.
  board.SetRole(vo);
  EXPECT_THAT(test::LineContent(*board.GetOfficeLine()), IsEmpty());
  board.SetIsSimple(false);
  EXPECT_THAT(test::LineContent(*board.GetOfficeLine()), ElementsAre("rank 5 08ceff"));
  board.SetOfficeName(std::nullopt);
  EXPECT_THAT(test::LineContent(*board.GetOfficeLine()), IsEmpty());
}

TEST_F(RoleNameBoardTest, TheMaskingScenesHideTheGuildAndRenameEveryone) {
  vo.guild_name = "Wolves";
  const struct {
    int scene_id;
    bool is_guild_shown;
    const char* name;
  } cases[] = {{1, true, "Aldo ffffff"},
               {CAMP_WAR_SCENE, false, "Aldo ffffff"},
               {WARFARE_SCENE, false, "神秘人 fff7d8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene_id);
    scene.scene_id = c.scene_id;
    // Each row builds a new board after the scene has changed, so nothing drawn for the previous
    // scene can carry over.
    const auto shown = BoardFactory::CreateRoleNameBoard(vo);
    EXPECT_EQ(shown->GetGuildLine()->isVisible(), c.is_guild_shown);
    EXPECT_THAT(test::LineContent(*shown->GetNameLine()), ElementsAre(c.name));
  }
}

TEST_F(RoleNameBoardTest, ASingleSpecialShowsInlineAndDoesNotRoll) {
  // The state is a set of bits, with the enumerator as the bit's number, hence the shift.
  vo.SetAttr(OBJ_ATTR::CREATURE_STATE, 1 << EntityState::StateHeroMerge);
  board.SetRole(vo);
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre("effect effect_ui_913", "Aldo ffffff"));
  EXPECT_THAT(board.GetRollList(), IsEmpty());
}

TEST_F(RoleNameBoardTest, SpecialsCircleTheNameAndKeepTheirPlaceByKey) {
  board.SetRole(vo);
  board.SetRollEffect(NameBoardList{Special("a", 901), Special("b", 902), Special("c", 903)});
  const double width = board.GetNameLine()->getInnerContainerSize().width;
  ASSERT_GT(width, 0);
  EXPECT_EQ(board.GetRollCentre(), (Vec2{-width / 2 - 35, 2}));
  // Three entries share the circle evenly, 360 / 3 = 120 apart, starting from 0.
  EXPECT_THAT(Angles(), ElementsAre(0, 120, 240));
  EXPECT_EQ(RollNodes(), 3);

  ui.Step();
  ui.Step();
  // Each step turns the whole roll by 2 degrees, so two steps add 4 to every angle.
  EXPECT_THAT(Angles(), ElementsAre(4, 124, 244));

  // "b" leaves, the picture is not taken into the roll, and "a" keeps its angle of 4 although the
  // new list names it last. Two entries stand 180 apart, so "c" goes to 4 + 180 = 184.
  board.SetRollEffect(NameBoardList{Special("c", 903), NameBoardImage{"x"}, Special("a", 901)});
  EXPECT_EQ(RollNodes(), 2);
  EXPECT_THAT(Angles(), ElementsAre(4, 184));  // "a" first, as it was; "c" re-spread from it.
  EXPECT_EQ(board.GetRollList()[0].key, "a");

  board.SetRollEffect(std::nullopt);  // Changes nothing.
  EXPECT_EQ(RollNodes(), 2);
  // A lone special does not roll, so cutting the list to one takes the remaining nodes off as
  // well.
  board.SetRollEffect(NameBoardList{Special("a", 901)});
  EXPECT_EQ(RollNodes(), 0);
  EXPECT_THAT(board.GetRollList(), IsEmpty());
  ui.Step();  // Off the runner: nothing turns, nothing breaks.
}

TEST_F(RoleNameBoardTest, AListWhoseEntriesLackKeysClearsTheRoll) {
  board.SetRollEffect(NameBoardList{Special("a", 901), Special("b", 902)});
  EXPECT_EQ(RollNodes(), 2);
  board.SetRollEffect(NameBoardList{Special("", 901), NameBoardText{"t", COLOR3B::WHITE}});
  EXPECT_EQ(RollNodes(), 0);
  EXPECT_THAT(board.GetRollList(), IsEmpty());
}

TEST_F(RoleNameBoardTest, TheFigureBoardDrawsARoleCard) {
  const auto figure = BoardFactory::CreateFigureNameBoard();
  figure->SetRole(RoleCard{.name = "Bea", .guild_name = "Owls"});
  const auto lines = test::FindAll<XRichText>(figure->GetRootNode().get());
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line->getString());
  // The lines are found by type under the root, and others may be among them, so the check asks
  // only that these two are present.
  EXPECT_THAT(texts, testing::IsSupersetOf({"Bea", "Owls"}));
}

}  // namespace
}  // namespace ostrel
