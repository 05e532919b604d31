#pragma once

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Signal.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/records/MailRecord.h"
#include "testserver/game/Hook.h"
#include "testserver/game/Outbox.h"
#include "testserver/game/Session.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

// The clock of the game's loop, which `Game::ticked` carries: a steady clock in milliseconds. A rule that
// keeps a time to compare with a tick, or with a later reading (a cooldown, a buff, a delayed award), reads it
// through `Game::NowMs`, which a test may hold and move.
int64_t SteadyMs();

// The game's millisecond clock: the steady clock, or, once held, a reading that moves only when moved on, so that
// a test judges a cooldown by what it sets, not by how fast the machine runs.
class GameClock {
 public:
  int64_t NowMs() const { return held_at_ms_ ? *held_at_ms_ : SteadyMs(); }
  void Hold() { held_at_ms_ = NowMs(); }
  bool IsHeld() const { return held_at_ms_.has_value(); }
  // Moves a held clock on; a running clock cannot be moved.
  void MoveOnMs(int64_t ms) {
    if (held_at_ms_) *held_at_ms_ += ms;
  }

 private:
  std::optional<int64_t> held_at_ms_;
};

// What a player has done in play that the daily vitality and the achievements count, told by the feature that
// served it once its result is kept.
enum class Deed {
  SIGNED_IN,
  DONATED_TO_GUILD,
  STRENGTHENED,
  BOUGHT_FROM_STORE,
  JOINED_TEAM,
  ADDED_FRIEND,
  STARTED_ESCORT,
  INLAID_GEM,
  FED_WINGS,
  DID_DAILY_QUEST,
  TOOK_PART_IN_ACTIVITY,  // Joined a calendar activity.
  FOUGHT_WORLD_BOSS,      // Dealt damage to the world boss that fell.
  WORSHIPPED_CASTELLAN,   // Cast a vote in the worship of the castellan.
  HUNTED_TREASURE,        // Drew in the treasure hunt.
  CLEARED_EXP_WAVE,       // Killed the last monster of a wave of the experience dungeon.
  CLIMBED_TOWER_FLOOR,    // Won a floor of the tower (镇魔塔).
  CLEARED_CHECKPOINT,     // Cleared a checkpoint of the brave checkpoints (勇闯关卡).
  PASSED_GUILD_STAGE      // Was in the guild stages (行会闯关) when the guild passed one.
};

// The game that the server runs: its world, its clients and the handler of each request. The rules are in
// the folder `handlers`, a file per feature.
class Game {
 public:
  Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Serves `M` with `handler(Game&, Session&, const M&)`. A client that has not reached `stage` is ignored.
  // A message has one handler: a second `On` for it is refused with an error in the log and the first stays.
  // Features that share a message say so with `Chain`.
  template <class M, class Handler>
  void On(Stage stage, Handler handler) {
    static_assert(M::DIRECTION == MessageDirection::TO_SERVER);
    AddRoute(M::MSG_TYPE, {stage, &MESSAGE_INFO<M>, [this, handler](Session& session, const void* request) {
                             handler(*this, session, *static_cast<const M*>(request));
                           }});
  }
  // The handler that served `M` before a `Chain` took it (empty when none did).
  template <class M>
  using Earlier = std::function<void(Session&, const M&)>;
  // Serves `M` ahead of the handler that serves it so far: `handler(Game&, Session&, const M&, const
  // Earlier<M>&)` hands the requests it does not serve on to the earlier one. The features that share a
  // message chain so, the one added last asked first; `stage` is the chain's from now on.
  template <class M, class Handler>
  void Chain(Stage stage, Handler handler) {
    static_assert(M::DIRECTION == MessageDirection::TO_SERVER);
    Earlier<M> earlier;
    if (const auto found = routes_.find(M::MSG_TYPE); found != routes_.end()) {
      earlier = [served = found->second.handler](Session& session, const M& request) {
        served(session, &request);
      };
    }
    routes_[M::MSG_TYPE] = {stage, &MESSAGE_INFO<M>,
                            [this, handler, earlier](Session& session, const void* request) {
                              handler(*this, session, *static_cast<const M*>(request), earlier);
                            }};
  }
  void Dispatch(Session& session, uint16_t msg_type, std::string_view body);
  // Serves `work` for `session` as one request (Database::Request): what it changes is kept whole and what it
  // sends goes out, or, when the store fails any of it, nothing is kept, nothing it sent goes out and the
  // player is told. False then. Every request Dispatch serves goes through here; so does what comes from
  // outside the game's connections for a role, such as a payment's notice.
  bool Serve(Session& session, std::string_view what, const std::function<void()>& work);
  // The same for what no player asked for there (a payment's notice, an event of the world's clock): nobody
  // is told of a failure but the log.
  bool ServeEvent(std::string_view what, const std::function<void()>& work);

