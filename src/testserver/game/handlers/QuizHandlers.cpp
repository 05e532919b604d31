// 全民答题, the quiz at the main city's 活动使者: while its window of the activity table runs on the
// server's clock, a role of its level joins at the NPC's button and answers the day's questions of the quiz
// table one page at a time. A right answer scores its grade's points and experience by the role's level, a
// wrong one a share of that experience alone; the best scores of the day rank, and when the window ends the
// first of them are given the table's prizes. Each role's day of answers is kept in the store.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/ServerTables.h"
#include "testserver/game/handlers/ActivitySchedule.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/QuizHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int QUIZ_ACTIVITY = 9001;  // Its row of the activity table.
constexpr int QUIZ_NPC = 80;         // 活动使者 of the main city.
constexpr std::string_view JOIN = "QuizJoin";
constexpr std::string_view ANSWER = "QuizAnswer_";  // QuizAnswer_<question from 1>_<option from 1>.
constexpr std::string_view CLOSE = "CloseNpcDialog";
constexpr std::string_view PRIZED_DAY = "quiz_prized_day";  // The last day whose ranks were given prizes.
constexpr int EXP_AWARD = 2;
constexpr const char* OPTION_LETTERS[] = {"A", "B", "C", "D"};

// A role's answers of one day: the day (its server midnight), the questions answered, those right and the
// points scored.
struct QuizDay {
  int64_t day = 0;
  int asked = 0;
  int right = 0;
  int64_t points = 0;

  Json ToJson() const {
    return Json::Object({{"day", day}, {"asked", asked}, {"right", right}, {"points", points}});
  }
  static QuizDay FromJson(const Json& record) {
    return {record["day"].AsInt64(), record["asked"].AsInt(), record["right"].AsInt(),
            record["points"].AsInt64()};
  }
};

class Quiz {
 public:
  explicit Quiz(Game& game) : game_(game), days_(game.world, "role_quiz_days"), owed_(game) {}

  // False for another NPC.
  bool Talk(Session& session, int64_t obj_id, int npc_id, const std::string& func) {
    if (npc_id != QUIZ_NPC) return false;
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return false;
    const bool open = ActivityRunningUntil(game_.world, QUIZ_ACTIVITY).has_value();
    if (func.empty()) {
      if (!open) return false;  // Outside its window the NPC's own page.
      Show(session, obj_id,
           Page(fmt::format("全民答题正在进行，共{}道题，答对得积分与经验，积分前列另有奖励。", Total()),
                {{"参加答题", std::string(JOIN)}}));
      return true;
    }
    if (func != JOIN && !func.starts_with(ANSWER)) return false;
    if (!open) {
      Close(session, obj_id);
      RefuseWithTip(session, "a quiz answer", "the quiz is not open", "全民答题尚未开启");
      return true;
    }
    const int level = Row()["limitLevel"].AsInt();
    if (role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < level) {
      Close(session, obj_id);
      RefuseWithTip(session, "a quiz answer", "below its level",
                    fmt::format("等级达到{}级才能参加全民答题", level));
      return true;
    }
    if (func.starts_with(ANSWER)) Answer(session, *role, func);
    ShowNext(session, obj_id, role->id);
    return true;
  }

  // When the window has ended, the best of its day are given the prizes, once. Looked at on the first turn
  // (a window may have ended while the server was down) and whenever a window ends.
  void Tick() {
    if (game_.world.Now() == looked_at_) return;  // Once a second of the server's clock.
    looked_at_ = game_.world.Now();
    if (ActivityRunningUntil(game_.world, QUIZ_ACTIVITY)) {
      was_open_ = true;
      return;
    }
    if (is_checked_ && !was_open_) return;
    is_checked_ = true;
    was_open_ = false;
    const std::vector<std::pair<uint32_t, QuizDay>> ranks = Ranks(LastDay());
    if (ranks.empty() || game_.world.Value(PRIZED_DAY).value_or(0) >= ranks.front().second.day) return;
    const Json prizes = Config()["AnswerAward"];
    const int64_t day = ranks.front().second.day;
    std::vector<uint32_t> winners;
    const bool kept = game_.world.Store().Transact("the quiz's prizes", [&](SQLite::Database&) {
      for (size_t i = 0; i < ranks.size() && i < prizes.Size(); ++i) {
        if (ranks[i].second.points <= 0) break;
        owed_.Owe(ranks[i].first, Json::Array({prizes.At(i)}));
        winners.push_back(ranks[i].first);
      }
      if (!game_.world.SetValue(PRIZED_DAY, day)) throw std::runtime_error("the day is not marked");
    });
    if (!kept) return ErrorLog("quiz: the store did not take the prizes of day", day);
    for (size_t i = 0; i < winners.size(); ++i) {
      owed_.Give(winners[i]);
      if (Session* session = SessionOf(game_, winners[i]))
        TellRefusal(*session, fmt::format("全民答题结束，您的积分排名第{}名，奖励已发放", i + 1));
    }
  }

