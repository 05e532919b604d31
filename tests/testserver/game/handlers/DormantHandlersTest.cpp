// The older wings' stones, the hero companion and the older title operations, served in the process over a
// store file that a restarted server reads again.

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <utility>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/HeroMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/HeroHandlers.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/OlderTitleHandlers.h"
#include "testserver/game/handlers/TitleHandlers.h"
#include "testserver/game/handlers/WingStarHandlers.h"
#include "testserver/game/handlers/WingStoneHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Sends client requests on ann's line and judges the wing, hero and title handlers by the answers,
// her attributes, her bag and the log. The fixture's Start builds a whole server, and a test that
// calls it again drops that server and builds another over the same folder, so what is read
// afterwards has come through the store file. Goods are put straight into the store, and kills are
// emitted on the game. One test needs no server: it reads the stone limits from a small table
// written in place.
constexpr int WING = 8101;  // Grade 1 of the table: ten of each of the stones 493 to 495.
constexpr int CUFF = 7301;
constexpr int NECKLACE = 7302;
// Items 7301 and 7302 have types the hero can wear, while 7303 is there to be refused. Title 1
// comes with level 90, and each kill is worth 80000 of spirit to an activated hero.
constexpr std::string_view WORLD = R"({
    "items": [{"item_id": 493, "type": 102}, {"item_id": 494, "type": 102}, {"item_id": 496, "type": 102},
              {"item_id": 7301, "type": 130}, {"item_id": 7302, "type": 131}, {"item_id": 7303, "type": 1}],
    "title_gains": [{"title_id": 1, "level": 90}, {"title_id": 3, "item_id": 7201}],
    "hero_spirit": {"kill": 80000}})";

// The game and its registry sit in optionals so that Start can replace them in the middle of a
// test; the folder and the log capture stay for the whole test.
class DormantHandlersTest : public testing::Test {
 protected:
  DormantHandlersTest() { Start(); }

  // Serves as both the first start and the restart. The role pointer and the line of the previous
  // server are invalid after it, so tests read them only through the members.
  void Start() {
    // The line goes before the game it was made with, and the old game goes before
    // control.emplace() below replaces the registry its handlers were given.
    line.reset();
    game.reset();
    game.emplace();
    AddItemHandlers(*game, control.emplace());
    AddTitleHandlers(*game);
    AddWingStoneHandlers(*game);
    AddWingStarHandlers(*game, *control);
    AddHeroHandlers(*game, *control);
    AddOlderTitleHandlers(*game);
    EXPECT_TRUE(game->world.Load(folder.Write("world.json", std::string(WORLD))));
    EXPECT_TRUE(game->world.Open(folder.path() + "world.db"));
    // The first start finds no ann and creates her with ten bag cells; a later one finds her in
    // the store, and her attributes must not be set again or the test would not see what was kept.
    role = game->world.FindRole("ann");
    if (role == nullptr) {
      role = game->world.AddRole(game->world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
    }
    line.emplace(*game, *role);
  }
  double Attr(int slot) const { return role->attr.Get(slot); }
  // Drains the line and gives the messages of type M from that batch, in order. Messages of other
  // types in the same batch are gone for the next call, so ask for everything of interest at once.
  template <class M>
  std::vector<M> Take() {
    line->Take();
    return line->All<M>();
  }
  // Puts a stack into the given bag cell and returns its series, by which later requests name the
  // item. Callers choose a cell that is empty at that moment; a failed add fails the test and
  // returns 0.
  uint64_t Give(int item_id, int64_t num, int cell) {
    const auto added = Store(*game).Add(
        role->id,
        {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = cell});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  // Adds up all the bag's stacks of the item, so the result is 0 when there is none.
  int64_t Held(int item_id) {
    int64_t num = 0;
    for (const StoredItem& item : Store(*game).Items(role->id, ItemStore::BAG))
      num += item.item_id == item_id ? item.num : 0;
    return num;
  }
  void Inject(int stone) { line->Send(CSAddWingHunshiReq{.hunshi_id = stone}); }

  test::LogCapture log;
  test::TempDir folder;
  // Declared before the game, so that at the end of a test the game is destroyed while its
  // registry still exists.
  std::optional<ControlRegistry> control;
  std::optional<Game> game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(DormantHandlersTest, AWingStoneIsTakenFromTheBagIntoItsPackedCountWhichARestartKeeps) {
  Give(493, 2, 0);
  Give(494, 1, 1);
  Inject(493);
  EXPECT_EQ(Held(493), 2);  // No older wing is worn.
  EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_SWING_ID, WING}}));
  Inject(493);
  Inject(493);
  Inject(494);
  EXPECT_EQ(Held(493), 0);
  EXPECT_EQ(Held(494), 0);
  // One attribute packs the counts, 16 bits for each stone position: two of stone 493 in the low
  // half and one of 494 above it make 2 + 65536 = 65538.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_TAKEON_RIDEID), 2 + (1 << 16));
  Inject(493);  // None left in the bag.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_TAKEON_RIDEID), 2 + (1 << 16));

  Start();
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_TAKEON_RIDEID), 2 + (1 << 16));
  Give(493, 1, 0);
  Inject(493);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_TAKEON_RIDEID), 3 + (1 << 16));  // Counted on from what was kept.
}

