/*
 * Checks the bots listed in a world file: how their roles are made and found again after a
 * restart, who is online, and how they play their scripts. Tick hands the bots the time in
 * milliseconds, and what they do goes to a BotStage, here a fake that writes it down. The tests of
 * play go tick by tick, and each Take shows what was done since the last. When a write fails,
 * stage, role and store must still tell the same place.
 */
#include "testserver/game/bots/Bots.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <utility>

#include "protocolcommon/ObjAttr.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/game/MemoryCheck.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

// The name ann is taken by a player in the first test, so that bot is skipped; in the second test
// nobody has it and the bot is made.
constexpr std::string_view WORLD = R"({"bots": [
  {"name": "风清扬", "prof": 1, "level": 32, "online": true, "scene_id": 1, "x": 62, "y": 48},
  {"name": "苏小妹", "prof": 2, "sex": 1, "online": false},
  {"name": "ann", "prof": 3}]})";

// The fixture opens no world by itself, so a test can add a player's role before it makes the
// bots.
class BotsTest : public testing::Test {
 protected:
  // A second call on the same db plays a restart: the world is new, but the roles of the first run
  // are in the store.
  void Open() {
    world = std::make_unique<World>();
    ASSERT_TRUE(world->Load(folder.Write("world.json", WORLD)));
    ASSERT_TRUE(world->Open(db));
  }

  test::LogCapture log;
  test::TempDir folder;
  std::string db = folder.path() + "world.db";
  std::unique_ptr<World> world;
};

TEST_F(BotsTest, MakesTheListedRolesOnceAndSkipsNamesThatPlayersHave) {
  Open();
  world->AddRole(world->AccountId("ann").value(), {.name = "ann"});
  Bots bots(*world);
  const auto all = bots.All();
  ASSERT_EQ(all.size(), 2U);
  EXPECT_EQ(all[0]->name, "风清扬");
  EXPECT_EQ(all[0]->attr.Get(OBJ_ATTR::CREATURE_LEVEL), 32);
  EXPECT_EQ(all[0]->attr.Get(OBJ_ATTR::ENTITY_X), 62);
  EXPECT_EQ(all[1]->attr.Get(OBJ_ATTR::ACTOR_SEX), 1);
  EXPECT_TRUE(log.Contains("bot skipped: another role is named ann"));
  EXPECT_EQ(bots.Find("ann"), nullptr);
  const uint32_t kept_id = all[0]->id;

  // A new run finds its bots in the store instead of making them again.
  world.reset();
  Open();
  Bots again(*world);
  ASSERT_EQ(again.All().size(), 2U);
  EXPECT_EQ(again.All()[0]->id, kept_id);
  // The bots' roles share one account. Two roles there after the second run show that none was
  // made twice.
  EXPECT_EQ(world->RolesOf(world->FindAccountId(std::string(Bots::ACCOUNT))).size(), 2U);
}

TEST_F(BotsTest, TellsWhoComesOnlineAndGoesOffline) {
  Open();
  Bots bots(*world);
  Role* sister = bots.Find("苏小妹");
  ASSERT_NE(sister, nullptr);
  // Online unless the list says otherwise.
  EXPECT_THAT(bots.Online(), testing::ElementsAre(bots.Find("风清扬"), bots.Find("ann")));

  std::vector<std::pair<std::string, bool>> told;
  auto subscription =
      bots.online_changed.Connect([&](Role* role, bool online) { told.emplace_back(role->name, online); });
  EXPECT_TRUE(bots.SetOnline(sister->id, true));
  EXPECT_TRUE(bots.SetOnline(sister->id, true));  // No change, nothing told.
  // False is for an id that no bot has; setting a state the bot is already in still gives true.
  EXPECT_FALSE(bots.SetOnline(999999, true));
  EXPECT_TRUE(bots.IsOnline(sister->id));
  EXPECT_THAT(told, testing::ElementsAre(std::pair<std::string, bool>("苏小妹", true)));
}