  void GiveOwed(uint32_t role_id) { owed_.Give(role_id); }

  Json State(uint32_t role_id) {
    const QuizDay day = Today(role_id);
    return Json::Object({{"asked", day.asked},
                         {"right", day.right},
                         {"points", day.points},
                         {"rank", RankOf(role_id)},
                         {"total", Total()}});
  }

 private:
  struct Button {
    std::string label;
    std::string func;
  };

  Json Row() { return game_.world.Table(ACTIVITY_TABLE)[std::to_string(QUIZ_ACTIVITY)]; }
  const Json& Config() {
    if (config_.IsNull())
      config_ = ServerTableGlobal(game_.world, "activityconfig/Answer/AnswerConfig", "AnswerConfig");
    return config_;
  }
  // The questions of a day: the table's, in its order, at most its answer count.
  int Total() {
    return static_cast<int>(std::min<size_t>(
        Config()["AnswerLib"].Size(), static_cast<size_t>(std::max(0, Config()["AnswerCount"].AsInt()))));
  }
  int64_t TodayMidnight() const { return ReadServerClock(game_.world.Now()).midnight; }

  QuizDay Today(uint32_t role_id) {
    const std::optional<Json> record = days_.Read(role_id);
    QuizDay day = record ? QuizDay::FromJson(*record) : QuizDay{};
    if (day.day != TodayMidnight()) day = QuizDay{.day = TodayMidnight()};
    return day;
  }
  int64_t LastDay() {
    int64_t last = 0;
    for (const auto& [role_id, record] : days_.ReadAll()) last = std::max(last, record["day"].AsInt64());
    return last;
  }
  // The roles that answered on the day, best first (the older role first on a tie).
  std::vector<std::pair<uint32_t, QuizDay>> Ranks(int64_t day) {
    std::vector<std::pair<uint32_t, QuizDay>> ranks;
    for (const auto& [role_id, record] : days_.ReadAll()) {
      const QuizDay kept = QuizDay::FromJson(record);
      if (kept.day == day && day != 0 && kept.asked > 0)
        ranks.emplace_back(static_cast<uint32_t>(role_id), kept);
    }
    std::ranges::sort(ranks, [](const auto& a, const auto& b) {
      return a.second.points != b.second.points ? a.second.points > b.second.points : a.first < b.first;
    });
    return ranks;
  }
  // From 1; 0 for a role that has answered nothing today.
  int RankOf(uint32_t role_id) {
    const std::vector<std::pair<uint32_t, QuizDay>> ranks = Ranks(TodayMidnight());
    for (size_t i = 0; i < ranks.size(); ++i)
      if (ranks[i].first == role_id) return static_cast<int>(i + 1);
    return 0;
  }

  // The experience of a question of the grade for a role of the level: the grade's rate times the level's
  // entry of the task experience list its row names.
  int64_t Experience(int star, int level) {
    const Json& rows = Config()["Exps"];
    if (rows.Size() == 0) return 0;
    const Json& row =
        rows.At(static_cast<size_t>(std::clamp<int>(star, 1, static_cast<int>(rows.Size())) - 1));
    if (all_task_exp_.IsNull())
      all_task_exp_ = ServerTableGlobal(game_.world, "activityconfig/AllTaskExp", "AllTaskExp");
    const Json& list = all_task_exp_.At(static_cast<size_t>(std::max(1, row["tabIdx"].AsInt()) - 1));
    if (list.Size() == 0) return 0;
    const size_t at = static_cast<size_t>(std::clamp<int>(level, 1, static_cast<int>(list.Size())) - 1);
    return list.At(at).AsInt64() * row["rate"].AsInt64();
  }
  int64_t Points(int star) {
    const Json& points = Config()["Points"];
    if (points.Size() == 0) return 0;
    return points.At(static_cast<size_t>(std::clamp<int>(star, 1, static_cast<int>(points.Size())) - 1))
        .AsInt64();
  }

