#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Signal.h"
#include "testserver/game/Role.h"
#include "testserver/game/bots/BotScript.h"

namespace ostrel::testserver {

class World;

// Where the bots play: the scenes, where those within sight see them stand and walk and hear them speak.
class BotStage {
 public:
  virtual ~BotStage() = default;
  // The bot stands at its place in its scene.
  virtual void Show(const Role& bot) = 0;
  virtual void Hide(uint32_t role_id) = 0;
  // A step onto the next tile; false when the scene refuses it.
  virtual bool Walk(Role& bot, Tile to) = 0;
  virtual void Say(const Role& bot, const BotLine& line) = 0;
};

// The bot players: roles of the world that no client plays, made from the world file's "bots" list under an
// account no login can name, so that the social features have somebody to team up, befriend, trade and
// correspond with. A bot is online or offline as the list or a test says. An online bot stands in its scene,
// walks its route and says its lines by the server's clock, from the game's turns (Tick), and answers the
// requests of players after its answer time (Answer), as its script says (BotScript); the features decide
// what an answer does.
//
//   bots [{name, prof, sex, level, online, scene_id, x, y, script}]  in the world file; a bot whose name
//                                          another role already has is skipped with a log line
//
// Each step is kept as the bot's place, so that after a restart it goes on along its route from where it
// stood.
// The roles are made on the first use (the world is read after the handlers are added) and kept in the store
// like any other, so a bot keeps its id from one run to the next.
class Bots {
 public:
  // The account of the bots: a login name cannot hold '#'.
  static constexpr std::string_view ACCOUNT = "#bots";

  explicit Bots(World& world) : world_(world) {}

  // Every bot, in the order of the list.
  std::vector<Role*> All();
  std::vector<Role*> Online();
  Role* Find(std::string_view name);

  bool IsBot(uint32_t role_id);
  bool IsOnline(uint32_t role_id);
  // False for a role that is no bot.
  bool SetOnline(uint32_t role_id, bool online);

  // The script of a bot; null for a role that is no bot.
  const BotScript* ScriptOf(uint32_t role_id);
  // Changes how the bot answers from now on (BotScript::ReadAnswers); false for a role that is no bot.
  bool SetAnswers(uint32_t role_id, const Json& answers);

  // The scenes the bots play in; without one they neither stand, walk nor speak.
  void SetStage(std::shared_ptr<BotStage> stage) { stage_ = std::move(stage); }
  // A turn of the game's loop at `now_ms`: the online bots come into their scenes on the first, then take
  // the steps and say the lines that are due, and give the answers whose time has come.
  void Tick(int64_t now_ms);
  // Gives the bot's answer once its answer time has passed on the server's clock (at once without one). An
  // answer of a bot that goes offline first is never given.
  void Answer(uint32_t bot_id, std::function<void()> answer);
  // Does what the bot does by itself once `delay_ms` have passed on the server's clock; never done if the
  // bot goes offline first.
  void After(uint32_t bot_id, int64_t delay_ms, std::function<void()> act);

  // A bot that came online (true) or went offline, for the features that tell their players.
  Signal<Role*, bool> online_changed;

 private:
  struct Play {
    BotScript script;
    std::optional<BotSchedule> schedule;  // While it is online in a scene.
    bool is_walking = true;               // False once its scene refused a step of its route.
  };
  struct Pending {
    int64_t at_ms = 0;
    uint32_t bot_id = 0;
    std::function<void()> answer;
  };

  void Make();
  void Start(const Role& bot);
  void Stop(uint32_t role_id);
  // Takes back the step from `from` to `to` of the bot whose place the store did not keep: it stands at
  // `from` again.
  void StepBack(uint32_t role_id, Tile from, Tile to);

  World& world_;
  bool made_ = false;
  std::vector<uint32_t> ids_;
  std::map<uint32_t, bool> online_;
  std::map<uint32_t, Play> plays_;
  std::shared_ptr<BotStage> stage_;
  bool is_started_ = false;  // The first turn has put the online bots in their scenes.
  int64_t now_ms_ = 0;
  std::deque<Pending> pending_;  // By the time they are due.
};

}  // namespace ostrel::testserver
