/*
 * Gives roles experience for the intervals they spend by a statue and keeps their open panels up
 * to date. Tick drives this: it finds the day's window, opens or closes panels by way of shown_,
 * and hands a due period to Pay, while Voted adds vote experience between turns. Both take the
 * role's day from DayOf and keep the changed copy before TellPanel, which reads the record again.
 */
#include "testserver/game/handlers/WorshipGathering.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/activity/WorshipMonarchCfg.json";

// The statue's minutes of the server's day that `now` falls in: activeTime's {hour, minute} start and end.
struct Minutes {
  int64_t start = 0;
  int64_t end = 0;
};
// The end is exclusive, and both ends are in seconds on the scale of `now`: {12, 30} to {13, 0}
// runs from midnight + 45000 up to midnight + 46800. Fewer than two times in the table means no
// window.
std::optional<Minutes> MinutesAt(const Json& table, int64_t now) {
  const Json& times = table["activeTime"];
  if (times.Size() < 2) return std::nullopt;
  const int64_t midnight = ReadServerClock(now).midnight;
  const auto at = [&](const Json& time) {
    return midnight + time.At(0).AsInt64() * 3600 + time.At(1).AsInt64() * 60;
  };
  const Minutes minutes{.start = at(times.At(0)), .end = at(times.At(1))};
  if (now < minutes.start || now >= minutes.end) return std::nullopt;
  return minutes;
}

// A figure of the panel, within its field.
template <class T>
T Figure(int64_t value) {
  // Clamped before the cast, which would otherwise wrap: 300 in a uint8_t field shows as 255, not
  // 44.
  return static_cast<T>(std::clamp<int64_t>(value, 0, std::numeric_limits<T>::max()));
}

}  // namespace

Json WorshipGathering::Day::ToJson() const {
  return Json::Object({{"day", day}, {"paid_to", paid_to}, {"loop_exp", loop_exp}, {"vote_exp", vote_exp}});
}

WorshipGathering::Day WorshipGathering::Day::FromJson(const Json& record) {
  return {.day = record["day"].AsInt64(-1),
          .paid_to = record["paid_to"].AsInt64(),
          .loop_exp = record["loop_exp"].AsInt64(),
          .vote_exp = record["vote_exp"].AsInt64()};
}

WorshipGathering::WorshipGathering(Game& game, VotesUsed votes_used)
    : game_(game), votes_used_(std::move(votes_used)), days_(game.world, "role_worship_gatherings") {}

// Returns a copy, so a change is lost unless the caller keeps it; a new day's fresh record also
// reaches the store only then.
WorshipGathering::Day WorshipGathering::DayOf(uint32_t role_id) {
  const int64_t today = ServerToday(game_.world);
  const Day& kept = days_.Of(role_id);
  return kept.day == today ? kept : Day{.day = today};
}

void WorshipGathering::Tick() {
  const Json& table = game_.world.Table(TABLE);
  const int64_t now = game_.world.Now();
  const std::optional<Minutes> minutes = MinutesAt(table, now);
  // At least 1, because the period's end below divides by it.
  const int64_t interval = std::max<int64_t>(1, table["timerInterval"].AsInt64(1));
  for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
    Role* role = game_.world.FindRole(session->role_id);
    if (role == nullptr) continue;
    if (!minutes || !Stands(*role, table)) {
      // The erase succeeds only on the first turn after the role stops qualifying, so the exit is
      // sent once.
      if (shown_.erase(role->id) > 0)
        session->Send(SCExitActivity{.act_id = static_cast<uint32_t>(DAILY_ACTIVITY_TYPE::MO_BAI)});
      continue;
    }
    // The end of the last whole interval: with start 1000, interval 60 and now 1130, 130 / 60
    // gives 2, so 1120.
    const int64_t period_end = minutes->start + (now - minutes->start) / interval * interval;
    Day day = DayOf(role->id);
    // shown_ lives in memory only, so a role comes through here after a restart as well as after
    // stepping out and back. In the example above it starts with paid_to 1120 and is first paid
    // once `now` reaches 1180.
    if (!shown_.contains(role->id)) {
      // A role that steps in counts its periods from the one under way.
      day.paid_to = std::max(day.paid_to, period_end);
      // The role joins shown_ only after its day is kept, so a failure here is tried again on the
      // next turn.
      if (!days_.Keep(role->id, day)) {
        ErrorLog("worship gathering: the store did not take the day of role", role->id);
        continue;
      }
      shown_.insert(role->id);
      Log(fmt::format("role {} stands at the castellan's statue", role->id));
    } else if (period_end > day.paid_to) {
      if (!Pay(*role, table, period_end)) continue;  // Paid at the next turn.
    } else {
      continue;
    }
    TellPanel(*session, *role, table, minutes->end);
  }
}