  // An answer to the question the role is at; a page of an earlier question, or a bad option, changes
  // nothing.
  void Answer(Session& session, Role& role, const std::string& func) {
    int question = 0;
    int option = 0;
    char rest = 0;
    QuizDay day = Today(role.id);
    if (std::sscanf(func.c_str() + ANSWER.size(), "%d_%d%c", &question, &option, &rest) != 2 || option < 1 ||
        option > 4)
      return Log(fmt::format("role {}: no quiz answer {}", role.id, func));
    if (question != day.asked + 1 || day.asked >= Total())
      return Log(fmt::format("role {} answers question {} while at {}", role.id, question, day.asked + 1));
    const Json& row = Config()["AnswerLib"].At(static_cast<size_t>(day.asked));
    const int star = row["star"].AsInt();
    const bool is_right =
        row["right"].IsString() &&
        row["ansOpt"].At(static_cast<size_t>(option - 1)).AsString() == row["right"].AsString();
    const int level = static_cast<int>(role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL));
    int64_t exp = Experience(star, level);
    if (!is_right)
      exp = static_cast<int64_t>(std::floor(static_cast<double>(exp) * Config()["ErrorAnsRate"].AsDouble()));
    day.asked += 1;
    if (is_right) {
      day.right += 1;
      day.points += Points(star);
    }
    const Json awards = exp > 0
                            ? Json::Array({Json::Object({{"type", EXP_AWARD}, {"id", 0}, {"count", exp}})})
                            : Json::Array();
    if (!GiveAwards(game_, role, awards, ItemGetType::AwardItem, "a quiz answer", [&] {
          if (!days_.Write(role.id, day.ToJson())) throw std::runtime_error("the answer is not kept");
        })) {
      RefuseWithTip(session, "a quiz answer", "not kept", "答题失败，请稍后再试");
      return;
    }
    TellRefusal(session,
                is_right ? fmt::format("回答正确，获得{}积分", Points(star)) : std::string("回答错误"));
  }

  // The question the role is at, or its day's result once all are answered.
  void ShowNext(Session& session, int64_t obj_id, uint32_t role_id) {
    const QuizDay day = Today(role_id);
    const std::string standing =
        fmt::format("答对：{}/{}  积分：{}  排名：{}", day.right, Total(), day.points,
                    day.asked > 0 ? fmt::format("第{}名", RankOf(role_id)) : "暂无");
    if (day.asked >= Total()) {
      Show(session, obj_id, Page(fmt::format("今日题目已全部答完。{{newline}}{}", standing), {}));
      return;
    }
    const Json& row = Config()["AnswerLib"].At(static_cast<size_t>(day.asked));
    std::vector<Button> options;
    const std::vector<Json> texts = row["ansOpt"].Items();
    for (size_t i = 0; i < texts.size() && i < std::size(OPTION_LETTERS); ++i)
      options.push_back({fmt::format("{}.{}", OPTION_LETTERS[i], texts[i].AsString()),
                         fmt::format("{}{}_{}", ANSWER, day.asked + 1, i + 1)});
    Show(session, obj_id,
         Page(fmt::format("第{}/{}题：{}{{newline}}{}", day.asked + 1, Total(), row["qstDesc"].AsString(),
                          standing),
              options));
  }

  static std::string Page(const std::string& text, const std::vector<Button>& buttons) {
    std::string page = fmt::format("npc{}<{}", QUIZ_NPC, text);
    for (const Button& button : buttons) page += fmt::format("<#BN{}/b@{}>", button.label, button.func);
    return page + fmt::format("<#BN离开/b@{}>", CLOSE);
  }
  static void Show(Session& session, int64_t obj_id, std::string page) {
    session.Send(SCNpcTalkAck{.is_open = 1, .obj_id = obj_id, .talk_str = std::move(page)});
  }
  static void Close(Session& session, int64_t obj_id) {
    session.Send(SCNpcTalkAck{.is_open = 0, .obj_id = obj_id});
  }

  Game& game_;
  KeptRecords days_;  // By role: its QuizDay.
  OwedAwards owed_;
  Json config_;
  Json all_task_exp_;
  bool is_checked_ = false;
  bool was_open_ = false;
  int64_t looked_at_ = 0;
};

}  // namespace

void AddQuizHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  const auto quiz = std::make_shared<Quiz>(game);
  game.Chain<CSNpcTalkReq>(
      Stage::IN_WORLD, [quiz, scenes](Game& game, Session& session, const CSNpcTalkReq& request,
                                      const Game::Earlier<CSNpcTalkReq>& talk) {
        const Role* role = game.world.FindRole(session.role_id);
        Scene* scene = role != nullptr ? scenes->FindScene(role->scene_id) : nullptr;
        const SceneObject* object = scene != nullptr ? scene->Find(request.obj_id) : nullptr;
        const int npc_id = object != nullptr && object->entity_type == EntityType::Npc ? object->npc_id : 0;
        if (quiz->Talk(session, request.obj_id, npc_id, request.func_name)) return;
        if (talk) talk(session, request);
      });
  game.ticked.Connect([quiz](int64_t) { quiz->Tick(); }).Detach();
  game.role_entered.Connect([quiz](Session* session, Role*) { quiz->GiveOwed(session->role_id); }).Detach();
  control.Add("game/quiz/state", [&game, quiz](const Json& args) {
    const Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    return quiz->State(role->id);
  });
}

}  // namespace ostrel::testserver