TEST_F(DormantHandlersTest, OnlyTheTablesStonesWithACountGoInAndNoMoreThanTheWingHolds) {
  EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_SWING_ID, WING}}));
  Give(496, 1, 0);  // A stone of the table that no wing of the packaged table holds.
  Inject(496);
  EXPECT_EQ(Held(496), 1);
  // The refusal's reason is checked in the log because the bag looks the same for both: 496 is a
  // known stone that meets a full wing, 499 is no stone at all.
  const std::string refused = " of role " + std::to_string(role->id) + " refused: ";
  EXPECT_TRUE(log.Contains("wing stone 496" + refused + "the wing holds as many as it may"))
      << "one of the stones";
  Inject(499);
  EXPECT_TRUE(log.Contains("wing stone 499" + refused + "not a wing stone"));
  // Cell 1, because the refused 496 still lies in cell 0. Of the twelve requests ten succeed, and
  // the last two must leave their stones in the bag.
  Give(493, 12, 1);
  for (int i = 0; i < 12; ++i) Inject(493);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_TAKEON_RIDEID), 10);
  EXPECT_EQ(Held(493), 2);
}

// Every stone the table lists goes into a wing up to its row's entry for it, the last three as the first.
TEST(WingStoneLimitTest, EachStoneOfTheTableHasTheWornWingsEntryForIt) {
  // Six stones but only five limits: 498 has position 5, past the end of maxStones, and so gets 0.
  // That differs from nullopt, which means no such stone or no row for the wing.
  const Json table = *Json::Parse(R"({"stones": [493, 494, 495, 496, 497, 498],
      "SwingEquipTable": [{"id": 8101, "maxStones": [10, 11, 12, 13, 14]}]})");
  const std::pair<int, std::optional<int64_t>> cases[] = {
      {493, 10}, {495, 12}, {496, 13}, {497, 14}, {498, 0}, {492, std::nullopt}, {499, std::nullopt}};
  for (const auto& [stone, limit] : cases) EXPECT_EQ(WingStoneLimit(table, WING, stone), limit) << stone;
  EXPECT_EQ(WingStonePosition(table, 498), 5u);
  EXPECT_EQ(WingStoneLimit(table, 8102, 493), std::nullopt) << "no row of the wing";
  EXPECT_EQ(WingStoneLimit(table, 0, 493), std::nullopt) << "no wing worn";
}

TEST_F(DormantHandlersTest, TheHerosStateIsAnsweredAndKept) {
  line->Send(CSSetHeroStateReq{.hero_state = HERO_STATE::SHOW});
  EXPECT_THAT(Take<SCIssueHeroState>(), ElementsAre(testing::Field(&SCIssueHeroState::hero_state, 1)));
  // A value outside the states must be dropped without an answer, not echoed back.
  line->Send(CSSetHeroStateReq{.hero_state = static_cast<HERO_STATE>(7)});
  EXPECT_THAT(Take<SCIssueHeroState>(), IsEmpty());
  Start();
  line->Send(CSSetHeroStateReq{.hero_state = HERO_STATE::MERGE});
  EXPECT_THAT(Take<SCIssueHeroState>(), ElementsAre(testing::Field(&SCIssueHeroState::hero_state, 2)));
}

