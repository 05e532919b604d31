// The older wing evolution and its magic circle, served in the process over the packaged wing table (level
// 1: a bless limit of 100 for one 6101 an attempt, five attempts a pack; grade 1: 50 for two 6301, three a
// pack; the mall sells 6101 for 20 ingots and no 6301) and a store file that a restarted server reads again.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/WingEvolHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int FEATHER = 6101;
constexpr int CIRCLE_STONE = 6301;

class WingEvolHandlersTest : public testing::Test {
 protected:
  WingEvolHandlersTest() { Start(); }

  // Serves both as set-up and as a restart. The line goes before the game it refers to, and the
  // role pointer is looked up again because the old one led into the destroyed world. Only
  // world.db carries state over; world.json is written anew with the same content.
  void Start() {
    line.reset();
    game.reset();
    game.emplace();
    control.emplace();
    AddItemHandlers(*game, *control);
    AddWingEvolHandlers(*game, *control);
    EXPECT_TRUE(game->world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game->world.Open(folder.path() + "world.db"));
    role = game->world.FindRole("ann");
    // A new role gets its bag cells once; after a restart they come from the store.
    if (role == nullptr) {
      role = game->world.AddRole(game->world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
    }
    line.emplace(*game, *role);
    line->Enter();
  }
  // Changes only the fields named in `state`: a record's other fields, such as its pills, stay as
  // they were. The role's name is added here.
  void SetState(Json state) { test::RunControl(*control, "game/wing_evol/set", state.Set("role", "ann")); }
  void Give(int item_id, int64_t num) {
    EXPECT_TRUE(Store(*game).Add(
        role->id,
        {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = 0}));
  }
  // The bag holds exactly `num` of the item.
  void Hold(int item_id, int64_t num) {
    // Clears each stack of the item first, so what an earlier case left cannot add to the count.
    // With `num` 0 the bag is left without it.
    for (const StoredItem& item : Store(*game).Items(role->id, ItemStore::BAG))
      if (item.item_id == item_id) EXPECT_TRUE(Store(*game).Remove(item.series));
    if (num > 0) Give(item_id, num);
  }
  int64_t Held(int item_id) {
    int64_t num = 0;
    for (const StoredItem& item : Store(*game).Items(role->id, ItemStore::BAG))
      num += item.item_id == item_id ? item.num : 0;
    return num;
  }
  // Its Take begins a new batch of messages, so checks on what a request was answered with must
  // come before a call to this.
  SCSwingInfo Info() {
    line->Send(CSSwingInfoReq{});
    line->Take();
    return line->Last<SCSwingInfo>();
  }

  // Declared ahead of the game and so destroyed after it; one capture spans the restarts within a
  // test.
  test::LogCapture log;
  test::TempDir folder;
  std::optional<ControlRegistry> control;
  std::optional<Game> game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(WingEvolHandlersTest, AnEvolutionTakesItsMaterialsOrIngotsFillsTheBlessAndMovesOnAtItsLimit) {
  // The first fields set up the state and the request, the rest are what must follow. A pack is
  // all or nothing: five attempts with two feathers take none. With auto-buy the three missing
  // cost 3 * 20 = 60 ingots, so 59 is short by 1 and neither feathers nor ingots are touched. From
  // a bless of 80 two attempts of 10 reach 100, so the pack ends there with level 2, bless 0 and 9
  // - 2 = 7 feathers.
  const struct Case {
    std::string_view what;
    int level, bless;
    int64_t feathers, gold;
    bool auto_buy;
    int repeats;
    // What follows.
    std::optional<std::string> tip;
    std::optional<int> short_by;  // SCSendNotEnough.
    int result, level_after, bless_after, increase;
    int64_t feathers_after, gold_after;
  } cases[] = {
      {"no material, no auto-buy", 1, 0, 0, 500, false, 1, "材料不足", {}, 0, 1, 0, 0, 0, 500},
      {"the last level", 30, 0, 9, 0, true, 1, "已达到最高阶", {}, 0, 30, 0, 0, 9, 0},
      {"one attempt", 1, 0, 3, 0, false, 1, {}, {}, 1, 1, 10, 10, 2, 0},
      {"a pack: five at most", 1, 0, 9, 0, false, 40, {}, {}, 1, 1, 50, 50, 4, 0},
      {"a pack short of material", 1, 0, 2, 0, false, 5, "材料不足", {}, 0, 1, 0, 0, 2, 0},
      {"the missing bought at 20", 1, 0, 2, 60, true, 5, {}, {}, 1, 1, 50, 50, 0, 0},
      {"ingots short by 1", 1, 0, 2, 59, true, 5, {}, 1, 0, 1, 0, 0, 2, 59},
      {"the limit stops the pack", 1, 80, 9, 0, false, 5, {}, {}, 1, 2, 0, 20, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetState(Json::Object({{"jinhua", c.level}, {"jinhua_bless", c.bless}}));
    Hold(FEATHER, c.feathers);
    EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, static_cast<double>(c.gold)}}));
    // Drops whatever the set-up sent, leaving only the answer to the request below.
    line->Take();
    line->Send(CSWingPromoteJinghua{.is_auto_buy = static_cast<uint8_t>(c.auto_buy),
                                    .repeat_times = static_cast<uint16_t>(c.repeats)});
    line->Take();
    std::vector<std::string> tips;
    for (const SCSystemTipsMsg& tip : line->All<SCSystemTipsMsg>()) tips.push_back(tip.content);
    // The whole list is compared, so a case without a tip also proves that none was sent.
    EXPECT_EQ(tips, c.tip ? std::vector<std::string>{*c.tip} : std::vector<std::string>{});
    const auto not_enough = line->All<SCSendNotEnough>();
    if (c.short_by) {
      EXPECT_THAT(not_enough, ElementsAre(Field(&SCSendNotEnough::currencyCount, *c.short_by)));
    } else {
      EXPECT_THAT(not_enough, IsEmpty());
    }
    // Exactly one result for a request, refused or not, however many attempts the pack held.
    EXPECT_THAT(line->All<SCUppEvolOptResult>(), ElementsAre(Field(&SCUppEvolOptResult::result, c.result)));
    const auto growth = line->All<SCWingGrowExpType>();
    if (c.increase > 0) {
      // One message with the pack's total: five attempts of 10 report 50, not 10 five times.
      EXPECT_THAT(growth, ElementsAre(Field(&SCWingGrowExpType::increase_point, c.increase)));
    } else {
      EXPECT_THAT(growth, IsEmpty());
    }
    const SCSwingInfo info = Info();
    EXPECT_EQ(info.jinhua, c.level_after);
    EXPECT_EQ(info.jinhua_bless, c.bless_after);
    EXPECT_EQ(Held(FEATHER), c.feathers_after);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), static_cast<double>(c.gold_after));
  }
}

