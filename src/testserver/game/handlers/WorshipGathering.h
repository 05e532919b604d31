#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "engine/base/Json.h"
#include "testserver/game/KeptRecords.h"

namespace ostrel::testserver {

class Game;
struct Role;
struct Session;

// The gathering at the castellan's statue (server/config/activity/WorshipMonarchCfg): each day of the
// server's clock, from the start of activeTime to its end, every whole timerInterval seconds that a role of
// levelLimit or above stands in the world in activeSceneId, within activeRange {centre, half extents} of the
// statue, gives it the experience of its level's LoopGiveExp row (startlevel to endLevel; a level past the
// last row takes the last row). While it stands there in those minutes, the worship panel (MO_BAI) shows
// the experience of a period, the day's votes and what they gave, the whole experience of the day and the
// time left, told as it steps in and at each gain; stepping out, the minutes' end or leaving the world
// closes it. The periods paid and the day's experience are kept in the store before the experience is
// given, so that a restarted server pays no period twice.
class WorshipGathering {
 public:
  // The votes the role has cast on the server's day.
  using VotesUsed = std::function<uint32_t(uint32_t role_id)>;

  WorshipGathering(Game& game, VotesUsed votes_used);

  // Pays the periods due and opens or closes the panels; once a turn.
  void Tick();
  // A vote of the role's has given it `experience`: the day's figures grow, and its panel shows them.
  void Voted(uint32_t role_id, int64_t experience);
  // The role leaves the world: its panel is gone with it.
  void Left(uint32_t role_id) { shown_.erase(role_id); }

 private:
  // What the store keeps of the role's day: the end of the last period counted, and the experience the
  // statue and the votes gave.
  struct Day {
    int64_t day = -1;
    int64_t paid_to = 0;
    int64_t loop_exp = 0;
    int64_t vote_exp = 0;

    Json ToJson() const;
    static Day FromJson(const Json& record);
  };

  // The role's record of the server's day now: a fresh one on a new day.
  Day DayOf(uint32_t role_id);
  // Whether the role stands where and when the statue gives experience.
  bool Stands(const Role& role, const Json& table) const;
  // The experience of a period for the role's level; 0 below the table's rows.
  static int64_t PeriodExperience(const Json& table, int64_t level);
  // Pays the periods up to `period_end`; false, with nothing paid, when the store does not take them.
  bool Pay(Role& role, const Json& table, int64_t period_end);
  void TellPanel(Session& session, const Role& role, const Json& table, int64_t ends_at);

  Game& game_;
  VotesUsed votes_used_;
  KeptStates<Day> days_;
  std::set<uint32_t> shown_;  // The roles whose panel is open, of those in the world.
};

}  // namespace ostrel::testserver
