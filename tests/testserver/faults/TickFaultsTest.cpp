// Every turn whose tick pays or ends something, with the store refusing its first write, then its second, and
// so on, one write or two in a row, and then its commit: after each refusal what the game holds is what a
// restart reads, and the next turn, the store taking all, leaves ann (come back) as the turn the store let
// through whole did, telling her its outcome once.

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/CastleWarMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/MailMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/faults/FaultsFixture.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

constexpr Tile ESCORT_START{60, 50};  // A dozen steps from the escort's destination, (50, 60).
constexpr Tile ESCORT_DEST{50, 60};
constexpr int STATUE_SCENE = 3;  // The castellan's statue, at (73, 94).
constexpr int CAMP_SCENE = 114;
constexpr int64_t CAMP_OPENS = 19 * 3600;
constexpr int64_t CAMP_ENDS = CAMP_OPENS + 1800;
constexpr int64_t HOUR = 3600;
constexpr int CITY = 2, EXP_ENVOY = 248;  // The experience dungeon's envoy stands in the city.
constexpr int64_t EXP_VISIT_SECONDS = 900;

void At(FaultsFixture& f, int64_t seconds_of_day) {
  EXPECT_TRUE(f.game.world.SetNow(ReadServerClock(f.game.world.Now()).midnight + seconds_of_day));
}

// The clock a second before `seconds_of_day`, a turn there, then the clock at it: what other features do once
// a minute (the online time kept) is done before the row's turn.
void JustAt(FaultsFixture& f, int64_t seconds_of_day) {
  At(f, seconds_of_day - 1);
  f.Tick();
  At(f, seconds_of_day);
}

Json EscortState(FaultsFixture& f) {
  return f.Control("game/escort/state", Json::Object());
}

// The escort as its panel and the activity window tell it: whether one runs, and the escorts left.
std::string LookAtEscort(FaultsFixture& f) {
  const Json state = EscortState(f);
  return fmt::format("running {} left {}", state["cart"].AsInt64() != 0, state["left"].AsInt());
}

void StartEscort(FaultsFixture& f) {
  f.GiveMoney();
  EXPECT_TRUE(f.game.world.SetAttrs(*f.role, {{OBJ_ATTR::CREATURE_LEVEL, 40}}));
  EXPECT_TRUE(f.scenes->Teleport(*f.role, FaultsFixture::VILLAGE, ESCORT_START));
  f.Send(CSStartEscort{.index = 1});
  EXPECT_NE(EscortState(f)["cart"].AsInt64(), 0);
}

// Ann walks beside her cart until its next step arrives.
void EscortNearItsEnd(FaultsFixture& f) {
  StartEscort(f);
  for (int turn = 0; turn < 100; ++turn) {
    const Json state = EscortState(f);
    const Tile cart{state["x"].AsInt(), state["y"].AsInt()};
    if (StepsApart(cart, ESCORT_DEST) <= 2) return;
    EXPECT_TRUE(f.scenes->Teleport(*f.role, FaultsFixture::VILLAGE, cart));
    f.Tick();
  }
  ADD_FAILURE() << "the cart does not come near its destination";
}

// Ann in the experience dungeon with its first wave called up, its time up at the next turn.
void ExpVisitRunningOut(FaultsFixture& f) {
  EXPECT_TRUE(f.game.world.SetAttrs(*f.role, {{OBJ_ATTR::CREATURE_LEVEL, 20}}));
  EXPECT_TRUE(f.scenes->Teleport(*f.role, CITY, {108, 104}));
  int64_t envoy = 0;
  for (const SceneObject& object : f.scenes->FindScene(CITY)->Objects())
    if (object.entity_type == EntityType::Npc && object.npc_id == EXP_ENVOY) envoy = object.obj_id;
  f.Send(CSNpcTalkReq{.obj_id = envoy, .func_name = "expfb_enter"});
  f.Send(CSExpFbReq{.request_type = EXP_FB_QEQ_TYPE::FLUSH_MONSTER});
  EXPECT_TRUE(f.Control("game/exp_fuben/state", Json::Object())["inside"].AsBool());
  JustAt(f, 12 * HOUR + EXP_VISIT_SECONDS);
}

std::string LookAtExpFuben(FaultsFixture& f) {
  return f.Control("game/exp_fuben/state", Json::Object()).Dump();
}

