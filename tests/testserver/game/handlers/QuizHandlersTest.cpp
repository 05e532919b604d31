// The quiz at the main city's 活动使者, served in the process: its window on the server's clock, the join
// button, the answer pages with their points, experience and rank, and the prizes of the day's best when
// the window ends, across a restart of the store.

#include <gmock/gmock.h>

#include <deque>
#include <optional>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/QuizHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr int CITY = 2, QUIZ_NPC = 80, QUIZ_LEVEL = 40;
// The quiz table: six questions of grade 1, each right at its option A; 2 points and three times the
// level's entry of the first task experience list (11400 at level 40) for a right answer, 0.3 of that for
// a wrong one; items 818 to 821 for the first four.
constexpr int QUESTIONS = 6;
constexpr int64_t RIGHT_EXP = 3 * 11400, WRONG_EXP = 10260;

struct QuizRun {
  explicit QuizRun(const test::TempDir& folder) {
    EXPECT_TRUE(game.world.Load(folder.path() + "world.json"));
    EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
    game.world.HoldClock();  // Held again after each restart, where the kept clock stands.
    scenes = AddSceneHandlers(game, control);
    scenes->is_wandering = false;
    AddItemHandlers(game, control);
    game.On<CSNpcTalkReq>(Stage::IN_WORLD, [this](Game&, Session&, const CSNpcTalkReq&) { ++other_talks; });
    AddQuizHandlers(game, control, scenes);
  }

