/*
 * Holds the operator's configuration, which Start loads and operator_config patches, and answers
 * the start-up endpoints from it. The signature checks serve these handlers and AccountService
 * alike: IsAuthentic compares the channel and then relies on HasSign, which step records use
 * directly. The routes are registered before the configuration is loaded, so Start has to succeed
 * before the answers mean anything.
 */
#include "testserver/operator/Operator.h"

#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "testserver/Files.h"

namespace ostrel::testserver {
namespace {

// The places of the signed fields in a step record.
enum RecordField { CODE = 0, AGENT_ID = 1, SESSION_ID = 5, UNIX_TIME = 8 };

// The values of query keys, joined, as the client encoded them.
std::string EncodedValues(const HttpRequest& request, std::initializer_list<std::string> keys) {
  // Without a "?" find gives npos, and adding 1 wraps it to 0, so the whole target is split.
  const auto pairs = SplitText(std::string_view(request.target).substr(request.target.find('?') + 1), "&");
  std::string values;
  for (const std::string& key : keys) {
    for (const std::string_view pair : pairs) {
      // The "=" keeps a key from matching a longer one that it begins. The values follow the order
      // of `keys`, not of the query: spid=9&roleid=5 gives "59" when roleid is listed first.
      if (pair.starts_with(key + "=")) values += pair.substr(key.size() + 1);
    }
  }
  return values;
}

}  // namespace

Json MergePatch(Json target, const Json& patch) {
  // Anything but an object replaces the target whole, arrays too: a patch of locked_servers has to
  // carry the full list.
  if (!patch.IsObject()) return patch;
  if (!target.IsObject()) target = Json::Object();
  for (const auto& [key, value] : patch.Members()) {
    // {"a": 1, "b": {"c": 2}} patched with {"b": {"c": null, "d": 3}} becomes {"a": 1, "b": {"d":
    // 3}}.
    value.IsNull() ? target.Erase(key) : target.Set(key, MergePatch(target[key], value));
  }
  return target;
}

Operator::Operator(ServerContext& context) : context_(context) {
  context.http.Add("/init", [this](const HttpRequest& request) { return OnInit(request); });
  context.http.Add("/report", [this](const HttpRequest& request) { return OnStepRecord(request); });
  context.http.Add("/qbx/error_url.php", [this](const HttpRequest& request) {
    return OnErrorReport(request, request.Param("log"));
  });
  // Signed over the values still URL-encoded, in this order, whereas the log above is signed
  // decoded.
  context.http.Add("/error_log", [this](const HttpRequest& request) {
    return OnErrorReport(
        request, EncodedValues(request, {"roleid", "rolename", "spid", "serverid", "servername", "rev"}));
  });
  context.control.Add("operator_config",
                      [this](const Json& patch) { return config_ = MergePatch(config_, patch); });
}

bool Operator::Start() {
  const auto config = ReadJsonFile(context_.options.operator_file);
  if (config) config_ = *config;
  return config.has_value();
}

Json Operator::ServerInfo() const {
  Json servers = Json::Array();
  for (Json server : config_["server_info"]["server_list"].Items()) {
    // Filled in at each call, because GameService sets game_port only when it binds, and the port
    // may be one that the system picked.
    servers.Push(server.Has("port") ? server : server.Set("port", context_.game_port));
  }
  return config_["server_info"].Set("server_list", servers);
}

bool Operator::IsAuthentic(const HttpRequest& request, const std::string& signed_text) const {
  if (request.Param("spid") == config_["channel_id"].AsString()) {
    return HasSign(request, signed_text, "login_verify_key");
  }
  Log("unknown channel at", request.path);
  return false;
}

bool Operator::HasSign(const HttpRequest& request, const std::string& signed_text,
                       std::string_view key_setting) const {
  const Json key = context_.settings[key_setting];
  // The key goes after the text: "bob" with the key "xyz" is signed as the MD5 of "bobxyz".
  if (key.IsNull() || request.Param("sign") == Md5Hex(signed_text + key.AsString())) return true;
  Log("wrong signature at", request.path, "(do the client and the server read the same settings file?)");
  return false;
}

Json Operator::WithOwnUrls(Json record) const {
  for (const auto& [key, value] : record.Members()) {
    const std::string text = value.AsString();
    // Nested records are handled by the recursion, which hands back a value without members
    // unchanged.
    record.Set(key, text.starts_with('/') ? Json(context_.BaseUrl() + text) : WithOwnUrls(value));
  }
  return record;
}

HttpResponse Operator::OnInit(const HttpRequest& request) const {
  if (!IsAuthentic(request, request.Param("spid"))) return Refusal();
  return JsonResponse(Json::Object(
      {{"param_list", WithOwnUrls(config_["param_list"]).Set("client_ip", request.remote_address)},
       {"server_info", ServerInfo()},
       {"version_info", WithOwnUrls(config_["version_info"])}}));
}

HttpResponse Operator::OnErrorReport(const HttpRequest& request, const std::string& signed_text) const {
  if (!IsAuthentic(request, signed_text)) return Refusal();
  Log("client error:", request.Param("log"));
  return {HTTP_OK, "ok"};
}

HttpResponse Operator::OnStepRecord(const HttpRequest& request) const {
  // Data that does not decode becomes an empty record, which the field count below turns into a
  // 400.
  const std::string record = Base64Decode(request.Param("data")).value_or("");
  const auto fields = SplitText(record, "\t");
  // UNIX_TIME is the highest place read, so at least nine fields are needed before the indexing
  // below.
  if (fields.size() <= UNIX_TIME) return {HTTP_BAD_REQUEST, "not a step record"};
  const std::string signed_text =
      fmt::format("{}{}{}{}", fields[CODE], fields[AGENT_ID], fields[SESSION_ID], fields[UNIX_TIME]);
  return HasSign(request, signed_text, "prober_report_key") ? HttpResponse{HTTP_OK, "ok"} : Refusal();
}

}  // namespace ostrel::testserver
