/*
 * Takes a connection from the account login to a role in the world. OnLogin sets the session's
 * account_id, on which the role list and the ownership checks rest, and OnLoginRole sets its
 * role_id. The Check functions only choose a result code and change nothing; the handlers pass
 * that code through Outcome, then act on it and answer the client. The stages given at
 * registration keep the role requests from running before a login.
 */
#include "testserver/game/handlers/LoginHandlers.h"
#include "engine/base/Digest.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "testserver/game/RoleNameWords.h"
#include "testserver/game/RoleNames.h"
#include "testserver/game/bots/Bots.h"

namespace ostrel::testserver {
namespace {

// Counted in bytes, not characters: ten characters of three bytes (30) fit, eleven (33) do not.
constexpr size_t MAX_NAME_BYTES = 32;
constexpr int DEFAULT_MAX_ROLES = 3;

// The result that a test has ordered for this request, or else the one the rules give.
template <class Request, class Result>
Result Outcome(Game& game, Result by_the_rules) {
  // The rules' result is an argument, so the checks have already run even when a scripted code
  // replaces what they found.
  return static_cast<Result>(game.TakeScripted<Request>().value_or(static_cast<int>(by_the_rules)));
}

// Null both for a role that does not exist and for one of another account, so callers answer the
// two cases alike.
Role* FindOwnRole(Game& game, const Session& session, uint32_t role_id) {
  Role* role = game.world.FindRole(role_id);
  return role != nullptr && role->account_id == session.account_id ? role : nullptr;
}

void SendRoleList(Game& game, Session& session) {
  SCRoleListAck ack{.account_id = static_cast<int32_t>(session.account_id)};
  for (const Role* role : game.world.RolesOf(session.account_id)) {
    const AttrTable& attr = role->attr;
    ack.role_list.push_back({.role_id = role->id,
                             .role_name = role->name,
                             .avatar = role->avatar,
                             .sex = static_cast<uint8_t>(attr.GetInt(OBJ_ATTR::ACTOR_SEX)),
                             .level = static_cast<int16_t>(attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)),
                             .prof = static_cast<uint8_t>(attr.GetInt(OBJ_ATTR::ACTOR_PROF)),
                             .camp = static_cast<uint8_t>(attr.GetInt(OBJ_ATTR::ACTOR_CAMP)),
                             .cycle_level = static_cast<int8_t>(attr.GetInt(OBJ_ATTR::ACTOR_CIRCLE)),
                             .status = role->status});
  }
  session.Send(ack);
}

// The first failing check decides the code, so a wrong password hides a wrong sign or identity.
TAG_LOGIN_OP_ERROR CheckLogin(const Json& settings, const CSLoginReq& request) {
  using enum TAG_LOGIN_OP_ERROR;
  // Nobody logs in as the bots, whose roles are played by the server itself.
  if (request.account.empty() || request.account == Bots::ACCOUNT) return NOACCOUNT;
  const Json password = settings["login_password"];
  // The setting holds the plain password while the request carries its MD5 in hex, so the setting
  // is hashed before comparing. Without the setting any password passes.
  if (!password.IsNull() && request.password != Md5Hex(password.AsString())) return PASSWD_ERROR;
  // A setting that is absent falls back to the request's own value, which then equals itself and
  // passes; the identity below works the same way.
  if (request.sign != settings["login_sign"].AsString(request.sign)) return IP_MD5_ERROR;
  if (request.identity != settings["login_identity"].AsString(request.identity)) return FCM_LIMITED;
  return SUCCESS;
}

void OnLogin(Game& game, Session& session, const CSLoginReq& request) {
  const auto result = Outcome<CSLoginReq>(game, CheckLogin(game.settings, request));
  if (result != TAG_LOGIN_OP_ERROR::SUCCESS) return session.Send(SCLoginFailAck{.error_code = result});

  const auto account_id = game.world.AccountId(request.account);
  if (!account_id) return session.Send(SCLoginFailAck{.error_code = TAG_LOGIN_OP_ERROR::DB_SERVER_CLOSE});
  // Both refusals return before this point, so a failed login leaves the session as it was. Leave
  // comes before account_id is overwritten, while the session still carries its earlier login.
  game.Leave(session);
  session.account_id = *account_id;
  // An account keeps one connection: the newest login stays and the others are kicked.
  for (Session* other : game.Sessions()) {
    if (other != &session && other->account_id == session.account_id)
      game.Kick(*other, CloseType::CT_OTHERLOGIN);
  }
  SendRoleList(game, session);
}

TAG_NAME_SERVER_OP_ERROR CheckNewRole(World& world, const Session& session, const std::string& name) {
  using enum TAG_NAME_SERVER_OP_ERROR;
  // A backslash would split the name where it travels with the guild's and the partner's.
  if (name.empty() || name.size() > MAX_NAME_BYTES || name.find('\\') != name.npos) return INVALID_NAME;
  if (HasBarredWord(world, name)) return INVALID_NAME;
  if (world.FindRole(name) != nullptr) return NAMEINUSE;
  // With the default limit of 3, an account holding two roles may add one, and an account holding
  // three is refused. The code for a full account is the same as for a failed write.
  const bool has_room =
      std::ssize(world.RolesOf(session.account_id)) < world.Config()["max_roles"].AsInt(DEFAULT_MAX_ROLES);
  return has_room ? SUCCESS : DATA_BASE_ERROR;
}

void OnCreateRole(Game& game, Session& session, const CSCreateRoleReq& request) {
  SCCreateRoleAck ack{.result =
                          Outcome<CSCreateRoleReq>(game, CheckNewRole(game.world, session, request.name))};
  if (ack.result == TAG_NAME_SERVER_OP_ERROR::SUCCESS) {
    const Role* role = game.world.AddRole(session.account_id, {.name = request.name,
                                                               .sex = request.sex,
                                                               .prof = request.prof,
                                                               .avatar = request.avatar,
                                                               .camp = request.camp});
    // AddRole gives null when the role could not be stored, which turns the earlier success into
    // an error; role_id is filled in only for a role that exists.
    if (role != nullptr) {
      ack.role_id = role->id;
    } else {
      ack.result = TAG_NAME_SERVER_OP_ERROR::DATA_BASE_ERROR;
    }
  }
  session.Send(ack);
}

ERROR_DEFINITION CheckDeletion(const Session& session, const Role* role) {
  using enum ERROR_DEFINITION;
  if (role == nullptr) return NOUSER;
  // The role this session has entered with cannot be deleted under it.
  if (role->id == session.role_id) return SELACTOR;
  return role->attr.GetInt(OBJ_ATTR::ACTOR_GUILD_ID) != 0 ? GUILD : NOERR;
}

void OnDelRole(Game& game, Session& session, const CSDelRoleReq& request) {
  auto result =
      Outcome<CSDelRoleReq>(game, CheckDeletion(session, FindOwnRole(game, session, request.role_id)));
  // The removal runs only when nothing refused it, since && stops at the first false; a failed
  // removal then replaces NOERR.
  if (result == ERROR_DEFINITION::NOERR && !game.world.RemoveRole(request.role_id))
    result = ERROR_DEFINITION::SQL;
  session.Send(SCDelRoleAck{.role_id = request.role_id, .result = result});
}

void OnLoginRole(Game& game, Session& session, const CSLoginRoleReq& request) {
  // Every client asks a second time once the record has arrived.
  if (session.GetStage() == Stage::IN_WORLD) return;
  Role* role = FindOwnRole(game, session, request.role_id);
  if (role == nullptr)
    return session.Send(SCLoginRoleAck{.result = static_cast<uint8_t>(ERROR_DEFINITION::NOUSER)});
  // Entering comes before role_id is set, so a refused entry leaves the session without this role.
  if (!game.world.Enter(*role))
    return session.Send(SCLoginRoleAck{.result = static_cast<uint8_t>(ERROR_DEFINITION::SQL)});

  // Set before either signal, because listeners may look the role up through the session.
  session.role_id = role->id;
  // The order matters: whatever role_entering listeners change in the role's attributes still goes
  // into the record sent next, while role_entered listeners run once that record has been sent, so
  // their own messages follow it.
  game.role_entering.Emit(&session, role);
  session.Send(SCCreateMainRole{.obj_id = role->ObjId(),
                                .attr = role->attr,
                                .all_name = AllName(game, *role),
                                .nCreateServerId = game.world.Config()["server_id"].AsInt(1)});
  game.role_entered.Emit(&session, role);
}

}  // namespace

void AddLoginHandlers(Game& game) {
  game.On<CSLoginReq>(Stage::CONNECTED, OnLogin);
  game.On<CSRoleListReq>(Stage::LOGGED_IN, [](Game& game, Session& session, const CSRoleListReq&) {
    SendRoleList(game, session);
  });
  game.On<CSCreateRoleReq>(Stage::LOGGED_IN, OnCreateRole);
  game.On<CSDelRoleReq>(Stage::LOGGED_IN, OnDelRole);
  game.On<CSLoginRoleReq>(Stage::LOGGED_IN, OnLoginRole);
}

}  // namespace ostrel::testserver