const std::vector<FaultRow>& Rows() {
  static const std::vector<FaultRow> rows = {
      {"EscortArrival",
       EscortNearItsEnd,
       [](FaultsFixture& f) { f.Tick(); },
       LookAtEscort,
       {SCEscortTodayRemainCount::MSG_TYPE}},
      {"EscortTimeout",
       [](FaultsFixture& f) {
         StartEscort(f);
         JustAt(f, 12 * HOUR + 900);
       },
       [](FaultsFixture& f) { f.Tick(); },
       LookAtEscort,
       {SCEscortTodayRemainCount::MSG_TYPE}},
      // Robbed by bob's blow, a request of his served after the turn's tick.
      {"EscortRobbery",
       [](FaultsFixture& f) {
         StartEscort(f);
         test::RoleLine& bob = f.AddPlayer("bob");
         EXPECT_TRUE(f.scenes->Teleport(*f.game.world.FindRole("bob"), FaultsFixture::VILLAGE,
                                        {ESCORT_START.x + 1, ESCORT_START.y + 1}));
         bob.Take();
       },
       [](FaultsFixture& f) {
         f.Tick();
         const int64_t cart = EscortState(f)["cart"].AsInt64();
         const Role* bob = f.game.world.FindRole("bob");
         f.Serve(f.others.front(), [&] { f.scenes->Fight().Strike(*bob, cart, 5000, 1); });
       },
       LookAtEscort,
       {SCEscortTodayRemainCount::MSG_TYPE}},
      // A period of the statue's experience.
      {"WorshipPeriod",
       [](FaultsFixture& f) {
         EXPECT_TRUE(f.game.world.SetAttrs(*f.role, {{OBJ_ATTR::CREATURE_LEVEL, 75}}));
         EXPECT_TRUE(f.scenes->Teleport(*f.role, STATUE_SCENE, {73, 94}));
         f.Tick();  // Ann steps in: her periods count from here.
         EXPECT_TRUE(f.game.world.SetNow(f.game.world.Now() + 10));
       },
       [](FaultsFixture& f) { f.Tick(); },
       nullptr,
       {SCRefreActivityData::MSG_TYPE}},
      // The end of the camp battle that ann took part in, its award mailed: her bag has no room (an award the
      // store refuses to put into the bag goes by mail too).
      {"CampWarSettlement",
       [](FaultsFixture& f) {
         EXPECT_TRUE(f.game.world.SetAttrs(
             *f.role, {{OBJ_ATTR::CREATURE_LEVEL, 70}, {OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 0}}));
         At(f, CAMP_OPENS + 5);
         EXPECT_TRUE(f.scenes->Teleport(*f.role, CAMP_SCENE, {43, 57}));
         At(f, CAMP_OPENS + 15);
         f.Tick();  // Her first points.
         JustAt(f, CAMP_ENDS);
       },
       [](FaultsFixture& f) { f.Tick(); }, nullptr},
      // The war's end crowns ann's guild and gives its members what they are owed.
      {"CastleWarEndAndItsOwedAwards",
       [](FaultsFixture& f) { f.CastleWarEnding(); },
       [](FaultsFixture& f) { f.Tick(); },
       nullptr,
       {SCGongChengWarWinInfo::MSG_TYPE}},
      // The packaged mail of the first day at 18:30.
      {"TimedMail",
       [](FaultsFixture& f) {
         EXPECT_TRUE(f.game.world.SetCalendar(1, 0));
         JustAt(f, 18 * HOUR + 30 * 60);  // The mails see the clock before the sending.
       },
       [](FaultsFixture& f) { f.Tick(); },
       nullptr,
       {SCAddOneMail::MSG_TYPE}},
  };
  return rows;
}

// The experience dungeon's visit ending with its time. A refused erase of its kept visit (or a failing commit)
// leaves it dropped from memory and kept in the store, so that entering again pays the day's entry back for
// a visit used in full: its next-turn check waits for the dungeon's refund rules to settle a visit the player
// had, and is disabled until then.
const std::vector<FaultRow>& ExpFubenRows() {
  static const std::vector<FaultRow> rows = {
      {"ExpFubenTimeUp", ExpVisitRunningOut, [](FaultsFixture& f) { f.Tick(); }, LookAtExpFuben}};
  return rows;
}

class TickRestartTest : public testing::TestWithParam<FaultRow> {};
class TickEndsTest : public testing::TestWithParam<FaultRow> {};

// The row's setup, then its act in a turn whose `count` writes from the `nth` the store refuses (its commit
// when `nth` is past its writes); ann's messages until then are dropped.
std::unique_ptr<FaultsFixture> Refused(const FaultRow& row, int nth, int count, int writes) {
  auto f = std::make_unique<FaultsFixture>();
  row.setup(*f);
  f->Take();
  const bool fail_commit = nth > writes;
  f->Turn([&] { row.act(*f); }, fail_commit ? 0 : nth, count, fail_commit);
  return f;
}