TEST_F(DormantHandlersTest, TheHerosPiecesGoOnByTheirTypeAndComeBackIntoTheBag) {
  CSHeroPutOnEquipReq on;
  on.series.bits = Give(7303, 1, 0);  // A sword is no piece of the hero.
  line->Send(on);
  EXPECT_THAT(Take<SCHeroPutOnEquip>(), IsEmpty());
  // The sword was refused and still fills cell 0. Once the necklace is on the hero, cell 1 is free
  // again for the cuff.
  on.series.bits = Give(NECKLACE, 1, 1);
  line->Send(on);
  const auto put_on = Take<SCHeroPutOnEquip>();
  ASSERT_THAT(put_on, SizeIs(1));
  EXPECT_EQ(put_on[0].equip_pos, 2);
  EXPECT_EQ(put_on[0].item_data.item_id, NECKLACE);
  EXPECT_EQ(Held(NECKLACE), 0);
  on.series.bits = Give(CUFF, 1, 1);
  line->Send(on);
  line->Send(CSHeroActivateReq{});  // Answers the list.
  EXPECT_THAT(Take<SCIssueOwnedEquipList>(),
              ElementsAre(testing::Field(&SCIssueOwnedEquipList::equip_data_list, SizeIs(2))));

  Start();
  CSHeroPutOffEquipReq off;
  // The series was read before the restart, so this works only if the worn piece keeps its series
  // in the store.
  off.series.bits = put_on[0].item_data.series.bits;
  line->Send(off);
  EXPECT_THAT(Take<SCHeroPutOffEquip>(), SizeIs(1));
  EXPECT_EQ(Held(NECKLACE), 1);
  line->Send(off);  // Not on the hero any more.
  EXPECT_THAT(Take<SCHeroPutOffEquip>(), IsEmpty());
}

TEST_F(DormantHandlersTest, TheStarWingIsActivatedUpgradedByItsTableAndKeepsItsProgress) {
  // Pairs each answer's star field with its result. In the upgrade answers that field carries the
  // progress within the current star, not the star itself.
  const auto results = [this] {
    std::vector<std::pair<uint32_t, int>> seen;
    for (const SCWingInfo& info : Take<SCWingInfo>()) seen.emplace_back(info.star, info.result);
    return seen;
  };
  line->Send(CSWingUpGradeReq{});
  EXPECT_THAT(results(), ElementsAre(std::pair{0u, 0}));  // No wing yet.
  line->Send(CSWingActReq{});
  line->Send(CSWingActReq{});
  EXPECT_THAT(results(), ElementsAre(std::pair{0u, 1}, std::pair{0u, 0}));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_SWING_ID), WING);
  Give(8200, 3, 0);  // Star 0 of grade 1 needs 10 of progress, one material an attempt.
  // Each paid attempt adds 5: 0 to 5, then 10, which completes star 0 and starts star 1 from 0,
  // then 5 again. The fourth finds no material and answers 0 with result 0, though the 5 is still
  // kept.
  for (int i = 0; i < 4; ++i) line->Send(CSWingUpGradeReq{.use_gold = 0});
  EXPECT_THAT(results(), ElementsAre(std::pair{5u, 1}, std::pair{0u, 1}, std::pair{5u, 1}, std::pair{0u, 0}));
  // This attribute holds the star reached; the progress of 5 is seen only through the next
  // upgrade's answer.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_SWING_EXP), 1);
  EXPECT_EQ(Held(8200), 0);

  Start();
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_SWING_EXP), 1);
  Give(8200, 1, 0);
  line->Send(CSWingUpGradeReq{});
  EXPECT_THAT(results(), ElementsAre(std::pair{10u, 1}));  // The kept 5 and 5 more, of star 1's 20.
}