  // The result code that a test has ordered for the next `M`, which its handler answers instead of its own.
  template <class M>
  std::optional<int> TakeScripted() {
    return TakeScripted(M::MSG_TYPE);
  }
  void Script(uint16_t msg_type, int result) { scripted_[msg_type].push_back(result); }

  // The open connections that have reached `stage`.
  std::vector<Session*> Sessions(Stage stage = Stage::CONNECTED);
  // The open connection whose role is `role_id` in the world, or null. It allocates nothing and finds a
  // player it found before at once: the turn's handlers look a role's player up many times a turn.
  Session* SessionOf(uint32_t role_id);
  // Takes a connection out of `sessions`, which they leave only so; answers the one after it.
  std::list<Session>::iterator EndSession(std::list<Session>::iterator session);

  // How a fall of the ingots that SetAttrs makes counts: spent on the game (a purchase, an upgrade, a draw),
  // which the spending ledger notes for the races, or moved (to the storage, to another player, by a test).
  enum class IngotFall { SPENT, MOVED };

  // Changes a role's attributes and tells its player. False, with nothing changed, when the store fails.
  bool SetAttrs(Role& role, const std::vector<AttrChange>& changes, IngotFall fall = IngotFall::SPENT);

  // Tells the other players of the role's scene that attributes of its object changed (SCEntityAttrChange).
  void TellSceneMates(const Role& role, const std::vector<AttrChange>& changes);
  // A part of the role's look (a slot of Looks.h): changes it, when it differs, for its player and the players
  // of its scene. False, with nothing changed, when the store fails.
  bool ShowLook(Role& role, uint8_t slot, double value);

  // Takes the session's role, if any, out of the world: when it logs in anew and when it is gone.
  void Leave(Session& session);

  // Tells the client why, then closes.
  void Kick(Session& session, CloseType reason);

  World world;
  GameClock clock;
  Json settings;
  // The server stops: its roles leave the world with it, and `leaving` tells no departure of a player's own.
  bool is_stopping = false;
  std::map<std::string, std::string> guild_names;  // By role name: the guild told in the main role's names.
  // By guild id: the guild's level, 0 for no such guild; the guild rules answer it (none without them).
  Hook<int(int32_t)> guild_level_of{"guild_level_of"};
  // The quest mark an NPC (by its configured id) shows a role (by id): 1 a quest to take, 2 one under way,
  // 3 one to hand in, 0 none. The quest rules answer it; without them no NPC has a mark.
  Hook<int(uint32_t, int)> npc_task_state{"npc_task_state"};
  // By role id: the name of the role's spouse, "" for none; the society rules answer it (none without them).
  Hook<std::string(uint32_t)> spouse_name_of{"spouse_name_of"};
  // By the name of a timed event (its entry in the world's calendar): whether it runs now. Each event's
  // rules answer their own; the features that play along with an event ask.
  std::map<std::string, Hook<bool()>, std::less<>> event_running;
  std::list<Session> sessions;
  GameStats stats;

