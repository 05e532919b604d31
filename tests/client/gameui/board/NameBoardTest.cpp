/*
 * Feeds names and mixed lists of texts, pictures and animations to NameBoard and compares the
 * drawn line, element by element, through LineContent. The fixture binds a fake scene before it
 * builds the board, because the scene's id decides whether real names are shown. Later tests cover
 * the root's height and the hero and pet boards that BoardFactory builds from a MonsterVo.
 */
#include "client/gameui/board/NameBoard.h"

#include <gmock/gmock.h>

#include "client/game/common/Colors.h"
#include "client/game/scenelogic/SceneNameBoards.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/gameui/board/BoardLines.h"
#include "client/ports/ScenePort.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct FakeScene : ScenePort {
  int GetSceneId() const override { return scene_id; }
  int scene_id = 1;
  // Makes this object the bound ScenePort for its lifetime. The fixture declares the scene before
  // the board, so the binding outlasts the board.
  Binding binding{*this};
};

constexpr int WARFARE_SCENE = 170;  // As the server's tables have it.

class NameBoardTest : public testing::Test {
 protected:
  test::TestUi ui;
  FakeScene scene;
  SceneNameBoards name_boards;
  NameBoard board;
};

TEST_F(NameBoardTest, ANameIsDrawnInTheBoardStyleAndAnEmptyOneAddsNothing) {
  board.SetName("Aldo", COLOR3B::GREEN);
  ASSERT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre("Aldo 1eff00"));
  // This reference points into the current line's elements, so it is read before the next SetName
  // draws the line anew.
  const auto& run = std::get<XRichElementText>(board.GetNameLine()->getElements()[0]);
  EXPECT_EQ(run.style.font_size, NameBoard::FontSize);
  EXPECT_EQ(run.opacity, 255);
  ASSERT_TRUE(run.style.shadow && run.style.outline);
  EXPECT_EQ(run.style.shadow->color, COLOR4B::SHADOW);
  EXPECT_EQ(run.style.shadow->offset, (Vec2{0, -1}));
  EXPECT_EQ(run.style.outline->color, COLOR4B::OUTLINE);

  board.SetName("Bea");
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre("Bea ffffff"));
  board.SetName("");
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), IsEmpty());
}

TEST_F(NameBoardTest, AHostileNameIsShownAsItIsAndNeverReadAsMarkup) {
  // The braces, the colour code and the angle brackets must all come out as one plain white text;
  // a name that went through a markup parser would split into several elements or lose characters.
  const std::string hostile = "{link;openview;Mall}<(ff0000)boss>{wordcolor;00ff00;x}";
  board.SetNameList({NameBoardText{hostile, COLOR3B::WHITE}});
  EXPECT_THAT(test::LineContent(*board.GetNameLine()), ElementsAre(hostile + " ffffff"));
  EXPECT_EQ(board.GetNameLine()->getString(), hostile);
}

TEST_F(NameBoardTest, TheEntriesOfANameListAreDrawnInOrder) {
  // Four entries go in and three elements come out, since the empty text adds none.
  board.SetNameList({NameBoardEffect{.effect_id = 913, .w = 54, .h = 54, .key = "futi"},
                     NameBoardImage{"res/xui/scene/vip_sign.png"}, NameBoardText{"", COLOR3B::RED},
                     NameBoardText{"Aldo", COLOR3B::RED}});
  EXPECT_THAT(test::LineContent(*board.GetNameLine()),
              ElementsAre("effect effect_ui_913", "image vip_sign", "Aldo ff2828"));
  const NodePtr& holder = std::get<XRichElementCustom>(board.GetNameLine()->getElements()[0]).node;
  // The holder is 27 wide, half of the animation's 54, so the text after it starts closer. The
  // animation keeps its full size and sits at 9, half of the holder's height of 18.
  EXPECT_EQ(holder->getContentSize(), (Size{27, 18}));
  EXPECT_EQ(holder->getChildren().front()->getPosition(), (Vec2{0, 9}));
  EXPECT_EQ(holder->getChildren().front()->getContentSize(), (Size{54, 54}));
}

TEST_F(NameBoardTest, InTheBattlefieldEveryTextIsTheNamelessLabel) {
  // The fixture has already built the board, so the new id takes effect when the list is drawn.
  // Pictures pass through, while the coordinates are masked just like the name.
  scene.scene_id = WARFARE_SCENE;
  board.SetNameList({NameBoardImage{"res/xui/scene/vip_sign.png"}, NameBoardText{"Aldo", COLOR3B::RED},
                     NameBoardText{"(3, 4)", COLOR3B::WHITE}});
  EXPECT_THAT(test::LineContent(*board.GetNameLine()),
              ElementsAre("image vip_sign", "神秘人 fff7d8", "神秘人 fff7d8"));
}

TEST_F(NameBoardTest, TheRootSitsAtTheHeightPlusTheExtraOne) {
  board.SetHeight(100);
  EXPECT_EQ(board.GetRootNode()->getPosition(), (Vec2{0, 100}));
  board.SetOffY(-200);
  // The height is set again before the position is read, so the test does not settle whether
  // SetOffY moves the root by itself. The sum is 100 - 200 = -100.
  board.SetHeight(100);
  EXPECT_EQ(board.GetRootNode()->getPosition(), (Vec2{0, -100}));
  board.SetVisible(false);
  EXPECT_FALSE(board.GetRootNode()->isVisible());
}

TEST_F(NameBoardTest, HeroAndPetBoards) {
  MonsterVo hero;
  hero.owner_name = "Aldo";
  hero.name = "Tiger";
  hero.name_color = 0x00ff80;
  const auto hero_board = BoardFactory::CreateHeroNameBoard(hero);
  // The owner's line has its fixed colour; name_color reaches the hero's own line only.
  EXPECT_THAT(test::LineContent(*hero_board->GetNameLine()), ElementsAre("Aldo的战将 00c0ff"));
  EXPECT_THAT(test::LineContent(*hero_board->GetHeroLine()), ElementsAre("Tiger 00ff80"));
  const auto& run = std::get<XRichElementText>(hero_board->GetHeroLine()->getElements()[0]);
  EXPECT_FALSE(run.style.shadow || run.style.outline);

  MonsterVo pet;
  // LineContent puts one space between text and colour, so two spaces here mean that a pet without
  // a name is drawn as a single space and the line is not empty.
  EXPECT_THAT(test::LineContent(*BoardFactory::CreatePetNameBoard(pet)->GetNameLine()),
              ElementsAre("  00c0ff"));
  pet.name = "Cat";
  EXPECT_THAT(test::LineContent(*BoardFactory::CreatePetNameBoard(pet)->GetNameLine()),
              ElementsAre("Cat 00c0ff"));
}

}  // namespace
}  // namespace ostrel