TEST_F(DormantHandlersTest, TheHeroIsActivatedOnceAndItsLevelsCostWhatTheTablesSay) {
  line->Send(CSGetHeroesListReq{});
  EXPECT_THAT(Take<SCHeroAttrChange>(), IsEmpty());  // Not activated.
  line->Send(CSHeroActivateReq{});
  line->Send(CSHeroActivateReq{});
  const auto activated = Take<SCIssueActivateHeroMsg>();
  ASSERT_THAT(activated, SizeIs(2));
  EXPECT_EQ(activated[0].is_succeed, 1);
  EXPECT_EQ(activated[1].is_succeed, 0);
  const auto upgraded = [this] {
    std::vector<int> seen;
    for (const SCUpgardeHeroPostback& answer : Take<SCUpgardeHeroPostback>())
      seen.push_back(answer.is_succeed);
    return seen;
  };
  line->Send(CSHeroUpgradeReq{});
  EXPECT_THAT(upgraded(), ElementsAre(0));  // No bound coins.
  EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BIND_COIN, 250'000}}));
  line->Send(CSHeroUpgradeReq{});  // Level 1 costs 100000, level 2 200000.
  // The first upgrade leaves 250000 - 100000 = 150000, short of the 200000 for the next, so this
  // one is refused and takes nothing.
  line->Send(CSHeroUpgradeReq{});
  EXPECT_THAT(upgraded(), ElementsAre(1, 0));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_COIN), 150'000);
  line->Send(CSUpgradeExerciseEnergyReq{});
  const auto exercised = Take<SCIssueUpgradeLiantiResult>();
  ASSERT_THAT(exercised, SizeIs(1));
  EXPECT_EQ(exercised[0].is_succeed, 0);  // No spirit.

  Start();
  line->Send(CSGetHeroesListReq{});
  const auto hero = Take<SCHeroAttrChange>();
  ASSERT_THAT(hero, SizeIs(1));
  EXPECT_EQ(hero[0].hero_level, 2);
}

// The spirit of the exercise comes from the role's kills once its hero is activated: two kills of 80000 pay
// the 160000 of the second exercise level.
TEST_F(DormantHandlersTest, AnActivatedHerosSpiritGrowsWithItsRolesKillsAndPaysTheExercise) {
  // Gives -1 when the server sends no hero data, to tell that from a spirit of 0.
  const auto spirit = [this] {
    line->Send(CSGetHeroExpReq{});
    const auto data = Take<SCIssueHeroData>();
    return data.empty() ? -1 : static_cast<int64_t>(data.back().cur_spirit_value);
  };
  game->monster_killed.Emit(role->id, 1, 1);  // No hero yet: no spirit.
  line->Send(CSHeroActivateReq{});
  Take<SCIssueActivateHeroMsg>();
  EXPECT_EQ(spirit(), 0);
  game->monster_killed.Emit(role->id, 1, 2);
  EXPECT_EQ(spirit(), 80000);
  line->Send(CSUpgradeExerciseEnergyReq{});
  EXPECT_EQ(Take<SCIssueUpgradeLiantiResult>().at(0).is_succeed, 0);  // Too little yet.
  game->monster_killed.Emit(role->id, 1, 3);
  // The refused attempt took nothing, so 80000 + 80000 covers the price exactly and leaves 0.
  line->Send(CSUpgradeExerciseEnergyReq{});
  EXPECT_EQ(Take<SCIssueUpgradeLiantiResult>().at(0).is_succeed, 1);
  EXPECT_EQ(spirit(), 0);

  Start();  // Kept.
  game->monster_killed.Emit(role->id, 1, 4);
  EXPECT_EQ(spirit(), 80000);
  // The capture outlives Start, so this covers the servers before and after the restart.
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(DormantHandlersTest, TheOlderTitleOperationsFlagAndWearTheOwnedTitles) {
  line->Send(CSTitleReq{.information_id = TITLE_REQ::INFO});
  EXPECT_THAT(Take<SCTitle>(), ElementsAre(testing::Field(&SCTitle::title_sign, 0u)));
  EXPECT_TRUE(game->SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 90}}));  // Title 1, for good.
  line->Send(CSTitleReq{.information_id = TITLE_REQ::INFO});
  EXPECT_THAT(Take<SCTitle>(), ElementsAre(testing::Field(&SCTitle::title_sign, 1u)));

  // One title that is not owned refuses the whole request, so the owned title 1 is not worn
  // either.
  line->Send(CSTitleReq{.information_id = TITLE_REQ::SELECT, .title1 = 1, .title2 = 3});  // 3 is not owned.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 0);
  line->Send(CSTitleReq{.information_id = TITLE_REQ::SELECT, .title1 = 0, .title2 = 1});
  // The second title is packed 8 bits up: title 1 in second place reads 256.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 1 << 8);
}

}  // namespace
}  // namespace ostrel::testserver
