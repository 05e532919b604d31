/*
 * Asks the operator over HTTP whether an account is genuine and whether it may enter a server. A
 * verification goes from LoginVerifyByPhp through Ask, which repeats itself on empty replies, to
 * OnVerifyReply, which writes an accepted account into the user record and the login cache before
 * it calls back. CheckEntry signs the name that this leaves in the record, so the record must be
 * filled first. Replies to both questions hang on one Lifetime and can be dropped together.
 */
#include "client/game/login/AccountVerifier.h"

#include "client/Globals.h"
#include "client/config/BuildFlags.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/UserVo.h"
#include "client/preload/MainProber.h"
#include "client/sdk/SdkManager.h"
#include "client/utils/HttpClient.h"
#include "client/utils/Signer.h"
#include "engine/base/Seal.h"

namespace ostrel {
namespace {

// The tries alternate between the operator's two addresses.
std::string VerifyEndpoint(int try_number) {
  // Tries 1 and 3 use verify_url, 2 and 4 verify_url2; when the second is empty, all four use the
  // first.
  const std::string second = GLOBAL_CONFIG.param_list["verify_url2"].AsString();
  return try_number % 2 == 0 && !second.empty() ? second : GLOBAL_CONFIG.param_list["verify_url"].AsString();
}

std::string VerifyUrl(const AccountCredentials& account, int try_number) {
  return UrlBuilder(VerifyEndpoint(try_number))
      .Add("spid", GLOBAL_CONFIG.local_config.channel_id)
      .Add("userid", account.name)
      .Add("token", account.token)
      .AddRaw(account.extra_args)
      .Add("audit", IS_EXAMINE ? 1 : 0)
      .Add("sign", Signer::Operator().Sign(account.name))
      .Build();
}

}  // namespace

void AccountVerifier::LoginVerifyByPhp(const AccountCredentials& account, VerifyCallback callback) {
  // Both names start equal. The reply may later replace plat_name, while re_plat_name keeps the
  // name given here.
  user_.plat_name = user_.re_plat_name = account.name;
  LoginCache::Set(LoginCache::REAL_PLAT_ACCOUNT_NAME, account.name);
  if (MainProber::Instance != nullptr) MainProber::Instance->user_id = account.name;
  MainProber::Step2(MainProber::RECORD_VERIFY_BEG, account.name, VerifyEndpoint(1));

  user_.plat_is_verify = account.token.empty();
  // The callback runs before this method returns, so the caller must be ready for it.
  if (user_.plat_is_verify) return callback(true, {});
  Ask(account, std::move(callback), 1);
}

void AccountVerifier::Ask(const AccountCredentials& account, VerifyCallback callback, int try_number) {
  // Captures copies of the account and the callback, because the references end with this call
  // while the reply comes later.
  const auto on_reply = [=, this](const std::string&, const std::string&, const std::string& body,
                                  int64_t size) {
    // Cleared before anything else, so the callback already sees the verification as over; another
    // try sets it again.
    is_login_verifying_ = false;
    Log("LoginVerifyByPhp reply size", size);  // The body holds the session key.
    // Any reply with a body ends the tries, even a refusal or one that cannot be read.
    if (size > 0) return OnVerifyReply(body, callback);
    if (try_number < MAX_TRIES) return Ask(account, callback, try_number + 1);
    callback(false, {});
  };
  // The logged address is built from a copy of the account without its token, which keeps the
  // token out of the log.
  Log("LoginVerifyByPhp", VerifyUrl({.name = account.name, .extra_args = account.extra_args}, try_number));
  is_login_verifying_ = true;
  // A request that cannot start counts as an empty reply and uses up one of the four tries.
  if (!HttpClient::Instance->Request(VerifyUrl(account, try_number), {}, replies_.Guard(on_reply))) {
    on_reply({}, {}, {}, 0);
  }
}

void AccountVerifier::DropPendingReplies() {
  replies_.Revoke();
  // The dropped reply would have cleared this flag, so it is cleared here.
  is_login_verifying_ = false;
}

void AccountVerifier::OnVerifyReply(const std::string& body, const VerifyCallback& callback) {
  // A body that is not JSON becomes an empty record, which fails the state test below and is
  // reported as a refusal.
  const Json reply = Json::Parse(body).value_or(Json());
  // The reply's list stands, whatever the reply says of the account; a reply without one, or with an empty
  // one, keeps the list that the player already has.
  if (const Json list = reply["server_info"]["server_list"]; list.IsArray() && list.Size() > 0)
    GLOBAL_CONFIG.server_info = reply["server_info"];
  if (reply["state"]["code"].AsInt() != SDK_LOGIN_CODE::SUCCESS) {
    Log("LoginVerifyByPhp: the account is refused, or the reply cannot be read");
    return callback(false, reply["state"]["msg"].AsString());
  }
  // Tested before AcceptParams, so a reply without the record changes neither the account nor its
  // cache.
  if (!reply["data"]["token"].IsObject()) {
    Log("LoginVerifyByPhp: the reply has no token record");
    return callback(false, {});
  }
  AcceptParams(reply);
  callback(true, {});
}

void AccountVerifier::AcceptParams(const Json& reply) {
  using namespace LoginCache;
  // The name that the game server is given: one that is empty or not a text keeps the account's own.
  if (const std::string account = reply["account"].AsString(); !account.empty()) {
    // The assignment sits inside the call, so record and cache get the same value; the lines below
    // do likewise.
    Set(PRVE_ACCOUNT_NAME, user_.plat_name = account);
  } else if (reply.Has("account")) {
    ErrorLog("LoginVerifyByPhp: the reply's account is no name; the account keeps", user_.plat_name);
  }
  SetLoginUserData(reply["data"]["token"]);
  // A field that the reply leaves out keeps its earlier value in both places.
  if (reply.Has("isInside")) Set(TEST_ACCOUNTS_FLAG, user_.test_accounts_flag = reply["isInside"].AsInt());
  if (reply.Has("superMember")) Set(SUPER_MEMBER, user_.is_show_member_num = reply["superMember"].AsString());
  if (reply.Has("chargeConfig")) Set(CHARGE_CONFIG, user_.chargeConfig = reply["chargeConfig"].AsString());
}

void AccountVerifier::SetLoginUserData(const Json& token) {
  user_.plat_is_verify = true;
  user_.plat_account_type = token["account_type"].AsInt();
  user_.plat_fcm = token["fcm_flag"].AsInt();
  user_.plat_login_time = token["login_time"].AsInt64();
  user_.plat_session_key = token["login_sign"].AsString();

  using namespace LoginCache;
  Set(PRVE_PLAT_ACCOUNT_TYPE, user_.plat_account_type);
  Set(PRVE_PLAT_FCM, user_.plat_fcm);
  Set(PRVE_PLAT_LOGIN_TIME, user_.plat_login_time);
  // Only the cached copy is sealed; the record holds the plain key, and LoginCache::Restore
  // unseals it.
  Set(PRVE_PLAT_SESSION_KEY, SealText(user_.plat_session_key));
}

void AccountVerifier::CheckEntry(int server_id, std::function<void(EntryAnswer)> callback) {
  const std::string endpoint = GLOBAL_CONFIG.param_list["act_url"].AsString();
  const std::string url = UrlBuilder(endpoint)
                              .Add("spid", GLOBAL_CONFIG.local_config.channel_id)
                              .Add("sign", Signer::Operator().Sign(user_.re_plat_name))
                              .Add("appid", SdkManager::Instance->GetAppId())
                              .Add("serverid", server_id)
                              .Add("username", user_.re_plat_name)
                              .Build();
  const auto on_reply = [callback](const std::string&, const std::string&, const std::string& body,
                                   int64_t size) {
    if (size <= 0) return callback(EntryAnswer::NO_REPLY);
    // The whole body is one number: 1 lets the player in, 0 does not.
    const bool is_allowed = Json::Parse(body).value_or(Json()).AsDouble() >= 1;
    callback(is_allowed ? EntryAnswer::ALLOWED : EntryAnswer::REFUSED);
  };
  // An empty address is tested first, so nothing is sent then.
  if (endpoint.empty() || !HttpClient::Instance->Request(url, {}, replies_.Guard(on_reply))) {
    callback(EntryAnswer::ALLOWED);
  }
}

}  // namespace ostrel