  // A role of the quiz's level (or `level`) beside the NPC.
  test::RoleLine& Enter(const std::string& name, int level = QUIZ_LEVEL) {
    Role* role = game.world.FindRole(name);
    if (role == nullptr) {
      role = game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 1});
      EXPECT_TRUE(game.world.SetPlace(*role, CITY, 103, 105));
      EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level)}}));
    }
    test::RoleLine& line = lines.emplace_back(game, *role, static_cast<int>(lines.size()) + 1);
    line.Enter();
    return line;
  }
  int64_t Npc() {
    for (const SceneObject& object : scenes->FindScene(CITY)->Objects())
      if (object.entity_type == EntityType::Npc && object.npc_id == QUIZ_NPC) return object.obj_id;
    ADD_FAILURE() << "no quiz NPC";
    return 0;
  }
  // The page the NPC answers with ("" when it closes its dialog or leaves the talk to others).
  std::string Talk(test::RoleLine& line, const std::string& func = "") {
    line.Take();
    line.Send(CSNpcTalkReq{.obj_id = Npc(), .func_name = func});
    line.Take();
    if (!line.Received<SCNpcTalkAck>()) return "";
    const SCNpcTalkAck& ack = line.Last<SCNpcTalkAck>();
    return ack.is_open == 1 ? ack.talk_str : "";
  }
  // Today at the time of the server's clock; the turn's tick follows.
  void At(int hour, int minute) {
    ASSERT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + hour * 3600 + minute * 60));
    game.ticked.Emit(SteadyMs());
  }
  Json State(const std::string& name) {
    return test::RunControl(control, "game/quiz/state", Json::Object({{"role", name}}));
  }
  int Count(const std::string& name, int item_id) {
    int count = 0;
    for (const StoredItem& item : Store(game).Items(game.world.FindRole(name)->id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }

  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  int other_talks = 0;
  std::deque<test::RoleLine> lines;
};

class QuizHandlersTest : public testing::Test {
 protected:
  QuizHandlersTest() {
    folder.Write("world.json", R"({"new_role": {"bag_cells": 60}})");
    run.emplace(folder);
  }

  test::LogCapture log;
  test::TempDir folder;
  std::optional<QuizRun> run;
};

TEST_F(QuizHandlersTest, OutsideItsWindowTheNpcKeepsItsOwnPageAndAnAnswerIsRefused) {
  run->At(11, 59);
  test::RoleLine& ann = run->Enter("ann");
  EXPECT_EQ(run->Talk(ann), "");
  EXPECT_EQ(run->other_talks, 1);
  EXPECT_EQ(run->Talk(ann, "QuizJoin"), "");
  EXPECT_EQ(ann.Last<SCSystemTipsMsg>().content, "全民答题尚未开启");
  run->At(12, 20);  // The window has ended.
  EXPECT_EQ(run->Talk(ann, "QuizAnswer_1_1"), "");
  EXPECT_EQ(run->State("ann")["asked"].AsInt(), 0);
}

TEST_F(QuizHandlersTest, ARoleBelowItsLevelIsToldWhy) {
  run->At(12, 0);
  test::RoleLine& low = run->Enter("low", QUIZ_LEVEL - 1);
  EXPECT_THAT(run->Talk(low), HasSubstr("参加答题"));
  EXPECT_EQ(run->Talk(low, "QuizJoin"), "");
  EXPECT_EQ(low.Last<SCSystemTipsMsg>().content, "等级达到40级才能参加全民答题");
}

TEST_F(QuizHandlersTest, EachAnswerScoresPaysAndLeadsToTheNextQuestion) {
  run->At(12, 5);
  test::RoleLine& ann = run->Enter("ann");
  EXPECT_THAT(run->Talk(ann), HasSubstr("<#BN参加答题/b@QuizJoin>"));
  std::string page = run->Talk(ann, "QuizJoin");
  EXPECT_THAT(page, HasSubstr("第1/6题：新建角色时可以选择几种职业？"));
  EXPECT_THAT(page, HasSubstr("<#BNA.三种/b@QuizAnswer_1_1>"));
  EXPECT_THAT(page, HasSubstr("<#BND.五种/b@QuizAnswer_1_4>"));
  EXPECT_THAT(page, HasSubstr("积分：0"));

  struct Case {
    std::string func;
    int asked;
    int right;
    int64_t points;
    int64_t exp;
    std::string tip;
    std::string next;
  };
  int64_t exp = 0;
  for (const Case& c : {
           Case{"QuizAnswer_1_1", 1, 1, 2, RIGHT_EXP, "回答正确，获得2积分", "第2/6题：青石城中哪位NPC带你进入经验副本？"},
           Case{"QuizAnswer_2_3", 2, 1, 2, WRONG_EXP, "回答错误", "第3/6题：强化装备需要消耗哪种道具？"},
           Case{"QuizAnswer_2_1", 2, 1, 2, 0, "", "第3/6题"},   // The page of an answered question.
           Case{"QuizAnswer_3_5", 2, 1, 2, 0, "", "第3/6题"},   // No fifth option.
           Case{"QuizAnswer_3_1x", 2, 1, 2, 0, "", "第3/6题"},  // Not an answer.
           Case{"QuizAnswer_3_1", 3, 2, 4, RIGHT_EXP, "回答正确，获得2积分",
                "答对：2/6  积分：4  排名：第1名"},
       }) {
    page = run->Talk(ann, c.func);
    exp += c.exp;
    EXPECT_THAT(page, HasSubstr(c.next)) << c.func;
    EXPECT_EQ(run->State("ann")["asked"].AsInt(), c.asked) << c.func;
    EXPECT_EQ(run->State("ann")["right"].AsInt(), c.right) << c.func;
    EXPECT_EQ(run->State("ann")["points"].AsInt64(), c.points) << c.func;
    EXPECT_EQ(run->game.world.FindRole("ann")->attr.GetInt(OBJ_ATTR::ACTOR_EXP_L), exp) << c.func;
    if (!c.tip.empty())
      EXPECT_EQ(ann.Last<SCSystemTipsMsg>().content, c.tip) << c.func;
    else
      EXPECT_FALSE(ann.Received<SCSystemTipsMsg>()) << c.func;
  }
  for (int question = 4; question <= QUESTIONS; ++question)
    page = run->Talk(ann, "QuizAnswer_" + std::to_string(question) + "_1");
  EXPECT_THAT(page, HasSubstr("今日题目已全部答完"));
  EXPECT_THAT(page, HasSubstr("答对：5/6  积分：10"));
  EXPECT_THAT(page, Not(HasSubstr("QuizAnswer_")));
  EXPECT_EQ(run->State("ann")["asked"].AsInt(), QUESTIONS);
  EXPECT_THAT(run->Talk(ann, "QuizAnswer_7_1"), HasSubstr("今日题目已全部答完"));
  EXPECT_EQ(run->State("ann")["points"].AsInt64(), 10);
}

TEST_F(QuizHandlersTest, TheDaysBestAreRankedAndGivenThePrizesOnceWhenTheWindowEndsAcrossARestart) {
  run->At(12, 5);
  test::RoleLine& ann = run->Enter("ann");
  test::RoleLine& bob = run->Enter("bob");
  test::RoleLine& cid = run->Enter("cid");
  run->Talk(ann, "QuizJoin");
  run->Talk(bob, "QuizJoin");
  run->Talk(cid, "QuizJoin");
  for (int question = 1; question <= 3; ++question)
    run->Talk(bob, "QuizAnswer_" + std::to_string(question) + "_1");
  run->Talk(ann, "QuizAnswer_1_1");
  run->Talk(cid, "QuizAnswer_1_2");  // Answered, but no points: no prize.
  EXPECT_EQ(run->State("bob")["rank"].AsInt(), 1);
  EXPECT_EQ(run->State("ann")["rank"].AsInt(), 2);
  EXPECT_EQ(run->State("cid")["rank"].AsInt(), 3);

  // A restart inside the window keeps the answers; the window ends while the server is down.
  run.reset();
  run.emplace(folder);
  run->At(12, 10);
  test::RoleLine& again = run->Enter("bob");
  EXPECT_THAT(run->Talk(again, "QuizJoin"), HasSubstr("第4/6题"));
  run.reset();
  run.emplace(folder);
  run->At(12, 30);
  EXPECT_EQ(run->Count("bob", 818), 1);
  EXPECT_EQ(run->Count("ann", 819), 1);
  EXPECT_EQ(run->Count("cid", 820), 0);
  run->At(13, 0);  // Once.
  EXPECT_EQ(run->Count("bob", 818), 1);
  run.reset();
  run.emplace(folder);
  run->At(13, 0);
  EXPECT_EQ(run->Count("bob", 818), 1);
  EXPECT_EQ(run->Count("ann", 819), 1);
}

}  // namespace
}  // namespace ostrel::testserver
