/*
 * Connects the game to the channel service through PlatformBinder. Requests go out from Login
 * directly or through the platform variant, and events come back by name through the EVENTS table
 * to a member handler. A successful login passes from the variant to LoginPort, and a payment
 * sheet request goes to PaySheet. The bindings capture this object, so the constructor and
 * destructor must bind and unbind the same table.
 */
#include "client/sdk/SdkManager.h"

#include "client/agent/AgentAdapter.h"
#include "client/config/BuildFlags.h"
#include "client/events/OtherEventType.h"
#include "client/ports/LoginPort.h"
#include "client/sdk/PaySheet.h"
#include "client/systool/EventSystem.h"
#include "native/LocalChannelBinder.h"
#include "native/PlatformBinder.h"
#include "native/UserDefault.h"

namespace ostrel {

struct SdkManager::Event {
  const char* name;
  const char* trace;
  void (SdkManager::*handler)(const std::string& param);  // Null for an event that is only traced.
};

// A new event needs only a row here, since binding, tracing and unbinding all loop over this
// table.
const SdkManager::Event SdkManager::EVENTS[] = {
    {"event_sdk_init_result", "SdkManager:OnInitResult", nullptr},
    {"event_sdk_login_succ", "SdkManager:OnLoginSuccResult", &SdkManager::OnLoginSuccResult},
    {"event_sdk_login_fail", "SdkManager:OnLoginFailResult", nullptr},
    {"event_sdk_pay", "SdkManager:OnSdkPayResult", &SdkManager::OnSdkPayResult},
    {"event_sdk_logout_result", "SdkManager:OnSdkLogOutResult", &SdkManager::OnSdkLogOutResult},
    {LocalChannelBinder::PAY_SHEET_EVENT, "SdkManager:OnPaySheet", &SdkManager::OnPaySheet},
};

SdkManager::SdkManager()
    : Singleton(this, "SdkManager"),
      platform_(SdkPlatform::ForChannel(SDK_CHANNEL)),
      pay_sheet_(std::make_unique<PaySheet>()) {
  // An object that is not the instance binds nothing, and the destructor makes the same test so
  // that it does not remove the instance's bindings.
  if (!IsInstance()) return;
  for (const Event& event : EVENTS) {
    // Capturing the row by reference works because EVENTS is static and outlives the callbacks.
    PlatformBinder::Instance->JsonBind(event.name, [this, &event](const std::string& param) {
      ostrel::Log(event.trace);
      if (event.handler != nullptr) (this->*event.handler)(param);
      return true;
    });
  }
}

SdkManager::~SdkManager() {
  if (!IsInstance()) return;
  // An empty function replaces each callback, which would otherwise keep a pointer to a destroyed
  // manager.
  for (const Event& event : EVENTS) PlatformBinder::Instance->JsonBind(event.name, {});
}

// Returns before any account is known; the outcome arrives later as an event, handled by
// OnLoginSuccResult.
void SdkManager::Login() {
  if (USE_SDK) PlatformBinder::Instance->JsonCall("call_sdk_login");
}

void SdkManager::Logout() {
  if (!USE_SDK || !is_login_sdk_) return;
  // Cleared before the service is told, so a second call made meanwhile returns at the test above.
  is_login_sdk_ = false;
  ostrel::Log("SdkManager:Logout");
  platform_->Logout();
}

// This member hides the free function Log inside the class, which is why the trace lines here
// spell out ostrel::Log.
void SdkManager::Log(sdkLog log_id) const {
  if (USE_SDK) platform_->Log(log_id);
}

bool SdkManager::UseSdkExit() const {
  return USE_SDK && platform_->UseSdkExit();
}

std::string SdkManager::GetSpid() const {
  return AgentAdapter::Get().GetSpid();
}

std::string SdkManager::GetOpenId() const {
  return AgentAdapter::Get().GetOpenId();
}

std::string SdkManager::GetPlatName() const {
  return AgentAdapter::Get().GetPlatName();
}

std::string SdkManager::GetGameName() const {
  return AgentAdapter::Get().GetGameName();
}

std::string SdkManager::GetLogoResName() const {
  return AgentAdapter::Get().GetLogoResName();
}

void SdkManager::OnLoginSuccResult(const std::string& param) {
  const Json event = Json::Parse(param).value_or(Json());
  const std::string user_id = event["userId"].AsString();
  const std::string token = event["token"].AsString();
  // Without a token the account would pass for a typed one, which nobody verifies.
  if (user_id.empty() || token.empty()) return ErrorLog("the channel's login lacks its userId or its token");
  // Tested before anything is stored, so a login that comes too early leaves the flag, the variant
  // and the saved account as they were.
  if (!LoginPort::IsServed()) return ostrel::Log("the channel's login came before the game's");

  is_login_sdk_ = true;
  // The variant reads its own fields from the event first, because the text it returns must travel
  // with the id and token below.
  const std::string extra_args = platform_->TakeLogin(event);
  UserDefault::Instance->setStringForKey(LAST_ACCOUNT_KEY, user_id);
  LoginPort::Get().TakeChannelLogin(user_id, token, extra_args);
}

// The event's content is ignored: listeners learn that a payment answer came, not how it ended.
void SdkManager::OnSdkPayResult(const std::string& /*param*/) {
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(OtherEventType::SDK_PAY_CALL_BACK);
}

void SdkManager::OnPaySheet(const std::string& param) {
  pay_sheet_->Ask(param);
}

// The variant decides what follows: the full one restarts the game, the basic one inherits an
// empty method.
void SdkManager::OnSdkLogOutResult(const std::string& /*param*/) {
  platform_->OnSdkLogOutResult();
}

}  // namespace ostrel