// Only records the experience, which the vote's own award has already given. It counts for the day
// even outside the window or away from the statue.
void WorshipGathering::Voted(uint32_t role_id, int64_t experience) {
  Day day = DayOf(role_id);
  day.vote_exp += std::max<int64_t>(0, experience);
  if (!days_.Keep(role_id, day))
    return ErrorLog("worship gathering: the store did not take the vote experience of role", role_id);
  const Json& table = game_.world.Table(TABLE);
  const std::optional<Minutes> minutes = MinutesAt(table, game_.world.Now());
  Session* session = game_.SessionOf(role_id);
  const Role* role = game_.world.FindRole(role_id);
  // shown_ can still hold the role after the window has ended, until the next Tick, so the minutes
  // are checked as well.
  if (minutes && session != nullptr && role != nullptr && shown_.contains(role_id))
    TellPanel(*session, *role, table, minutes->end);
}

// The range is a box with its edges included: centre {100, 80} with half extents {5, 4} takes x 95
// to 105 and y 76 to 84.
bool WorshipGathering::Stands(const Role& role, const Json& table) const {
  const Json& range = table["activeRange"];
  const int64_t x = role.attr.GetInt(OBJ_ATTR::ENTITY_X) - range.At(0).At(0).AsInt64();
  const int64_t y = role.attr.GetInt(OBJ_ATTR::ENTITY_Y) - range.At(0).At(1).AsInt64();
  return role.scene_id == table["activeSceneId"].AsInt(-1) &&
         role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) >= table["levelLimit"].AsInt64() &&
         std::abs(x) <= range.At(1).At(0).AsInt64() && std::abs(y) <= range.At(1).At(1).AsInt64();
}

// Relies on rows in rising level order. With rows 1 to 50 giving 10 and 51 to 80 giving 20, level
// 60 gets 20, level 90 keeps the 20 of the last row passed, and level 0 matches nothing.
int64_t WorshipGathering::PeriodExperience(const Json& table, int64_t level) {
  int64_t experience = 0;
  for (const Json& row : table["LoopGiveExp"].Items()) {
    if (row["startlevel"].AsInt64() > level) continue;
    experience = row["AddExp"].AsInt64();
    if (level <= row["endLevel"].AsInt64()) break;
  }
  return std::max<int64_t>(0, experience);
}

bool WorshipGathering::Pay(Role& role, const Json& table, int64_t period_end) {
  Day day = DayOf(role.id);
  const int64_t gained = PeriodExperience(table, role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL));
  day.paid_to = period_end;
  day.loop_exp += gained;
  // The period counted and its experience are kept together, so that no period is paid twice or for nothing.
  const bool paid = game_.world.Store().Transact("a worship period", [&](SQLite::Database&) {
    if (!days_.Keep(role.id, day)) throw std::runtime_error("the period is not kept");
    // The throw undoes the transaction, the day kept just above included, so paid_to stays behind
    // and the period is still due. A gain of 0 skips the call, yet the period counts as paid.
    if (gained > 0 && !GainExperience(game_, role, gained)) throw std::runtime_error("the experience");
  });
  if (!paid) ErrorLog("worship gathering: the store did not take the period of role", role.id);
  return paid;
}

void WorshipGathering::TellPanel(Session& session, const Role& role, const Json& table, int64_t ends_at) {
  const Day day = DayOf(role.id);
  SCRefreActivityData refresh;
  ActivityPanelState& panel = refresh.act_data_t;
  panel.act_id = DAILY_ACTIVITY_TYPE::MO_BAI;
  panel.paodian_exp = Figure<uint32_t>(PeriodExperience(table, role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)));
  panel.cur_times = Figure<uint8_t>(votes_used_(role.id));
  panel.max_times = Figure<uint8_t>(table["MaxVoteCount"].AsInt64());
  panel.worship_exp = Figure<uint32_t>(day.vote_exp);
  panel.total_exp = Figure<uint32_t>(day.loop_exp + day.vote_exp);
  // The clock is read again here, so the window may just have ended; Figure then shows 0.
  panel.act_left_time = Figure<uint32_t>(ends_at - game_.world.Now());
  session.Send(refresh);
}

}  // namespace ostrel::testserver
