#include "testserver/game/handlers/TimedMails.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/ServerTables.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t CLOCK_LIST = 3;  // Where the timed mails last saw the clock, among the world's lists.

std::vector<MailReward> RewardsOf(const Json& entries) {
  std::vector<MailReward> rewards;
  for (const Json& entry : entries.Items()) {
    rewards.push_back({.type = static_cast<uint8_t>(entry["type"].AsInt()),
                       .id = static_cast<uint16_t>(entry["id"].AsInt()),
                       .count = static_cast<uint32_t>(std::max<int64_t>(0, entry["count"].AsInt64())),
                       .bind = TableFlag(entry["bind"])});
  }
  return rewards;
}

class TimedMails : public std::enable_shared_from_this<TimedMails> {
 public:
  TimedMails(Game& game, MailPost post)
      : game_(game),
        post_(std::move(post)),
        sent_(game.world, "role_timed_mails"),
        clock_(game.world, "world_lists", "list_id") {}

  // A sending goes out when the server's clock passes its moment. Where the clock last stood is kept in the
  // store, so a moment passed while the server was down is sent at its next start; the very first turn of a
  // new world only notes where the clock stands, so that it sends nothing of the time before it.
  void Tick() {
    const int64_t now = game_.world.Now();
    if (last_seen_ < 0) last_seen_ = clock_.Read(CLOCK_LIST).value_or(Json())["seen"].AsInt64(-1);
    if (last_seen_ < 0 || now < last_seen_) {
      See(now);
      return;
    }
    if (now / 60 == last_seen_ / 60) return;  // The send times are whole minutes.
    const Json rows = ServerTableGlobal(game_.world, "ActorEvent/MailInfoCfg", "mailInfoCfg");
    bool all_sent = true;
    for (const Json& row : rows.Items()) {
      const int merge_day = row["mergedays"].AsInt();
      if (merge_day > 0 && game_.world.CombinedServerDay() < merge_day) continue;
      const int due = DueAt(row, now);
      if (due > DueAt(row, last_seen_)) all_sent = Send(row, due) && all_sent;
    }
    // A sending the store did not take goes out at a later turn: the clock is seen once all have gone.
    if (all_sent) See(now);
  }

 private:
  // Notes where the clock stands once the store has it; a turn undone later takes it back.
  void See(int64_t now) {
    if (!clock_.Write(CLOCK_LIST, Json::Object({{"seen", now}})))
      return ErrorLog("the timed mails' clock is not kept");
    game_.world.Store().OnUndo([weak = weak_from_this(), before = last_seen_] {
      if (const std::shared_ptr<TimedMails> mails = weak.lock()) mails->last_seen_ = before;
    });
    last_seen_ = now;
  }

  // False when the store did not take the sending of a role.
  bool Send(const Json& row, int due) {
    bool all_kept = true;
    const std::string key = std::to_string(row["id"].AsInt());
    for (const Role* listed : game_.world.AllRoles()) {
      Role* role = game_.world.FindRole(listed->id);
      if (role == nullptr || role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < row["level"].AsInt() ||
          role->attr.GetInt(OBJ_ATTR::ACTOR_CIRCLE) < row["cricle"].AsInt())
        continue;
      Json record = sent_.Read(role->id).value_or(Json::Object());
      if (record[key].AsInt() >= due) continue;
      record.Set(key, static_cast<int64_t>(due));
      // The sending noted before the mail is posted, which tells the player: the post is the last write.
      const bool kept = game_.world.Store().Transact("a timed mail", [&](SQLite::Database&) {
        if (!sent_.Write(role->id, record) ||
            !post_(role->id, row["title"].AsString(), row["desc"].AsString(), RewardsOf(row["rewards"])))
          throw std::runtime_error("the mail is not kept");
      });
      if (!kept) {
        ErrorLog("timed mail", key, "not kept for role", role->id);
        all_kept = false;
      }
    }
    return all_kept;
  }

  // The sendings of the row due by the moment, on the server's calendar.
  int DueAt(const Json& row, int64_t moment) const {
    constexpr int64_t DAY = 86400;
    const int64_t day_one = game_.world.FirstDayStart(game_.world.OpenServerDay());
    const ServerClockTime clock = ReadServerClock(moment);
    const auto open_day = static_cast<int>(std::max<int64_t>(1, (clock.midnight - day_one) / DAY + 1));
    return DueSendings(std::max(1, row["opendays"].AsInt()), row["interval"].AsInt(), row["times"].AsInt(),
                       row["sendtime"]["hour"].AsInt() * 60 + row["sendtime"]["minute"].AsInt(), open_day,
                       clock.hour * 60 + clock.minute);
  }

  Game& game_;
  MailPost post_;
  KeptRecords sent_;        // By role: {"<row id>": the sendings it got}.
  KeptRecords clock_;       // The world's lists: {"seen": the clock at the last turn}.
  int64_t last_seen_ = -1;  // The clock at the last turn, as kept.
};

}  // namespace

int DueSendings(int first_day, int interval, int times, int send_minute, int open_day, int minute) {
  if (open_day < first_day || (open_day == first_day && minute < send_minute)) return 0;
  const int most = std::max(1, times);
  if (interval <= 0) return 1;
  int due = (open_day - first_day) / interval + 1;
  if ((open_day - first_day) % interval == 0 && minute < send_minute) --due;
  return std::min(due, most);
}

void AddTimedMails(Game& game, MailPost post) {
  const auto mails = std::make_shared<TimedMails>(game, std::move(post));
  game.ticked.Connect([mails](int64_t) { mails->Tick(); }).Detach();
}

}  // namespace ostrel::testserver
