#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/base/Signal.h"
#include "testserver/game/Role.h"

namespace ostrel::testserver {

class World;

// The bot players: roles of the world that no client plays, made from the world file's "bots" list under an
// account no login can name, so that the social features have somebody to team up, befriend, trade and
// correspond with. A bot is online or offline as the list or a test says; what a bot does is up to the feature
// that scripts it.
//
//   bots [{name, prof, sex, level, online, scene_id, x, y}]  in the world file; a bot whose name another role
//                                                         already has is skipped with a log line
//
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

  // A bot that came online (true) or went offline, for the features that tell their players.
  Signal<Role*, bool> online_changed;

 private:
  void Make();

  World& world_;
  bool made_ = false;
  std::vector<uint32_t> ids_;
  std::map<uint32_t, bool> online_;
};

}  // namespace ostrel::testserver
