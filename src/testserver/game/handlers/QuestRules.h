#pragma once

// The quest rules behind the quest handlers (QuestHandlers.h): the quests of the fixture quests.json, what
// each role has taken and been offered as the store keeps it, the NPC talk and its pages, and the entrust
// quest's runs. Their members are defined by job: the lists, hand-ins and daily renewals in QuestRules.cpp,
// the NPC talk and pages in QuestTalk.cpp, the entrust runs in QuestEntrust.cpp.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/QuestStore.h"
#include "testserver/game/handlers/NpcServices.h"

namespace ostrel::testserver::quests {

// The one entrust quest: its runs a day and the highest star level.
constexpr uint16_t ENTRUST_TASK_ID = 8500;
constexpr int BOOK_QUEST = 4;
inline const std::string ENTRUST_TABLE = "server/config/quest/EntrustReward.json";
inline const std::string ENTRUST_QUEST_TABLE = "server/config/quest/quests/task8500.json";
// The kinds of quest done once a day, which the daily vitality and the achievements count.
constexpr int DAY_QUEST = 2, EVERY_DAY_QUEST = 3;
constexpr uint8_t ENTRUST_RUNS = 3;
constexpr uint8_t ENTRUST_MAX_STARS = 10;
// A run starts with one star: its reward counts per star and the experience table starts at one, so a run
// is never worth nothing before a refresh.
constexpr uint8_t ENTRUST_FIRST_STARS = 1;
constexpr const char* TIP_NO_ROOM_FOR_REWARD = "背包空间不足";

constexpr uint8_t TARGET_MONSTER = 0;
constexpr uint8_t TARGET_ONE_OF_MONSTERS = 1;
constexpr uint8_t TARGET_DIALOG = 4;
constexpr uint8_t TARGET_ACTOR_LEVEL = 11;

// Whether every target of the quest has reached what it asks.
bool IsDone(const TaskInfo& quest);

struct Quest {
  TaskInfo info;
  std::vector<int> next;
};

// The entrust quest's runs of a role's day of the server's clock, as the store keeps them: the runs done, the
// stars and the drawn target of the run at hand, and the draws made (stars and targets).
struct EntrustDay {
  int64_t day = 0;  // The server day (`ServerDayOf`) that `runs` counts.
  int runs = 0;
  int stars = ENTRUST_FIRST_STARS;
  int target = 0;
  int64_t draws = 0;
};

// What each role has taken and been offered, as the store keeps it.
struct RoleQuests {
  std::vector<TaskInfo> accepted;
  std::vector<TaskInfo> acceptable;
  EntrustDay entrust;
  std::map<int, int64_t> daily_handed_in;  // The daily quests handed in, by id, with their server day.
  int64_t renewed_day = -1;                // The server day the daily quests were last renewed for.
};

class QuestRules {
 public:
  explicit QuestRules(Game& game);

  void Enter(Session& session);
  // At the server's midnight the roles in the world are told their renewed daily quests.
  void NewDay();
  void SendList(Session& session) { session.Send(SCTaskListAck{.task_list = Of(session.role_id).accepted}); }
  void SendAcceptable(Session& session);
  // The mark the NPC shows the role: a quest to hand in there goes before one to take, and that before one
  // under way.
  int MarkOf(uint32_t role_id, int npc_id);
  // Takes an offered quest.
  void Accept(Session& session, int task_id);
  // Gives a quest of the fixture.
  void Add(Session& session, int task_id);
  void Offer(Session& session, int task_id);
  // Sets a target's counter; a reached target names whom to hand in to.
  void SetValue(Session& session, int task_id, int target_index, int cur_value);
  // Hands a taken quest in: the answer, then the quests that follow it.
  void Finish(Session& session, int task_id);
  void GiveUp(Session& session, int task_id);
  // A level target counts the role's level, up to the level it asks for.
  void CountLevel(Session& session);
  // A monster killed counts for every taken quest that asks for it.
  void Killed(Session& session, int monster_id);
  // The NPC talk request: an empty function asks for the NPC's page; "accept_<id>" takes an offered quest
  // and "commit_<id>" hands a finished one in, both of the NPC's own quests. Everything else, and a request
  // for no NPC, closes the dialog.
  void Talk(Session& session, int64_t obj_id, int npc_id, const std::string& func_name);
  // The entrust quest's requests: 1 takes the run, 3 finishes it at once, 2 claims it at a rate.
  void EntrustOp(Session& session, const CSBookTaskOp& request);
  // A refresh before the run is taken: the table's cost is paid, and a star comes with the table's chance.
  void EntrustStars(Session& session, const CSBookTaskRefreshStar& request);
  // The old quick finish names the entrust quest and finishes it at once as operation 3 does.
  void EntrustQuickFinish(Session& session, const CSTaskQuickFinish& request);
  // Opens the entrust window of the role's client, while the role holds the entrust quest.
  void OpenEntrust(Session& session);
  // The next star refresh of the role adds a star or not, whatever the chance.
  void ScriptStar(uint32_t role_id, bool gains) { scripted_stars_[role_id].push_back(gains ? 2 : 1); }