  Signal<Session*, Role*> role_entering;  // Before the main role's record goes out.
  Signal<Session*, Role*> role_entered;   // After the main role's record has gone out.
  Signal<const Session*> leaving;         // Before a role leaves the world.
  Signal<int64_t> ticked;                 // Each turn of the game's loop, with the time of `clock`.
  // The server's midnight has passed since the last turn (or its clock was set to another day): the new
  // day's midnight, unix seconds. The features whose state renews each day tell the roles in the world
  // anew on it, so that a player who stays online across midnight sees the fresh day.
  Signal<int64_t> day_began;
  Signal<Role*, const std::vector<AttrChange>&> attrs_changed;  // After SetAttrs has changed a role.
  Signal<const Session*, uint16_t, std::string_view> received;  // Every message, served or not.
  // A role (by id) has killed a monster (by monster id and object id).
  Signal<uint32_t, int, int64_t> monster_killed;
  // A role (by id) has earned so much experience by a kill, once the kill's experience is its.
  Signal<uint32_t, int64_t> kill_experience;
  // A role (by id) has hurt a monster (by monster id) by so many hit points.
  Signal<uint32_t, int, int> monster_hurt;
  // A role (by id) has been killed by a monster (by its name).
  Signal<uint32_t, std::string> role_killed;
  // A role (by id) has been killed by another player's role (by id); role_killed follows with its name.
  Signal<uint32_t, uint32_t> role_killed_by_role;
  Signal<uint32_t, int64_t> object_killed;  // A role (by id) has killed a scene object (by object id).
  Signal<uint32_t, int> quest_handed_in;    // A role (by id) has handed in a quest (by task id).
  Signal<uint32_t, int> dungeon_passed;     // A role (by id) has passed a dungeon's visit (by dungeon id).
  // What a feature takes for a role's entry into a dungeon (by id) besides the dungeon's own cost, answered by
  // one feature (the personal bosses) as game hooks are. Unset parts take nothing.
  struct DungeonToll {
    // Asked before anything of the entry is taken, once the dungeon's own rules let the role in: false
    // refuses the entry, the player told why.
    Hook<bool(Session&, const Role&, int)> may_pay{"dungeon_toll.may_pay"};
    // Takes the toll inside the entry's transaction; throws when the store does not take it, which undoes
    // the whole entry. The feature tells the player what it took once the role has entered
    // (dungeon_entered).
    Hook<void(Role&, int)> pay{"dungeon_toll.pay"};
  };
  DungeonToll dungeon_toll;
  // Asked when a role revives at the revive point: true when a feature has put it at a revive point of its own
  // (the camp battle: its camp's place in the battle). Unset or false: the world's starting place.
  Hook<bool(Role&)> revive_at_own_point{"revive_at_own_point"};
  // Puts a system mail with its attachments into a role's (by id) mailbox and tells it; false when the store
  // does not take it. Set by the mailbox's handlers; unset, nothing can be mailed.
  Hook<bool(uint32_t, std::string, std::string, std::vector<MailReward>)> post_mail{"post_mail"};
  // Puts the ingots of a paid order into the account of recharged ingots that a role (by id) withdraws
  // into the game from the mall, inside the caller's transaction; false when the store does not take them.
  // Set by the shop's handlers; unset, no payment can be credited.
  Hook<bool(uint32_t, int64_t)> bank_recharge{"bank_recharge"};
  // A role (by id) has entered a dungeon (by id) and stands in its scene with the visit's monsters.
  Signal<uint32_t, int> dungeon_entered;
  // A role (by id) has risen by experience from one level to another (RoleProgress).
  Signal<uint32_t, int, int> levelled_up;
  Signal<uint32_t> castle_war_won;          // A role (by id) is among the winners of a castle war.
  // A role (by id) has bought or renewed a month card, and holds one until the unix time.
  Signal<uint32_t, int64_t> month_card_held;
  Signal<uint32_t> castellan_crowned;       // A role (by id) holds the city as a castle war ends.
  // The members (by role id) of the guild that holds the city at the end of a castle war.
  Signal<const std::vector<uint32_t>&> castle_war_guild_won;
  // A paid order has credited a role (by id) so many ingots.
  Signal<uint32_t, int64_t> payment_credited;
  // What makes a role (by id) stronger has changed: what it wears, its strengthening, wings or runes.
  Signal<uint32_t> strength_changed;
  // A role (by id) has done a deed so many times.
  Signal<uint32_t, Deed, int64_t> deed_done;

 private:
  struct Route {
    Stage stage;
    const MessageInfo* info;
    std::function<void(Session&, const void*)> handler;
  };

  void AddRoute(uint16_t msg_type, Route route);
  std::optional<int> TakeScripted(uint16_t msg_type);

  // Emits day_began when the server day of the world's clock is not the one of the last turn.
  void WatchDay();

  void HoldToAll();
  bool Hold(std::string_view what, const std::function<void()>& work);

  std::map<uint16_t, Route> routes_;
  Outbox outbox_;
  std::map<uint16_t, std::deque<int>> scripted_;
  int64_t turn_midnight_ = 0;  // The server midnight of the last turn; 0 before the first.
  // The connections SessionOf found, by role; each is checked at use, since a connection's role changes
  // without the game's knowing.
  std::unordered_map<uint32_t, Session*> found_sessions_;
};

}  // namespace ostrel::testserver
