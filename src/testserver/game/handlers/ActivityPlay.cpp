/*
 * Plays two activities on top of a role's stored ActivityTaking: it calls up monsters through
 * SceneRules, counts kills and pays awards. Single-role changes are made on a copy, handed to the
 * keep callback and written back to the caller's taking only once kept, so memory does not run
 * ahead of the store. What stands for a role is remembered by object id in called_, which Joined,
 * Killed and Dismiss share to tell whether a role has been served and whose kill counts. A contest
 * ends in SettleContest, which owes its awards inside one transaction; those of absent roles wait
 * until Entered.
 */
#include "testserver/game/handlers/ActivityPlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/activity/StdActivityCfg.json";
// The world's value that names the role holding the contest's head title.
constexpr std::string_view CONTEST_MASTER = "martial_contest_master";

// The arena's challenger: it strikes back, so that an entrant can be beaten.
Json Challenger() {
  return Json::Object({{"monster_id", 104},
                       {"name", "擂台挑战者"},
                       {"level", 30},
                       {"hp", 150},
                       {"attack", Json::Array({6, 10})},
                       {"attack_ms", 2000}});
}

// The carnival's monster: it gives, and strikes back as every monster does.
Json IngotMonster() {
  return Json::Object({{"monster_id", 102},
                       {"name", "元宝怪"},
                       {"level", 10},
                       {"hp", 60},
                       {"attack", Json::Array({3, 5})},
                       {"attack_ms", 2000}});
}

// The standing buff of the contest's head title, in the role's buff list; it has no end.
constexpr uint8_t CONTEST_BUFF_GROUP = 39;
constexpr uint8_t CONTEST_BUFF_ICON = 20;

void Append(Json& list, const Json& entries) {
  for (const Json& entry : entries.Items()) list.Push(entry);
}

}  // namespace

// The clamp comes before the narrowing, so an end already past shows 0 rather than a negative
// figure, and 3000000000 shows 2147483647 rather than wrapping.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

// The keys here are the ones FromJson reads; a field added to the struct must be added to both, or
// it is lost when the taking is read back.
Json ActivityTaking::ToJson() const {
  return Json::Object({{"act_id", act_id},
                       {"starts_at", starts_at},
                       {"ends_at", ends_at},
                       {"paid_to", paid_to},
                       {"score", score},
                       {"scored_at", scored_at},
                       {"out", out},
                       {"wave", wave},
                       {"standing", standing}});
}

// Designated initialisers must follow the order in which the struct declares its fields.
ActivityTaking ActivityTaking::FromJson(const Json& record) {
  return {.act_id = record["act_id"].AsInt(),
          .starts_at = record["starts_at"].AsInt64(),
          .ends_at = record["ends_at"].AsInt64(),
          .paid_to = record["paid_to"].AsInt64(),
          .score = record["score"].AsInt64(),
          .scored_at = record["scored_at"].AsInt64(),
          .out = record["out"].AsBool(),
          .wave = record["wave"].AsInt64(),
          .standing = record["standing"].AsInt64()};
}

// One pass keeps the best entrant so far. Of three entrants with 4 defeats at time 500, 4 at 450
// and 6 but out, the second wins. An entrant with no defeats can still win when nobody standing
// has more. The role id settles the last tie, so the result does not depend on the order of the
// list.
std::optional<uint32_t> ContestWinner(const std::vector<ContestEntrant>& entrants) {
  const ContestEntrant* best = nullptr;
  for (const ContestEntrant& entrant : entrants) {
    if (entrant.out) continue;
    const bool better = best == nullptr || entrant.defeats > best->defeats ||
                        (entrant.defeats == best->defeats &&
                         (entrant.defeated_at < best->defeated_at ||
                          (entrant.defeated_at == best->defeated_at && entrant.role_id < best->role_id)));
    if (better) best = &entrant;
  }
  if (best == nullptr) return std::nullopt;
  return best->role_id;
}

// An entrant that is out still gets the sign-up part, since only the winner flag is looked at
// here.
Json ContestAwards(const Json& row, bool winner) {
  Json awards = Json::Array();
  Append(awards, row["awardsSignUp"]);
  if (winner) {
    Append(awards, row["awardsMasterTitle"]);
    Append(awards, row["awardsMaster"]);
  }
  return awards;
}