// What the bots do in their scenes, as a list of words.
class FakeStage : public BotStage {
 public:
  void Show(const Role& bot) override { done.push_back("show " + bot.name); }
  void Hide(uint32_t role_id) override { done.push_back("hide " + std::to_string(role_id)); }
  // A step taken moves the bot, as its scene does.
  bool Walk(Role& bot, Tile to) override {
    done.push_back(fmt::format("walk {} {},{}", bot.name, to.x, to.y));
    // The step is written down before it is refused, so a refused step appears in the list
    // although the bot has not moved.
    if (to == refused) return false;
    bot.attr.Set(OBJ_ATTR::ENTITY_X, to.x);
    bot.attr.Set(OBJ_ATTR::ENTITY_Y, to.y);
    return true;
  }
  void Say(const Role& bot, const BotLine& line) override {
    done.push_back("say " + bot.name + " " + line.content);
  }

  // Empties the list as it hands it over.
  std::vector<std::string> Take() { return std::exchange(done, {}); }

  std::vector<std::string> done;
  // No route here leads to this tile, so every step is taken until a test sets another.
  Tile refused{-1, -1};
};

// The script's times count from the turn that brings the bot on: begun at 100'000, walker steps at
// 101'000 and speaks at 101'500 and 104'500. The other two have no script and stand still.
constexpr std::string_view PLAYING = R"({"bots": [
  {"name": "walker", "x": 10, "y": 10, "script": {"route": [[10, 10], [10, 13]], "step_ms": 1000,
      "answer_ms": 700, "lines": [{"channel": 1, "content": "hi", "first_ms": 1500, "every_ms": 3000}]}},
  {"name": "sleeper", "online": false, "x": 3, "y": 3},
  {"name": "quick", "x": 4, "y": 4}]})";

class BotsPlayTest : public BotsTest {
 protected:
  // One test calls this a second time as a restart. World, bots and walker are then made anew,
  // while the store and the stage stay; the test drops the old bots first, as they were made on
  // the old world.
  void SetUp() override {
    world = std::make_unique<World>();
    ASSERT_TRUE(world->Load(folder.Write("world.json", PLAYING)));
    ASSERT_TRUE(world->Open(db));
    bots = std::make_unique<Bots>(*world);
    bots->SetStage(stage);
    walker = bots->Find("walker");
    ASSERT_NE(walker, nullptr);
  }

  std::shared_ptr<FakeStage> stage = std::make_shared<FakeStage>();
  std::unique_ptr<Bots> bots;
  Role* walker = nullptr;
};

