/*
 * Registers the commands that drive a running game server from outside. Each handler takes Json
 * arguments, acts on the Game or its world, and answers with Json or throws ControlError. The
 * connection commands share one helper that picks the sessions, while the request commands share a
 * log that a listener on the game's received signal fills. The handlers hold references to the
 * Game and its world, so the Game must outlive every call made through the registry.
 */
#include "testserver/game/GameControl.h"

#include <memory>
#include <utility>

#include "protocolcommon/catalogue/Catalogue.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "engine/base/Digest.h"
#include "engine/base/Text.h"
#include "testserver/game/Game.h"
#include "testserver/game/SeenRequests.h"

namespace ostrel::testserver {
namespace {

// A known name decides the type. An absent or unknown name falls back to the number in msg_type,
// whose default of -1 fails the range check, so a call with neither ends in the error.
uint16_t MsgTypeOf(const Json& args) {
  const MessageInfo* info = args.Has("name") ? FindMessage(args["name"].AsString()) : nullptr;
  const int msg_type = info != nullptr ? info->msg_type : args["msg_type"].AsInt(-1);
  if (!std::in_range<uint16_t>(msg_type)) throw ControlError("no such message");
  return msg_type;
}

void AddSessionCommand(Game& game, ControlRegistry& control, std::string name,
                       std::function<void(Session&, const Json& args)> action) {
  control.Add(std::move(name), [&game, action = std::move(action)](const Json& args) {
    // The list is fetched anew on each call, so the command sees the sessions connected at that
    // moment. It is a local vector, so filtering it leaves the game's own list as it was.
    std::vector<Session*> sessions = game.Sessions();
    if (args.Has("account")) {
      // 0, for an account never used, is also that of the connections not logged in, which it must not pick.
      const uint32_t account_id = game.world.FindAccountId(args["account"].AsString());
      std::erase_if(sessions, [&](const Session* session) {
        return account_id == 0 || session->account_id != account_id;
      });
    }
    if (sessions.empty()) throw ControlError("no such client is connected");
    for (Session* session : sessions) action(*session, args);
    return Json::Object();
  });
}

void AddConnectionCommands(Game& game, ControlRegistry& control) {
  AddSessionCommand(game, control, "game/push", [](Session& session, const Json& args) {
    // Both refusals here depend on the arguments alone, so a bad body or type is thrown at the
    // first session, before anything has been sent to any.
    const auto body = Base64Decode(args["body"].AsString());
    if (!body) throw ControlError("the body is not base64");
    session.SendBytes(MsgTypeOf(args), *body);
  });
  AddSessionCommand(game, control, "game/kick", [&game](Session& session, const Json& args) {
    game.Kick(session, static_cast<CloseType>(args["reason"].AsInt()));
  });
  AddSessionCommand(game, control, "game/return_login", [](Session& session, const Json& args) {
    session.Send(SCReturnLoginTips{.op_type = static_cast<uint8_t>(args["op_type"].AsInt())});
  });
  AddSessionCommand(game, control, "game/drop",
                    [](Session& session, const Json&) { session.socket.Close(); });
  control.Add("game/sessions", [&game](const Json&) {
    Json list = Json::Array();
    for (const Session* session : game.Sessions()) {
      list.Push(Json::Object({{"account_id", session->account_id}, {"role_id", session->role_id}}));
    }
    return list;
  });
}

void AddRequestCommands(Game& game, ControlRegistry& control) {
  // Shared by the listener and the game/requests handler, each of which keeps a reference count,
  // so the log outlives this function.
  const auto seen = std::make_shared<SeenRequests>();
  game.received
      .Connect([seen](const Session* session, uint16_t msg_type, std::string_view body) {
        // The lock's requests carry the player's passwords, which the server keeps nowhere in clear.
        if (msg_type == CSStorageLockReq::MSG_TYPE) return;
        // The account is the one the session has when the request arrives; requests read before
        // login are filed under 0.
        seen->Add(session->account_id, msg_type, body);
      })
      .Detach();
  control.Add("game/requests", [seen](const Json& args) { return seen->Of(MsgTypeOf(args)); });
  control.Add("game/script", [&game](const Json& args) {
    game.Script(MsgTypeOf(args), args["result"].AsInt());
    return Json::Object();
  });
}

void AddRoleCommands(Game& game, ControlRegistry& control) {
  control.Add("game/add_role", [&world = game.world](const Json& args) {
    const std::string name = args["name"].AsString();
    if (name.empty() || world.FindRole(name) != nullptr)
      throw ControlError("the role needs a name of its own");
    const auto account_id = world.AccountId(args["account"].AsString());
    // A missing account id and a failed AddRole both leave role null and end in the same error. A
    // call without prof makes a role of prof 1.
    const Role* role =
        account_id ? world.AddRole(*account_id,
                                   {.name = name, .sex = args["sex"].AsInt(), .prof = args["prof"].AsInt(1)})
                   : nullptr;
    if (role == nullptr) throw ControlError("the store cannot take the role");
    return Json::Object({{"account_id", role->account_id}, {"role_id", role->id}});
  });
  control.Add("game/set_attrs", [&game](const Json& args) {
    Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    // All changes are gathered before SetAttrs runs, so a bad slot anywhere in attrs refuses the
    // whole command with nothing changed.
    std::vector<AttrChange> changes;
    for (const auto& [key, value] : args["attrs"].Members()) {
      // A key that is not a number becomes -1 and is refused with the out-of-range ones; the check
      // also precedes the narrowing to uint8_t below.
      const int64_t slot = ParseInteger(key).value_or(-1);
      if (slot < 0 || slot >= OBJ_ATTR::MAX) throw ControlError("no such slot: " + key);
      changes.push_back({static_cast<uint8_t>(slot), value.AsDouble()});
    }
    if (!game.SetAttrs(*role, changes, Game::IngotFall::MOVED))
      throw ControlError("the store cannot take the change");
    return Json::Object();
  });
}

}  // namespace

void AddGameControl(Game& game, ControlRegistry& control) {
  AddConnectionCommands(game, control);
  AddRequestCommands(game, control);
  AddRoleCommands(game, control);
}

}  // namespace ostrel::testserver