TEST_F(WingEvolHandlersTest, TheMagicCircleClimbsOnItsOwnRowsAndItsStonesAreNotSoldForIngots) {
  // A bless of 40 out of 50 leaves room for a single attempt.
  SetState(Json::Object({{"grade", 1}, {"grade_bless_val", 40}}));
  EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 1000}}));
  // Auto-buy is on and there are ingots enough, but the mall has no such stone to sell, so the
  // request ends as a plain lack of material.
  line->Send(CSWingFaZhenUpgrade{.auto_buy = 1, .repeat_times = 3});
  line->Take();
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "材料不足");
  EXPECT_EQ(line->Last<SCUppFaZhenOptResult>().result, 0);
  // Three attempts would need six stones, yet five are enough: the need is counted only for the
  // attempts left before the limit, here one, which takes two and leaves three.
  Give(CIRCLE_STONE, 5);
  line->Send(CSWingFaZhenUpgrade{.auto_buy = 0, .repeat_times = 3});
  line->Take();
  EXPECT_EQ(line->Last<SCUppFaZhenOptResult>().result, 1);
  // The circle answers with its own result message, and its climb leaves the wing's level at 1.
  EXPECT_THAT(line->All<SCUppEvolOptResult>(), IsEmpty());
  const SCSwingInfo info = line->Last<SCSwingInfo>();
  EXPECT_EQ(info.grade, 2) << "one attempt fills 40 to 50";
  EXPECT_EQ(info.grade_bless_val, 0);
  EXPECT_EQ(info.jinhua, 1);
  EXPECT_EQ(Held(CIRCLE_STONE), 3);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 1000);

  Start();  // Kept.
  EXPECT_EQ(Info().grade, 2);
}

