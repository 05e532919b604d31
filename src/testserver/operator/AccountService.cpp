/*
 * Answers the login endpoints from the configuration that Operator holds. The constructor maps
 * paths to member functions; the handlers keep no state and read the configuration anew on each
 * request, so a patch shows in the next answer. Where a request is signed, the handler puts
 * together the text that the client signed and leaves the comparison to Operator.
 */
#include "testserver/operator/AccountService.h"

#include <algorithm>
#include <ctime>

#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "testserver/operator/Operator.h"

namespace ostrel::testserver {
namespace {

constexpr int VERIFIED = 1;
constexpr int REFUSED = 0;

Json State(int code, std::string_view message) {
  return Json::Object({{"state", Json::Object({{"code", code}, {"msg", message}})}});
}

HttpResponse OnFunnelStep(const HttpRequest& request) {
  Log("login funnel:", request.Param("username"), "at step", request.Param("status"));
  return {HTTP_OK, "ok"};
}

}  // namespace

AccountService::AccountService(ServerContext& context, const Operator& the_operator)
    : operator_(the_operator) {
  // Both verification paths share one handler. Binding `this` means that the service must outlive
  // its routes.
  constexpr std::pair<const char*, HttpResponse (AccountService::*)(const HttpRequest&) const> ROUTES[] = {
      {"/verify", &AccountService::OnVerify},
      {"/verify2", &AccountService::OnVerify},
      {"/entry_check", &AccountService::OnEntryCheck},
      {"/notice", &AccountService::OnNotice},
      {"/event", &AccountService::OnEvent},
      {"/gm", &AccountService::OnGmMessage},
  };
  for (const auto& [path, handler] : ROUTES) context.http.Add(path, std::bind_front(handler, this));
  context.http.Add("/loginstatus.php", OnFunnelStep);
}

// The signed text is the account name alone. A refusal is still an HTTP 200, with the reason in
// the `state` record.
HttpResponse AccountService::OnVerify(const HttpRequest& request) const {
  const std::string account = request.Param("userid");
  if (!operator_.IsAuthentic(request, account))
    return JsonResponse(State(REFUSED, "bad channel or signature"));
  if (request.Param("token").empty()) return JsonResponse(State(REFUSED, "no token"));

  // The clock is read once, so that login_time, login_sign and server_time agree. For account
  // "bob" at 1700000000, login_sign is the MD5 of "bob1700000000".
  const int64_t now = std::time(nullptr);
  const Json token = Json::Object({{"account_type", 0},
                                   {"fcm_flag", 0},
                                   {"login_time", now},
                                   {"login_sign", Md5Hex(fmt::format("{}{}", account, now))}});
  Json reply = State(VERIFIED, "");
  reply.Set("data", Json::Object({{"token", token}}));
  // The configuration is laid over the clock's value, so a configured server_time wins.
  reply.Set("server_info", MergePatch(Json::Object({{"server_time", now}}), operator_.ServerInfo()));
  // Laid on last, so that it can overturn the verified state: {"state": {"code": 0}} turns the
  // code to 0 but leaves the empty message, the token and the server list in place. An account
  // without an entry gets the plain reply.
  const Json own_answers = operator_.Config()["accounts"][account];
  return JsonResponse(own_answers.IsObject() ? MergePatch(reply, own_answers) : reply);
}

HttpResponse AccountService::OnEntryCheck(const HttpRequest& request) const {
  const bool is_locked =
      std::ranges::any_of(operator_.Config()["locked_servers"].Items(),
                          [&](const Json& id) { return id.AsString() == request.Param("serverid"); });
  // An error status would reach the client as no reply, which lets the player in.
  return JsonResponse(operator_.IsAuthentic(request, request.Param("username")) && !is_locked ? 1 : 0);
}

HttpResponse AccountService::OnNotice(const HttpRequest& request) const {
  if (!operator_.IsAuthentic(request, request.Param("spid"))) return Operator::Refusal();
  return JsonResponse(Json::Object({{"notice", operator_.Config()["notice"]}}));
}

HttpResponse AccountService::OnEvent(const HttpRequest& request) const {
  std::string signed_text;
  // The values are joined in this order with nothing between them, so type 3, spid 7 and user_id
  // 42 begin the text as "3742". Reordering the keys would break every signature.
  for (const char* key : {"type", "spid", "user_id", "role_id", "server_id", "time"}) {
    signed_text += request.Param(key);
  }
  if (!operator_.HasSign(request, signed_text, "event_report_key")) return Operator::Refusal();
  return {HTTP_OK, "ok"};
}

HttpResponse AccountService::OnGmMessage(const HttpRequest& request) const {
  Log("to the game masters:", request.Param("role_name"), request.Param("issue_subject"),
      request.Param("issue_content"));
  return JsonResponse(Json::Object({{"ret", operator_.Config()["gm_ret"].AsInt()}}));
}

}  // namespace ostrel::testserver
