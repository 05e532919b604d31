#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/handlers/ClockHandlers.h"

namespace ostrel::testserver {
namespace {

SCOpenServerDays Calendar(const World& world) {
  const auto since = [&](int day) {
    return ServerUnixTime::FromUnix(day > 0 ? world.FirstDayStart(day) : 0);
  };
  return {.open_server_day = static_cast<uint16_t>(world.OpenServerDay()),
          .open_server_time = since(world.OpenServerDay()),
          .combined_server_day = static_cast<uint16_t>(world.CombinedServerDay()),
          .combined_server_time = since(world.CombinedServerDay())};
}

// When the server opened (the midnight that began its day 1) and the role's game-master level, which the
// help window shows a game master.
SCServerTime OpeningTime(const World& world, const Role& role) {
  return {.logic_short_time = static_cast<uint32_t>(std::max<int64_t>(0, world.Now() - MINI_TIME_BASE)),
          .open_server_time = static_cast<uint32_t>(
              std::max<int64_t>(0, world.FirstDayStart(world.OpenServerDay()) - MINI_TIME_BASE)),
          .gm_level = static_cast<uint8_t>(
              std::clamp<int64_t>(role.attr.GetInt(OBJ_ATTR::ACTOR_GM_LEVEL), 0, UINT8_MAX))};
}

// The calendar's days as the clients were last told them; a new day of the server's clock is told to every
// role in the world at the first turn of the game's loop that sees it.
struct ToldDays {
  std::optional<std::pair<int, int>> days;

  // True when the world's days are not the ones last told, which they become.
  bool Changed(const World& world) {
    const std::pair<int, int> now{world.OpenServerDay(), world.CombinedServerDay()};
    const bool changed = days.has_value() && *days != now;
    days = now;
    return changed;
  }
};

}  // namespace

void AddClockHandlers(Game& game, ControlRegistry& control) {
  World& world = game.world;
  game.On<CSHeartBeatReq>(Stage::LOGGED_IN, [&world](Game&, Session& session, const CSHeartBeatReq&) {
    session.Send(SCHeartBeatAck{.server_time = world.Now() - MINI_TIME_BASE});
  });
  game.role_entered
      .Connect([&world](Session* session, Role* role) {
        session->Send(Calendar(world));
        if (role != nullptr) session->Send(OpeningTime(world, *role));
      })
      .Detach();

  control.Add("game/clock", [&world](const Json& args) {
    // Without a time the command only answers the server's: a test moves the clock from there.
    if (args["unix_time"].IsNull()) return Json::Object({{"unix_time", static_cast<double>(world.Now())}});
    const int64_t unix_time = args["unix_time"].AsInt64();
    if (unix_time < MINI_TIME_BASE || unix_time > UINT32_MAX) throw ControlError("not a time of this server");
    if (!world.SetNow(unix_time)) throw ControlError("the store cannot take the clock");
    // A held clock stands where it is set until it is set again, so a test that counts whole periods is not
    // moved on by the seconds a loaded machine takes.
    if (args["hold"].AsBool()) world.HoldClock();
    return Json::Object();
  });
  const auto told = std::make_shared<ToldDays>();
  game.ticked
      .Connect([&game, &world, told](int64_t) {
        if (!told->Changed(world)) return;
        for (Session* session : game.Sessions(Stage::IN_WORLD)) session->Send(Calendar(world));
      })
      .Detach();
  control.Add("game/open_day", [&game, &world, told](const Json& args) {
    if (!world.SetCalendar(args["open_server_day"].AsInt(world.OpenServerDay()),
                           args["combined_server_day"].AsInt(world.CombinedServerDay()))) {
      throw ControlError("the store cannot take the calendar");
    }
    told->Changed(world);
    for (Session* session : game.Sessions(Stage::IN_WORLD)) {
      session->Send(Calendar(world));
      if (const Role* role = world.FindRole(session->role_id)) session->Send(OpeningTime(world, *role));
    }
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
