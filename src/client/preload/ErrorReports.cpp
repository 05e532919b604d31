#include "client/preload/ErrorReports.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/utils/HttpClient.h"
#include "client/utils/Signer.h"
#include "native/PlatformAdapter.h"
#include "native/Settings.h"

namespace ostrel {
namespace {

// The setting that names the host of asset error reports; the operator's own when absent.
constexpr std::string_view ERROR_REPORT_HOST = "error_report_host";
constexpr const char* ASSET_ERROR_PATH = "/qbx/error_url.php";

// Encoding may triple the text, and web servers turn away an address of more than 8 KB.
constexpr size_t MAX_LOG_BYTES = 2400;

bool CanReport() {
  return IS_IOS_OR_ANDROID && HttpClient::Instance != nullptr;
}

// One line. A text that is too long loses its start: the message comes after the stack trace.
std::string AsLogValue(std::string text) {
  if (text.size() > MAX_LOG_BYTES) text.erase(0, text.size() - MAX_LOG_BYTES);
  std::ranges::replace_if(
      text, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

void SendAssetErrorReport(const std::string& text) {
  Log("asset_update:", text);
  if (!CanReport()) return;
  const std::string ip = PlatformAdapter::Instance->GetIpAddress();
  const std::string log = AsLogValue(text + "ip=" + (ip.empty() ? "null" : ip));
  HttpClient::Instance->Request(
      UrlBuilder(Settings::GetString(ERROR_REPORT_HOST, Settings::OperatorUrl()) + ASSET_ERROR_PATH)
          .Add("spid", GLOBAL_CONFIG.local_config.channel_id)
          .Add("sign", Signer::Operator().Sign(log))
          .Add("log", log)
          .Build());
}

void PostErrorToServer(const std::string& text, const ReportedPlayer& player) {
  const std::string endpoint = GLOBAL_CONFIG.param_list["error_log_server"].AsString();
  if (!CanReport() || endpoint.empty()) return;
  const std::string& spid = GLOBAL_CONFIG.local_config.channel_id;
  const int rev = GLOBAL_CONFIG.version_info.assets_info.version;
  // This endpoint signs the names in their encoded form.
  const std::string sign = Signer::Operator().Sign(player.role_id, UrlEncode(player.role_name), spid,
                                                   player.server_id, UrlEncode(player.server_name), rev);
  const std::string url = UrlBuilder(endpoint)
                              .Add("roleid", player.role_id)
                              .Add("rolename", player.role_name)
                              .Add("spid", spid)
                              .Add("serverid", player.server_id)
                              .Add("servername", player.server_name)
                              .Add("rev", rev)
                              .Add("sign", sign)
                              .Add("log", AsLogValue(text))
                              .Build();
  HttpClient::Instance->Request(
      url, "", [](const std::string&, const std::string&, const std::string& reply, int64_t) {
        Log("error report answered:", reply);
      });
}

}  // namespace ostrel
