#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Json.h"
#include "testserver/game/handlers/Awards.h"

// How the martial contest and the ingot carnival are played while a role takes part in them. The daily
// activity rules (ActivityHandlers) keep who takes part and call these at its turns: a join, a kill, a
// death, each window's end.
//
// The martial contest: each entrant fights the arena's challengers, one after another; a challenger beaten
// calls up the next, and an entrant beaten itself is off the arena. At the window's end the entrant still
// standing with the most challengers beaten wins; every entrant is given the table's sign-up award, the
// winner also its master awards, the contest's head title and the standing buff that goes with it, both kept
// until another contest has its winner.
// The ingot carnival: a wave of ingot monsters comes to each entrant every WAVE_SECONDS while it takes part,
// the first as it comes in; each one killed pays the table's awards.

namespace ostrel::testserver {

class Game;
class SceneRules;
struct Session;
struct Role;

// The activity a role takes part in, as the store keeps it: its id, when it came in and the end of its window
// (unix times), in the seclusion the time up to which its periods have been paid, its score (the contest's
// challengers beaten, the carnival's ingots), when it last scored, whether it is beaten (the contest),
// the last wave called up for it and how many of its waves' monsters stand unkilled (the carnival).
struct ActivityTaking {
  int act_id = 0;
  int64_t starts_at = 0;
  int64_t ends_at = 0;
  int64_t paid_to = 0;
  int64_t score = 0;
  int64_t scored_at = 0;
  bool out = false;
  int64_t wave = 0;
  int64_t standing = 0;

  Json ToJson() const;
  static ActivityTaking FromJson(const Json& record);
};

// A count or a time in seconds as a panel's figure: 0 to INT32_MAX.
int32_t Clamped(int64_t value);

// One entrant of a contest, for the choice of its winner.
struct ContestEntrant {
  uint32_t role_id = 0;
  int64_t defeats = 0;
  int64_t defeated_at = 0;  // When it beat its last challenger; 0 for none.
  bool out = false;
};

// Of the entrants still standing, the one with the most challengers beaten; of equals, the one that reached
// its count first, then the lower role id. Nothing when none is left standing.
std::optional<uint32_t> ContestWinner(const std::vector<ContestEntrant>& entrants);

// The award entries an entrant is given at the contest's end by its table row: `awardsSignUp`, and for the
// winner `awardsMasterTitle` and `awardsMaster` too.
Json ContestAwards(const Json& row, bool winner);

// The carnival's wave at `now` for an entrant that came in at `opened_at`: the first from then, one more each
// `wave_seconds`, with the seconds to the next.
struct CarnivalWave {
  int64_t number = 1;
  int64_t next_in = 0;
};
CarnivalWave CarnivalWaveAt(int64_t opened_at, int64_t now, int64_t wave_seconds);

class ActivityPlay {
 public:
  // The contest's head title and the buff that stands for it in the role's buff list.
  static constexpr int CONTEST_HEAD_TITLE = 26;
  static constexpr int CONTEST_BUFF_ID = 39;
  static constexpr int64_t WAVE_SECONDS = 60;
  static constexpr int INGOT_MONSTERS_A_WAVE = 3;

  // `keep` writes a role's taking to the store (false when it cannot); it may run inside a transaction.
  using Keep = std::function<bool(uint32_t role_id, const ActivityTaking& taking)>;

  ActivityPlay(Game& game, std::shared_ptr<SceneRules> scenes, Keep keep);

  // The role has come into its activity, or back into the world while in it: what it fights is called up.
  void Joined(Session& session, ActivityTaking& taking);
  // The role has killed a scene object while in its activity; true when its taking changed (and was kept).
  bool Killed(uint32_t role_id, int64_t obj_id, ActivityTaking& taking);
  // The role has been killed in its activity; true when it is now off the contest's arena (kept).
  bool Beaten(uint32_t role_id, ActivityTaking& taking);
  // A turn of the carnival for a role in it: the wave that has come is called up. True when it was.
  bool NextWave(Session& session, ActivityTaking& taking);
  // The panel's figures of the activity beyond the time left, as its refresh carries them.
  std::vector<int32_t> PanelParams(const ActivityTaking& taking) const;
  // The contest of the window that ended at `ends_at` is over for these entrants (role id and taking): the
  // awards are owed and the head title given in one transaction, then handed to those who can take them.
  // False, with nothing changed, when the store cannot take it.
  bool SettleContest(const std::map<uint32_t, ActivityTaking>& entrants);
  // What the role fights in its activity goes.
  void Dismiss(uint32_t role_id);
  // The holder of the contest's head title is shown its buff; every role is given what it is owed.
  void Entered(const Role& role);

 private:
  void CallChallenger(Session& session);
  // Calls up so many ingot monsters round the role, for it alone to kill.
  void CallIngotMonsters(Session& session, int64_t count);
  void TellBuff(uint32_t role_id, bool on);
  bool SetHeadTitle(Role& role, bool on);

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  Keep keep_;
  OwedAwards owed_;
  std::map<uint32_t, std::vector<int64_t>> called_;  // By role: the objects called up for it.
};

}  // namespace ostrel::testserver
