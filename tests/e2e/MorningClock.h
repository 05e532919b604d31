#pragma once

// The hour a road that passes the city's timed activities runs at, whenever it is started.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "engine/base/Json.h"
#include "protocolcommon/CommonReader.h"
#include "support/ServerProcess.h"

namespace ostrel::test {

// Sets the server's clock to ten in the morning of its day (UTC+8), when nothing of the calendar runs: the
// quiz begins at noon, the castle war at eight in the evening, and the day's quests are kept until midnight.
// A war the server began as it started, within the war's hour, is let end first. Call it before the role
// enters: the clock may move back.
inline void SetMorningClock(const ServerProcess& server) {
  constexpr int64_t DAY = 86400;
  constexpr int64_t MORNING = 10 * 3600;
  constexpr auto PATIENCE = std::chrono::seconds(60);
  const int64_t today = (static_cast<int64_t>(std::time(nullptr)) - MINI_TIME_BASE) / DAY;
  if (const int64_t ends_at = server.Control("game/citywar/state", Json::Object())["ends_at"].AsInt64()) {
    server.Control("game/clock", Json::Object({{"unix_time", ends_at}}));
    const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
    while (server.Control("game/citywar/state", Json::Object())["ends_at"].AsInt64() != 0) {
      if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("the castle war never ended");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  server.Control("game/clock", Json::Object({{"unix_time", MINI_TIME_BASE + today * DAY + MORNING}}));
}

}  // namespace ostrel::test
