#pragma once

// The whole game served in the process with the packaged world, a store in memory and ann, a new role in the
// village with her line to the game, served in turns as the server's loop serves them: the fixture of the
// tests that make the store refuse a turn's writes one after another (or several in a row) or its commit,
// and compare what the game holds with what a server started on a copy of its store reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/PackageRoots.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/scene/SceneRules.h"
#include "testserver/http/HttpRouter.h"
#include "testserver/store/Database.h"

namespace ostrel::testserver {

class FaultsFixture {
 public:
  static constexpr int VILLAGE = 1;

  // `store` is the store's file (or the store in memory); one that holds ann already is served with her there,
  // its clock at `now` (else today's noon, so that nothing a request does depends on when the test runs).
  explicit FaultsFixture(const std::string& store = std::string(Database::IN_MEMORY), int64_t now = 0);

  // What the store holds, every row of every table, as text: what a restart reads.
  std::string Dump();
  // The role's attributes as the game holds them, which must agree with the store.
  std::string HeldAttrs() const;

  // What a turn of the game's loop did: the writes its work began, and whether its commit held.
  struct TurnResult {
    int writes = 0;
    bool committed = true;
  };
  // Serves `work` as a turn of the server's loop does: the requests and ticks it serves are one batch of the
  // store, committed at its end. The store refuses the `fail_nth` write begun (none for 0) and the
  // `fail_count` - 1 after it; with `fail_commit` the commit itself fails.
  TurnResult Turn(const std::function<void()>& work, int fail_nth = 0, int fail_count = 1,
                  bool fail_commit = false);
  // A turn of the game's loop that only ticks, half a second after the last.
  void Tick();
  // Serves `work` for `line`'s player as one request, as a message of its client is served.
  void Serve(test::RoleLine& line, const std::function<void()>& work);

  // Gives ann room in her bag, money of every kind and a VIP grade.
  void GiveMoney();
  // A castle war under way that ann's guild holds alone in the palace, its end come: the next tick ends it.
  void CastleWarEnding();
  // Another player in the village beside ann, with a line to the game.
  test::RoleLine& AddPlayer(const std::string& name);
  // A server started on a copy of the store as it is now, at this one's clock: what a restart reads, ann's
  // line entered.
  std::unique_ptr<FaultsFixture> Restarted();
  // Ann leaves the world and enters it again, as a client that lost its line does.
  void Reenter();

  // Serves `request` from ann.
  template <class M>
  void Send(const M& request) {
    line->Send(request);
  }
  // The types of what ann has been sent since the last look.
  std::vector<uint16_t> Take() { return line->Take(); }
  // Posts a signed payment of `amount` ingots for ann; the HTTP status.
  int Pay(const std::string& order_id, int64_t amount);
  Json Control(const std::string& name, Json args);

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  HttpRouter http;
  std::mutex mutex;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
  std::list<test::RoleLine> others;
  std::shared_ptr<SceneRules> scenes;
  uint64_t chosen = 0;  // What a row's setup chose for its request (an item's series, say).
  uint32_t chosen_handle = 0;
  int64_t now_ms = 0;  // The clock of the last tick.

 private:
  int restarts_ = 0;
};

// One request that pays or charges, or one turn whose tick pays: `setup` gives ann what it needs, `act` sends
// the request or ticks. `look` (when given) answers what the game holds in memory for it beyond ann's
// attributes, by asking as a client would. `told` names the messages by which a tick tells ann its outcome,
// each once.
struct FaultRow {
  std::string name;
  std::function<void(FaultsFixture&)> setup;
  std::function<void(FaultsFixture&)> act;
  std::function<std::string(FaultsFixture&)> look;
  std::vector<uint16_t> told = {};
};

inline void PrintTo(const FaultRow& row, std::ostream* out) {
  *out << row.name;
}

// The lines of `a` and `b` that the other lacks, for a message that shows what changed and not all there is.
std::string Diff(const std::string& a, const std::string& b);
// What a restart reads, what the game holds and what the row looks at.
std::string StateOf(FaultsFixture& f, const FaultRow& row);
// The check mode's first difference between what `f` holds and what its store keeps (MemoryCheck.h); none
// ("") when they agree.
std::string MemoryDifference(FaultsFixture& f);
// How what a server started on the store holds differs from what `f` holds, ann having left and come back
// to each: none ("") when memory holds what the store keeps.
std::string RestartDifference(FaultsFixture& f, const FaultRow& row);

}  // namespace ostrel::testserver