// Waves are counted from the entrant's own arrival. With an arrival at 1000, now 1130 and waves of
// 60, 130 seconds have passed: wave 3, the next in 60 - 10 = 50. On an exact multiple, such as
// 1120, the new wave has already begun and next_in is the full 60, not 0. A length of 0 or less is
// caught first, as it would otherwise be a divisor.
CarnivalWave CarnivalWaveAt(int64_t opened_at, int64_t now, int64_t wave_seconds) {
  if (wave_seconds <= 0 || now < opened_at)
    return {.number = 1, .next_in = std::max<int64_t>(0, wave_seconds)};
  const int64_t passed = now - opened_at;
  return {.number = 1 + passed / wave_seconds, .next_in = wave_seconds - passed % wave_seconds};
}

ActivityPlay::ActivityPlay(Game& game, std::shared_ptr<SceneRules> scenes, Keep keep)
    : game_(game), scenes_(std::move(scenes)), keep_(std::move(keep)), owed_(game) {}

// A key in called_ means the role's monsters have been called up, even when its list has become
// empty, so a repeated join does not double them. Dismiss removes the key and so lets the next
// join call them up again.
void ActivityPlay::Joined(Session& session, ActivityTaking& taking) {
  using namespace DAILY_ACTIVITY_TYPE;
  if (taking.act_id == WULIN_ZHENG_BA && !taking.out && !called_.contains(session.role_id))
    CallChallenger(session);
  if (taking.act_id == YUAN_BAO && !called_.contains(session.role_id)) {
    // What its waves called up and it did not kill stands again, and no more: a wave comes once.
    CallIngotMonsters(session, taking.standing);
    // This must follow the call above, because NextWave raises standing itself. With 2 left over
    // and a new wave due, 2 + 3 = 5 monsters come; the other order would bring 3 + 5. On a first
    // entry standing is 0, so only the first wave comes.
    NextWave(session, taking);
  }
}

void ActivityPlay::CallIngotMonsters(Session& session, int64_t count) {
  const Role* role = game_.world.FindRole(session.role_id);
  if (role == nullptr || count <= 0) return;
  const Tile at{static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_X)),
                static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_Y))};
  // The object ids go on the role's list, which is what lets Killed count them for this role and
  // no other.
  std::ranges::copy(scenes_->SpawnMonsters(role->scene_id, at, IngotMonster(), static_cast<int>(count)),
                    std::back_inserter(called_[role->id]));
}

void ActivityPlay::CallChallenger(Session& session) {
  const Role* role = game_.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const Tile at{static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_X)),
                static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_Y))};
  const std::vector<int64_t> called = scenes_->SpawnMonsters(role->scene_id, at, Challenger(), 1);
  // With nothing spawned called_ is left untouched, so after a failed first call a later join
  // tries again.
  if (called.empty()) return ErrorLog("martial contest: no room for a challenger beside role", role->id);
  std::ranges::copy(called, std::back_inserter(called_[role->id]));
}

bool ActivityPlay::NextWave(Session& session, ActivityTaking& taking) {
  const CarnivalWave wave = CarnivalWaveAt(taking.starts_at, game_.world.Now(), WAVE_SECONDS);
  // The stored wave number makes this harmless to call often: within one wave, further calls do
  // nothing. When several waves have passed since the last call, say from 1 to 4, the number jumps
  // to 4 and just one wave of monsters is added.
  if (wave.number <= taking.wave) return false;
  const Role* role = game_.world.FindRole(session.role_id);
  if (role == nullptr) return false;
  ActivityTaking next = taking;
  next.wave = wave.number;
  next.standing += INGOT_MONSTERS_A_WAVE;
  // The wave is kept before its monsters are spawned, so a store that refuses leaves neither a new
  // wave number nor extra monsters, and a later call can try again.
  if (!keep_(role->id, next)) {
    ErrorLog("ingot carnival: the store did not take the wave of role", role->id);
    return false;
  }
  taking = next;
  CallIngotMonsters(session, INGOT_MONSTERS_A_WAVE);
  Log(fmt::format("ingot carnival: wave {} comes to role {}", wave.number, role->id));
  return true;
}

