#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "testserver/Service.h"
#include "testserver/game/Game.h"
#include "testserver/game/MemoryWatch.h"

namespace ostrel::testserver {

// The game server's port and thread: accepts clients and hands their messages to the Game.
//
// Control commands, beside those of GameControl.h and of the handlers:
//   game/listen {enabled}  while false, every connection attempt fails
//   game/refuse {times}    closes the next connections as soon as they are made
//   game/stats             with test control: the counts and answer times of GameStats.h
//   game/memory_check      with --check-memory: {checks, differences} (MemoryWatch.h)
//   game/store/refuse {one_in, seed}  with test control: the store refuses one write in `one_in` at
//                          random from now on, 0 none; answers {refused}, the writes it has refused so far
class GameService : public Service {
 public:
  explicit GameService(ServerContext& context);
  ~GameService() override;

  bool Start() override;

  // For the services that keep state in the game's store; used with the context's lock held.
  World& GetWorld() { return game_.world; }

 private:
  bool Bind(int port);
  bool SetListening(bool enabled);
  // Waits until a client has sent something or can take what waits for it, a held output is due, or the
  // wake interval has passed; answers the descriptors that are ready, in ascending order.
  std::vector<int> WaitForTraffic();
  // Has the kernel watch a descriptor, of a session (by id) or of the listener (by a negative generation),
  // for these events; called for each that is to be watched before every wait, with the lock held.
  void Watch(int fd, int64_t owner, uint32_t events);
  void Accept();
  // Reads what the clients whose descriptors are ready have sent, and what new ones have.
  void Pump(const std::vector<int>& ready, size_t accepted_from);
  // Serves, commits and answers what the clients sent, for a while; false once all that came is served.
  bool Turn(std::chrono::steady_clock::time_point woken);
  // Serves the requests that have come until all are served or `until` has passed; each client that sent
  // some, with their number.
  std::map<Session*, int> Serve(std::chrono::steady_clock::time_point until, bool& is_all_served);
  // After a turn whose changes the store could not commit: drops what it was to tell.
  void DropTurn();
  void CountAnswers(const std::map<Session*, int>& answered, std::chrono::steady_clock::time_point woken);
  // Writes what waits for the clients served in the turn: their answers and what they were told before.
  void WriteAnswers(const std::map<Session*, int>& answered);
  // Every HOLD_MS, writes what waits for every other client; at most once a second the lines that count
  // what each was sent.
  void WriteHeld(int64_t now_ms);
  // Tells the game's rules the time, at most once every few milliseconds of a busy loop's turns, and at once
  // when a clock has moved.
  void TickIfDue();

  ServerContext& context_;
  Game game_;
  Descriptor listener_;
  int64_t listener_generation_ = 0;  // Counts the listener's sockets: a new one is watched anew.
  bool is_listening_ = false;
  // The descriptors that the kernel watches for the thread's waits, by number: whose they are, for which
  // events, and the wait before which they were last asked for.
  struct Watched {
    int64_t owner = 0;
    uint32_t events = 0;
    uint64_t stamp = 0;
  };
  Descriptor epoll_;
  std::unordered_map<int, Watched> watched_;
  uint64_t watch_stamp_ = 0;
  int refusals_left_ = 0;
  int last_session_id_ = 0;
  int64_t last_sent_log_ms_ = 0;
  int64_t next_held_write_ms_ = 0;  // When WriteHeld writes next, on the clock of SteadyMs.
  // When the game last ticked, on the steady clock, the game's clock and the world's.
  struct TickTimes {
    int64_t steady_ms = 0;
    int64_t game_ms = 0;
    int64_t world_now = 0;
  };
  TickTimes last_tick_;
  std::optional<MemoryWatch> memory_watch_;  // In the check mode.
  std::jthread thread_;             // Last, so that it ends first.
};

}  // namespace ostrel::testserver
