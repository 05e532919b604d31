#pragma once

// The whole game served in the process with the packaged world, a store in memory and ann, a new role in the
// village with her line to the game: the fixture of the tests that make the store refuse a request's writes
// one after another.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

namespace ostrel::testserver {

class FaultsFixture {
 public:
  static constexpr int VILLAGE = 1;

  FaultsFixture();

  // What the store holds, every row of every table, as text: what a restart reads.
  std::string Dump();
  // The role's attributes as the game holds them, which must agree with the store.
  std::string HeldAttrs() const;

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
  std::shared_ptr<SceneRules> scenes;
  uint64_t chosen = 0;  // What a row's setup chose for its request (an item's series, say).
  uint32_t chosen_handle = 0;
};

// One request that pays or charges: `setup` gives ann what it needs, `act` sends it. `look` (when given)
// answers what the game holds in memory for it beyond ann's attributes, by asking as a client would.
struct FaultRow {
  std::string name;
  std::function<void(FaultsFixture&)> setup;
  std::function<void(FaultsFixture&)> act;
  std::function<std::string(FaultsFixture&)> look;
};

inline void PrintTo(const FaultRow& row, std::ostream* out) {
  *out << row.name;
}

}  // namespace ostrel::testserver