// The kill counts only if the object is on this role's own list; other monsters, and those called
// up for other roles, leave the taking alone. Taking the id off the list first also means one
// object cannot score twice.
bool ActivityPlay::Killed(uint32_t role_id, int64_t obj_id, ActivityTaking& taking) {
  using namespace DAILY_ACTIVITY_TYPE;
  auto called = called_.find(role_id);
  if (called == called_.end()) return false;
  const auto found = std::ranges::find(called->second, obj_id);
  if (found == called->second.end()) return false;
  called->second.erase(found);
  // A kill that the store undoes leaves its monster standing, with the scene, and called up for the role.
  if (game_.world.HasStore())
    game_.world.Store().OnUndo([this, role_id, obj_id] { called_[role_id].push_back(obj_id); });
  Role* role = game_.world.FindRole(role_id);
  if (role == nullptr) return false;
  ActivityTaking next = taking;
  next.scored_at = game_.world.Now();
  if (taking.act_id == WULIN_ZHENG_BA) {
    if (taking.out) return false;
    next.score += 1;
    if (!keep_(role_id, next)) {
      ErrorLog("martial contest: the store did not take the defeat by role", role_id);
      return false;
    }
    taking = next;
    // The next challenger comes only after the defeat is kept, and only for a role with a session;
    // the defeat counts either way.
    if (Session* session = SessionOf(game_, role_id)) CallChallenger(*session);
    return true;
  }
  if (taking.act_id != YUAN_BAO) return false;
  const Json awards = game_.world.Table(TABLE)[std::to_string(YUAN_BAO)]["awardIcons"];
  // The score is the sum of the award counts, not the number of kills: entries of 5 and 10 add 15
  // for one monster.
  for (const Json& award : awards.Items()) next.score += award["count"].AsInt64();
  next.standing = std::max<int64_t>(0, next.standing - 1);
  // The new taking is kept from within the giving, and a refused keep is thrown so that it stops
  // the giving; taking changes only when GiveAwards reports success.
  if (!GiveAwards(game_, *role, awards, ItemGetType::AwardItem, "the ingot carnival's monster", [&] {
        if (!keep_(role_id, next)) throw std::runtime_error("the carnival's gain is not kept");
      }))
    return false;
  taking = next;
  return true;
}

bool ActivityPlay::Beaten(uint32_t role_id, ActivityTaking& taking) {
  if (taking.act_id != DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA || taking.out) return false;
  ActivityTaking next = taking;
  // The taking is marked, not removed, so SettleContest still finds the entrant and owes it the
  // sign-up award, while ContestWinner passes it over.
  next.out = true;
  if (!keep_(role_id, next)) {
    ErrorLog("martial contest: the store did not take the defeat of role", role_id);
    return false;
  }
  taking = next;
  Dismiss(role_id);
  if (Session* session = SessionOf(game_, role_id)) {
    TellRefusal(*session, "你已被击败，离开擂台，活动结束后可领取参与奖励");
    session->Send(SCExitActivity{.act_id = static_cast<uint32_t>(taking.act_id)});
  }
  Log(fmt::format("martial contest: role {} is beaten, off the arena", role_id));
  return true;
}

// The carnival's figures go in a fixed order: wave, seconds to the next wave, seconds left. An
// arrival at 1000, now 1130 and an end at 2800 give 3, 50, 1670. Other activities send only the
// time left.
std::vector<int32_t> ActivityPlay::PanelParams(const ActivityTaking& taking) const {
  const int32_t left = Clamped(taking.ends_at - game_.world.Now());
  if (taking.act_id == DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA) return {left};
  if (taking.act_id == DAILY_ACTIVITY_TYPE::YUAN_BAO) {
    const CarnivalWave wave = CarnivalWaveAt(taking.starts_at, game_.world.Now(), WAVE_SECONDS);
    return {Clamped(wave.number), Clamped(wave.next_in), left};
  }
  return {left};
}

