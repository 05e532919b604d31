#include "client/protocolcommon/protocol/PlayerStateMessages.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

SCOpenServerDays Calendar(const World& world) {
  const auto since = [&](int day) {
    return ServerUnixTime::FromUnix(day > 0 ? world.FirstDayStart(day) : 0);
  };
  return {.open_server_day = static_cast<uint16_t>(world.open_server_day),
          .open_server_time = since(world.open_server_day),
          .combined_server_day = static_cast<uint16_t>(world.combined_server_day),
          .combined_server_time = since(world.combined_server_day)};
}

}  // namespace

void AddClockHandlers(Game& game, ControlRegistry& control) {
  World& world = game.world;
  game.On<CSHeartBeatReq>(Stage::LOGGED_IN, [&world](Game&, Session& session, const CSHeartBeatReq&) {
    session.Send(SCHeartBeatAck{.server_time = world.Now() - MINI_TIME_BASE});
  });
  game.role_entered.Connect([&world](Session* session, Role*) { session->Send(Calendar(world)); }).Detach();

  control.Add("game/clock", [&world](const Json& args) {
    const int64_t unix_time = args["unix_time"].AsInt64();
    if (unix_time < MINI_TIME_BASE || unix_time > UINT32_MAX) throw ControlError("not a time of this server");
    world.SetNow(unix_time);
    return Json::Object();
  });
  control.Add("game/open_day", [&game, &world](const Json& args) {
    world.open_server_day = args["open_server_day"].AsInt(world.open_server_day);
    world.combined_server_day = args["combined_server_day"].AsInt(world.combined_server_day);
    for (Session* session : game.Sessions(Stage::IN_WORLD)) session->Send(Calendar(world));
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