TEST_F(WingEvolHandlersTest, PillsKeptInTheOlderFormStillLoadAndOutliveARestart) {
  // Writes the record straight into the store, past the handlers, with the pills as a list of
  // objects. The Start below makes the server read it.
  ASSERT_TRUE(KeptRecords(game->world, "role_wing_evolutions")
                  .Write(role->id, *Json::Parse(R"({"jinhua": 2, "pills": [{"id": 7, "count": 3}]})")));
  // Asks the server on every call, so the same check works after each restart.
  const auto pills = [this] {
    std::vector<std::pair<int, int>> list;
    for (const WingPillEntry& pill : Info().shuxingdan_list) list.emplace_back(pill.id, pill.count);
    return list;
  };
  Start();
  EXPECT_THAT(pills(), testing::ElementsAre(std::pair(7, 3)));
  // The pills are not named here; they must survive being loaded from the list and written back
  // with the new level.
  SetState(Json::Object({{"jinhua", 3}}));  // Kept again, in the record's own fields.
  Start();
  EXPECT_EQ(Info().jinhua, 3);
  EXPECT_THAT(pills(), testing::ElementsAre(std::pair(7, 3)));
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(WingEvolHandlersTest, OnlyALookReachedOrAnActiveImageCanBeShown) {
  // Images 1 and 3 are active: an image of 33 or 35 would find them in a shift that wraps at 32.
  SetState(Json::Object({{"jinhua", 12}, {"special_img_flag", 0b1010}, {"grade", 7}, {"use_grade", 1}}));
  // The rows run in order on one role, so each expects what the earlier ones left: a refused row
  // repeats the values of the row before it.
  const struct Case {
    std::string_view what;
    int image;
    bool is_special;
    int grade;  // A magic-circle grade to use, or 0.
    std::optional<std::string> tip;
    // `shown` is the regular look, which is remembered while a special one is on; `special_shown`
    // is -1 when none is. Choosing 11 therefore changes the first and puts the second back to -1.
    int shown, special_shown, grade_used;
  } cases[] = {
      {"a level of the big grade reached", 15, false, 0, {}, 15, -1, 1},
      {"a level of a big grade not reached", 21, false, 0, "尚未解锁该形象", 15, -1, 1},
      {"an active special image", 1, true, 0, {}, 15, 1, 1},
      {"an inactive special image", 0, true, 0, "尚未激活该形象", 15, 1, 1},
      {"a special image out of range", 32, true, 0, "尚未激活该形象", 15, 1, 1},
      {"an image that wraps to an active one", 33, true, 0, "尚未激活该形象", 15, 1, 1},
      {"another that wraps", 35, true, 0, "尚未激活该形象", 15, 1, 1},
      {"a negative image", -1, true, 0, "尚未激活该形象", 15, 1, 1},
      {"a regular look again", 11, false, 0, {}, 11, -1, 1},
      {"a magic-circle grade reached", 0, false, 6, {}, 11, -1, 6},
      {"a grade not reached", 0, false, 8, "尚未解锁该法阵", 11, -1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A row sends one request only: the circle's when it names a grade, otherwise the image's,
    // with the grade column left at 0.
    if (c.grade > 0) {
      line->Send(CSWingUseGrade{.grade = c.grade});
    } else {
      line->Send(
          CSWingUseImage{.wing_jinhua = c.image, .is_special_img = static_cast<uint8_t>(c.is_special)});
    }
    line->Take();
    // A refusal sends a tip and no SCSwingInfo. This has to be checked before Info(), which asks
    // for one.
    if (c.tip) {
      EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, *c.tip);
      EXPECT_FALSE(line->Received<SCSwingInfo>());
    }
    // Read back after refusals too, to show that they changed nothing. Images 33 and 35 would pass
    // as 1 and 3 if taken modulo 32, and the special look would then no longer be the one
    // expected.
    const SCSwingInfo info = Info();
    EXPECT_EQ(info.select_jinhua_img, c.shown);
    EXPECT_EQ(info.select_special_img, c.special_shown);
    EXPECT_EQ(info.use_grade, c.grade_used);
  }
}

}  // namespace
}  // namespace ostrel::testserver