bool ActivityPlay::SettleContest(const std::map<uint32_t, ActivityTaking>& entrants) {
  std::vector<ContestEntrant> ranked;
  for (const auto& [role_id, taking] : entrants)
    ranked.push_back(
        {.role_id = role_id, .defeats = taking.score, .defeated_at = taking.scored_at, .out = taking.out});
  const std::optional<uint32_t> winner = ContestWinner(ranked);
  // The former holder is read before the transaction overwrites the value. When the same role wins
  // again there is no old master, so its title is not taken away first. With no winner the title
  // and its holder stay as they are.
  const std::optional<int64_t> before = game_.world.Value(CONTEST_MASTER);
  const Json row = game_.world.Table(TABLE)[std::to_string(DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA)];
  Role* old_master =
      before && winner && *before != *winner ? game_.world.FindRole(static_cast<uint32_t>(*before)) : nullptr;
  Role* new_master = winner ? game_.world.FindRole(*winner) : nullptr;
  // Awards and title stand or fall together: a throw from any step makes the whole settlement
  // fail, and the messages, dismissals and handing out below are not reached.
  const bool kept = game_.world.Store().Transact("settle the martial contest", [&](SQLite::Database&) {
    // Comparing an empty winner with a role id is false, so with nobody left standing each entrant
    // is owed the sign-up award alone.
    for (const auto& [role_id, taking] : entrants) owed_.Owe(role_id, ContestAwards(row, winner == role_id));
    if (!new_master) return;
    if (old_master != nullptr && !SetHeadTitle(*old_master, false))
      throw std::runtime_error("the head title is not taken back");
    if (!SetHeadTitle(*new_master, true) || !game_.world.SetValue(CONTEST_MASTER, new_master->id))
      throw std::runtime_error("the head title is not given");
  });
  if (!kept) {
    ErrorLog("martial contest: the store did not take its end");
    return false;
  }
  Log(fmt::format("martial contest: {} entrants, won by role {}", entrants.size(),
                  winner ? std::to_string(*winner) : std::string("nobody")));
  if (old_master != nullptr) TellBuff(old_master->id, false);
  if (new_master != nullptr) TellBuff(new_master->id, true);
  for (const auto& [role_id, taking] : entrants) {
    Dismiss(role_id);
    // Roles without a session are skipped here; their awards stay owed and are given by Entered.
    if (SessionOf(game_, role_id) != nullptr) owed_.Give(role_id);
  }
  return true;
}

bool ActivityPlay::SetHeadTitle(Role& role, bool on) {
  // Titles are bits counted from 1, so title 26 is bit 25, the value 33554432. Setting or clearing
  // that one bit leaves the role's other head titles alone.
  const auto bit = uint32_t{1} << (CONTEST_HEAD_TITLE - 1);
  const auto owned = static_cast<uint32_t>(role.attr.GetInt(OBJ_ATTR::ACTOR_HEAD_TITLE));
  const uint32_t next = on ? owned | bit : owned & ~bit;
  return game_.SetAttrs(role,
                        {{static_cast<uint8_t>(OBJ_ATTR::ACTOR_HEAD_TITLE), static_cast<double>(next)}});
}

void ActivityPlay::TellBuff(uint32_t role_id, bool on) {
  Session* session = SessionOf(game_, role_id);
  if (session == nullptr) return;
  // The buff is taken off by its group, so the group sent here must match the one it was added
  // with.
  if (!on) return session->Send(SCDelBuff{.obj_id = role_id, .buff_group = CONTEST_BUFF_GROUP});
  session->Send(SCAddBuff{.obj_id = role_id,
                          .buff_id = CONTEST_BUFF_ID,
                          .buff_group = CONTEST_BUFF_GROUP,
                          .buff_name = "武林盟主",
                          .buff_icon = CONTEST_BUFF_ICON});
}

// Safe to call for a role with nothing called up, and so safe to call twice.
void ActivityPlay::Dismiss(uint32_t role_id) {
  const auto called = called_.find(role_id);
  if (called == called_.end()) return;
  for (const int64_t obj_id : called->second) scenes_->Despawn(obj_id, false);
  called_.erase(called);
}

void ActivityPlay::Entered(const Role& role) {
  owed_.Give(role.id);
  // An absent value compares unequal to any role id, so before a first winner nobody is shown the
  // buff.
  if (game_.world.Value(CONTEST_MASTER) == int64_t{role.id}) TellBuff(role.id, true);
}

}  // namespace ostrel::testserver