  // The reward of the run's drawn target at its stars, `rate` times: an entry of the role's sex and
  // profession counts its configured count per star, experience the experience table's entry of the role's
  // level (its last row past the table) and the stars.
  static Json EntrustAwards(const Role& role, const Json& table, const Json& quest_table,
                            const EntrustDay& entrust, int rate);

 private:
  // The role's entrust runs of today: a new day of the server's clock gives every run back.
  EntrustDay& Entrust(uint32_t role_id);
  // Throws when the store cannot take it, so that the request's transaction is undone.
  void KeepEntrust(uint32_t role_id, const EntrustDay& entrust);
  static EntrustDay ReadEntrust(const Json& record);
  SCBookTaskInfo EntrustInfo(uint32_t role_id, uint8_t op_type);
  void SendEntrustResult(Session& session, uint8_t op_type);
  void RefuseEntrust(Session& session, std::string_view why, std::string tip);
  bool IsOffered(uint32_t role_id) { return Find(Of(role_id).acceptable, ENTRUST_TASK_ID) != nullptr; }
  // The entrust quest's count of the day: the runs claimed and the one taken, of the day's runs. Once the
  // day's last run is taken the count is full, and the main screen puts the quest at the bottom of its list.
  void SendEntrustCount(Session& session, bool is_taking = false);
  // The entrust quest is offered by its NPC while runs are left today and the role holds no run.
  void OfferEntrust(Session* session, uint32_t role_id);
  // Takes the offered run; answered as taken.
  void EntrustAccept(Session& session);
  // Pays the table's ingots and finishes the run, taking it first when it is only offered.
  void EntrustFinishNow(Session& session);
  // Claims the finished run at one, two or three times its reward, the higher rates for the table's
  // ingots: the reward at the run's stars is given, the run counted and the next one offered.
  void EntrustClaim(Session& session, int rate);
  // A dialog target that names this NPC is reached by talking to it.
  void ReachDialogTargets(Session& session, int npc_id);
  // The NPC's page in the dialog markup: a head, the description, then a reward mark and a button for each
  // of its quests and service, or a farewell button when it has none. The description says for each quest
  // what the NPC asks, or that it is done; without quests it is the NPC's greeting.
  std::string PageOf(uint32_t role_id, int npc_id);
  // Gives a quest's rewards by its table, those of the role's profession and sex (items onto their stacks and
  // into the bag, bound; experience, money and the other kinds into the role's attributes) with `with`, all
  // or nothing; false, told to the
  // player, when the bag has too little room for the items or the store does not take it.
  bool Reward(Session& session, const TaskInfo& quest, const std::function<void()>& with);
  // The role's quests, read from the store the first time; a role that never had any is given the first
  // ones. The daily quests handed in on an earlier day of the server are renewed first; a role in the world
  // is told its lists anew when that changes them, unless `tell` is false (its lists go out next anyway).
  RoleQuests& Of(uint32_t role_id, bool tell = true);
  // The role's quests, about to change inside a request: a request the store does not keep gives them back
  // as they were, so that memory holds what the store does (and what the player was told).
  RoleQuests& Changing(uint32_t role_id);
  // The check mode's comparison: each role's quests held, taken with their counters and offered, with what
  // the store of `kept` has of them.
  std::optional<std::string> QuestsDifference(World& kept);
  // The kinds done once a day.
  static bool IsDaily(const TaskInfo& quest);
  // True for a quest that comes after a daily one: it comes again when that one is handed in again.
  bool FollowsADailyQuest(int task_id) const;
  // At the server's midnight a daily quest handed in on an earlier day is done again: it is offered anew, or,
  // when it follows another daily quest, forgotten, to come again with that one. True when anything changed.
  // A quest the store does not take stays handed in, and is tried again at the next call.
  bool RenewDaily(uint32_t role_id, RoleQuests& state);
  void Load(uint32_t role_id, RoleQuests& state);
  static StoredQuest Stored(const TaskInfo& quest, QuestHold hold);
  // False, logged, when the store cannot take them; then nothing changes and nothing is answered.
  bool Save(uint32_t role_id, const std::vector<StoredQuest>& quests);
  static TaskInfo* Find(std::vector<TaskInfo>& list, int task_id);
  void Take(std::vector<TaskInfo>& list, int task_id);
  // A quest that the store already keeps as taken.
  void Hold(Session& session, const TaskInfo& info);

  std::map<int, Quest> quests_;
  std::vector<int> first_accepted_;
  std::vector<int> first_acceptable_;
  Game& game_;
  QuestStore store_;
  KeptRecords entrusts_;
  NpcServices services_ = NpcServices::Load();
  std::map<uint32_t, RoleQuests> roles_;
  Subscription compared_;                                    // In the check mode.
  std::map<uint32_t, std::vector<int64_t>> scripted_stars_;  // By role: the next refreshes' outcomes.
  std::vector<int64_t> no_script_;                           // The targets are drawn only.
};

}  // namespace ostrel::testserver::quests