TEST_F(BotsPlayTest, TheOnlineBotsComeIntoTheirScenesAtTheFirstTurnThenWalkAndSpeakByTheClock) {
  EXPECT_THAT(stage->Take(), testing::IsEmpty()) << "nothing before the game turns";
  // The first turn shows the online bots in the order of the list; sleeper is offline and left
  // out.
  bots->Tick(100'000);
  EXPECT_THAT(stage->Take(), testing::ElementsAre("show walker", "show quick"));
  bots->Tick(100'999);
  EXPECT_THAT(stage->Take(), testing::IsEmpty());
  bots->Tick(101'000);
  bots->Tick(101'500);
  bots->Tick(102'000);
  EXPECT_THAT(stage->Take(), testing::ElementsAre("walk walker 10,11", "say walker hi", "walk walker 10,12"));
  // The step was due at 103'000 and the line is due now. The late step is taken once, before the
  // line, and puts the next step at 105'500.
  bots->Tick(104'500);
  EXPECT_THAT(stage->Take(), testing::ElementsAre("walk walker 10,13", "say walker hi"));

  // A step its scene refuses ends its walk, with a log line, but not its talk.
  stage->refused = {10, 12};
  // From the end of its route at 10,13 the bot turns back towards 10,12, the tile now refused.
  bots->Tick(105'500);
  bots->Tick(107'500);
  EXPECT_THAT(stage->Take(), testing::ElementsAre("walk walker 10,12", "say walker hi"));
  EXPECT_TRUE(log.Contains("bot walker stops walking"));

  // Offline, it leaves its scene and is silent; back online, it sets out again from where it stands.
  bots->SetOnline(walker->id, false);
  // The next line would have been due at 110'500, but an offline bot leaves it unsaid.
  bots->Tick(120'000);
  EXPECT_THAT(stage->Take(), testing::ElementsAre("hide " + std::to_string(walker->id)));
  // Once the game has turned, a bot that comes online is shown at once, without another Tick.
  bots->SetOnline(bots->Find("sleeper")->id, true);
  EXPECT_THAT(stage->Take(), testing::ElementsAre("show sleeper"));
}

TEST_F(BotsPlayTest, ABotsPlaceOnItsRouteIsKeptAndARestartGoesOnFromThere) {
  bots->Tick(100'000);
  bots->Tick(101'000);
  bots->Tick(102'000);
  stage->Take();
  bots.reset();
  // The server is started anew on the store.
  SetUp();
  // Two steps from 10,10 were kept, and this walker was read anew from the store.
  EXPECT_EQ(walker->attr.GetInt(OBJ_ATTR::ENTITY_Y), 12);
  // The schedule begins again at this turn, so the step to 10,13 is due at 201'000.
  bots->Tick(200'000);
  bots->Tick(201'000);
  EXPECT_THAT(stage->Take(), testing::ElementsAre("show walker", "show quick", "walk walker 10,13"));
}

// A step whose place the store refuses is taken back: the bot stands where the store has it, and goes on
// along its route from there, as a restart would.
TEST_F(BotsPlayTest, AStepTheStoreDoesNotKeepIsTakenBack) {
  bots->Tick(100'000);
  bots->Tick(101'000);
  stage->Take();
  // The next write to the store fails, here that of the bot's new place; FailWrite(0) lets writes
  // through again.
  world->Store().FailWrite(1);
  bots->Tick(102'000);
  world->Store().FailWrite(0);
  // The stage has already taken the step when the store refuses it, so a second walk leads back to
  // 10,11. The line due since 101'500 is still said.
  EXPECT_THAT(stage->Take(), testing::ElementsAre("walk walker 10,12", "walk walker 10,11", "say walker hi"));
  EXPECT_EQ(walker->attr.GetInt(OBJ_ATTR::ENTITY_Y), 11);
  EXPECT_EQ(FirstMemoryDifference(*world), std::nullopt);
  bots->Tick(103'000);
  EXPECT_THAT(stage->Take(), testing::ElementsAre("walk walker 10,12"));
  EXPECT_EQ(FirstMemoryDifference(*world), std::nullopt);

  // A step kept in a turn that the store then undoes whole.
  EXPECT_FALSE(world->Store().Request("a turn undone", [&] {
    // The step to 10,13 goes through; the write after it fails and undoes the whole request, so
    // the bot is walked back to 10,12.
    bots->Tick(104'000);
    world->Store().FailWrite(1);
    world->SetValue("a later write", 1);
  }));
  world->Store().FailWrite(0);
  EXPECT_THAT(stage->Take(), testing::ElementsAre("walk walker 10,13", "walk walker 10,12"));
  EXPECT_EQ(walker->attr.GetInt(OBJ_ATTR::ENTITY_Y), 12);
  EXPECT_EQ(FirstMemoryDifference(*world), std::nullopt);
}

TEST_F(BotsPlayTest, AnAnswerComesAfterTheBotsAnswerTimeAndNeverFromABotThatWentOffline) {
  std::vector<std::string> answered;
  // Answer times count from the latest turn: asked at 1'000 with an answer_ms of 700, walker
  // answers at 1'700.
  bots->Tick(1'000);
  bots->Answer(walker->id, [&] { answered.emplace_back("first"); });
  bots->Answer(bots->Find("quick")->id, [&] { answered.emplace_back("at once"); });
  EXPECT_THAT(answered, testing::ElementsAre("at once")) << "a bot without an answer time";
  bots->Tick(1'699);
  // Asked at 1'699, this answer would be due at 2'399. The bot goes offline before a turn reaches
  // that time, so it is dropped.
  bots->Answer(walker->id, [&] { answered.emplace_back("second"); });
  EXPECT_THAT(answered, testing::ElementsAre("at once"));
  bots->Tick(1'700);
  EXPECT_THAT(answered, testing::ElementsAre("at once", "first"));
  bots->SetOnline(walker->id, false);
  bots->Tick(10'000);
  EXPECT_THAT(answered, testing::ElementsAre("at once", "first"));
  // Nor does an offline bot take a request.
  bots->Answer(bots->Find("sleeper")->id, [&] { answered.emplace_back("asleep"); });
  EXPECT_THAT(answered, testing::ElementsAre("at once", "first"));
}

}  // namespace
}  // namespace ostrel::testserver