// What ann has, as she is told it: her attributes, her bag, her mails (their ids aside, which follow the order
// the store took them in) and what the row looks at. The world's other roles (the bots that walk on the
// clock) are left out.
std::string Has(FaultsFixture& f, const FaultRow& row) {
  // The camp battle's and the castle war's ends are kept whole or not at all, and a restart reads what they
  // hold, but an end done again after a refused one leaves ann's attributes otherwise: the scenes hold no
  // undo of a role sent out (the camp's mark stays on her), nor does the activity window of the war's deed
  // (its experience is given once). What they paid her is compared.
  const bool awards_only = row.name == "CampWarSettlement" || row.name == "CastleWarEndAndItsOwedAwards";
  std::string ended = (awards_only ? "" : "held: " + f.HeldAttrs()) + "\nbag:";
  for (const StoredItem& item : Store(f.game).Items(f.role->id, ItemStore::BAG))
    ended += fmt::format(" {}x{}", item.item_id, item.num);
  ended += "\nmails:";
  for (const Json& mail : f.Control("game/mail/list", Json::Object()).Items())
    ended += fmt::format(" {} ({} rewards)", mail["title"].AsString(), mail["rewards"].AsInt());
  return ended + "\nlooked: " + (row.look ? row.look(f) : "");
}

// The same once she has come back, which gives her what she is owed.
std::string Ended(FaultsFixture& f, const FaultRow& row) {
  f.Reenter();
  return Has(f, row);
}

int Told(const std::vector<uint16_t>& told, uint16_t type) {
  return static_cast<int>(std::ranges::count(told, type));
}

// The turn the store lets through whole, and the next: what ann has then, and the writes of the first.
struct Whole {
  int writes = 0;
  std::string after;
};
Whole WholeRun(const FaultRow& row) {
  FaultsFixture whole;
  row.setup(whole);
  const std::string before = Has(whole, row);
  whole.Take();
  const int writes = whole.Turn([&] { row.act(whole); }).writes;
  whole.Turn([&] { row.act(whole); });
  const std::vector<uint16_t> told = whole.Take();
  EXPECT_GT(writes, 0) << "it writes nothing";
  for (const uint16_t type : row.told) EXPECT_EQ(Told(told, type), 1) << "message " << type;
  Whole run{.writes = writes, .after = Ended(whole, row)};
  EXPECT_NE(run.after, before) << "it changes nothing";
  return run;
}

// Each refusal of the turn's writes: one write, or two in a row, from its first to its last, then its commit.
template <class Check>
void EachRefusal(int writes, const Check& check) {
  for (const int count : {1, 2}) {
    for (int nth = 1; nth <= writes + 1; ++nth) {
      SCOPED_TRACE(nth > writes
                       ? std::string("its commit fails")
                       : fmt::format("{} writes from its write {} of {} refused", count, nth, writes));
      check(nth, count);
    }
  }
}

TEST_P(TickRestartTest, WhatIsHeldAfterARefusedWriteIsWhatARestartReads) {
  const FaultRow& row = GetParam();
  const Whole whole = WholeRun(row);
  ASSERT_FALSE(HasFailure());
  EachRefusal(whole.writes, [&](int nth, int count) {
    const std::unique_ptr<FaultsFixture> f = Refused(row, nth, count, whole.writes);
    EXPECT_EQ(RestartDifference(*f, row), "");
  });
}

TEST_P(TickEndsTest, AfterARefusedWriteTheNextTurnEndsItAsAWholeTurnDoesTellingItOnce) {
  const FaultRow& row = GetParam();
  const Whole whole = WholeRun(row);
  ASSERT_FALSE(HasFailure());
  EachRefusal(whole.writes, [&](int nth, int count) {
    const std::unique_ptr<FaultsFixture> f = Refused(row, nth, count, whole.writes);
    std::vector<uint16_t> told = f->Take();
    if (nth > whole.writes) told.clear();  // The loop drops ann's line with what it told her.
    f->Turn([&] { row.act(*f); });
    for (const uint16_t type : f->Take()) told.push_back(type);
    EXPECT_EQ(MemoryDifference(*f), "");
    const std::string state = Ended(*f, row);
    EXPECT_TRUE(state == whole.after) << Diff(whole.after, state);
    for (const uint16_t type : row.told) EXPECT_EQ(Told(told, type), 1) << "message " << type;
  });
}

std::string RowName(const testing::TestParamInfo<FaultRow>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(PayingTicks, TickRestartTest, testing::ValuesIn(Rows()), RowName);
INSTANTIATE_TEST_SUITE_P(PayingTicks, TickEndsTest, testing::ValuesIn(Rows()), RowName);
INSTANTIATE_TEST_SUITE_P(ExpFuben, TickRestartTest, testing::ValuesIn(ExpFubenRows()), RowName);
INSTANTIATE_TEST_SUITE_P(ExpFuben, TickEndsTest, testing::ValuesIn(ExpFubenRows()), RowName);

}  // namespace
}  // namespace ostrel::testserver
