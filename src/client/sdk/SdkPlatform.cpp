/*
 * Implements the two kinds of channel service and the JSON they exchange with the native bridge.
 * ForChannel picks the variant, and SdkManager then calls it through the SdkPlatform interface.
 * Orders and role events both start from a Player snapshot taken at the moment of the call, so
 * they carry the current level, gold and server. The full variant also remembers the app id from
 * the last login, which later queries depend on.
 */
#include "client/sdk/SdkPlatform.h"

#include "client/Globals.h"
#include "client/ReStart.h"
#include "client/config/BuildFlags.h"
#include "client/game/vo/GameVoManager.h"
#include "client/sdk/ChannelFiles.h"
#include "native/PlatformBinder.h"
#include "native/Settings.h"

namespace ostrel {
namespace {

constexpr const char* PAY_NOTIFY_PATH = "/qbx/pay.php";

// Who is playing. Before the game has been built, nobody is.
struct Player {
  // Without GameVoManager this gives a default role, server 0 and no server name, so callers can
  // build their JSON without a null test.
  static Player Current() {
    GameVoManager* records = GameVoManager::Instance;
    if (records == nullptr) return {};
    return {records->GetMainRoleVo(), records->GetUserVo().real_server_id,
            records->GetUserVo().plat_server_name};
  }

  MainRoleVo role;
  int server_id = 0;
  std::string server_name;
};

// The server goes in twice, as a number in serverid and as text in ext: server 5 gives 5 and
// "serverid=5". The level is sent as a number but the VIP grade as text, so keep the types when
// editing.
Json Order(const Player& player, int amount) {
  const VoSlots& attr = player.role.attr;
  return Json::Object({{"orderid", ""},
                       {"roleid", player.role.RoleIdText()},
                       {"rolename", player.role.name},
                       {"rolelevel", attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)},
                       {"hasYB", attr.GetInt(OBJ_ATTR::ACTOR_GOLD)},
                       {"ext", fmt::format("serverid={}", player.server_id)},
                       {"viplevel", std::to_string(attr.GetInt(OBJ_ATTR::ACTOR_VIP_GRADE))},
                       {"productId", ""},
                       {"productname", fmt::format("{}元宝", amount)},
                       {"amount", amount},
                       {"productdesc", fmt::format("购买{}元宝", amount)},
                       {"serverid", player.server_id},
                       {"servername", player.server_name}});
}

void SendOrder(const Json& order) {
  PlatformBinder::Instance->JsonCall("call_sdk_pay", order.Dump());
}

// The key for the role id is a parameter because services differ in its capitals. The log id is
// sent as the enum's number, so EnterGame goes out as 3 and reordering sdkLog would change what
// the service receives.
void SendRoleEvent(sdkLog log_id, const char* role_id_key) {
  const Player player = Player::Current();
  const Json event = Json::Object({{"logId", static_cast<int>(log_id)},
                                   {role_id_key, player.role.RoleIdText()},
                                   {"rolename", player.role.name},
                                   {"rolelevel", player.role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)},
                                   {"YB", player.role.attr.GetInt(OBJ_ATTR::ACTOR_GOLD)},
                                   {"serverid", player.server_id},
                                   {"servername", player.server_name}});
  PlatformBinder::Instance->JsonCall("call_sdk_log", event.Dump());
}

// A service that logs out when it is asked to, and wants to hear only of the entry into the game.
class BasicSdkPlatform : public SdkPlatform {
 public:
  std::string TakeLogin(const Json& event) override {
    const std::string token_time = event["tokenTime"].AsString();
    const std::string client = event["client"].AsString();
    ostrel::Log("SdkPlatform: login of", event["userId"].AsString(), token_time, client);
    // A tokenTime of 170 and a client of 2 give "tokenTime=170&client=2", with no leading
    // separator.
    return fmt::format("tokenTime={}&client={}", token_time, client);
  }

  void Logout() override { PlatformBinder::Instance->JsonCall("call_sdk_logout"); }

  void Log(sdkLog log_id) const override {
    if (log_id == sdkLog::EnterGame) SendRoleEvent(log_id, "roleId");
  }
};

// A service with its own logout and exit screens, an app id, and an interest in every role event.
class FullSdkPlatform : public SdkPlatform {
 public:
  std::string TakeLogin(const Json& event) override {
    ostrel::Log("SdkPlatform: login of", event["userId"].AsString());
    // Kept for GetAppId and IsShowSuperMember; it stays 0 until a login has been taken.
    app_id_ = event["appId"].AsInt64();
    return "appid=" + event["appId"].AsString();
  }

  // Sends nothing to the service. The restart happens in OnSdkLogOutResult, when the service
  // reports a logout.
  void Logout() override {}
  void OnSdkLogOutResult() override { ReStart(); }

  void Pay(int amount) const override {
    const Player player = Player::Current();
    Json order = Order(player, amount);
    // A role created on another server is billed under that one. For a role made on server 3 and
    // now on 12, serverid becomes 3 while ext still says "serverid=12".
    if (player.role.CreateServerId() != 0) order.Set("serverid", player.role.CreateServerId());
    // Only iOS orders get the other description and the notify address, joined from the operator's
    // URL and PAY_NOTIFY_PATH.
    if (IsIos(PLATFORM)) {
      order.Set("productdesc", fmt::format("恭喜您获得了{}元宝", amount));
      order.Set("notifyUrl", Settings::OperatorUrl() + PAY_NOTIFY_PATH);
    }
    SendOrder(order);
  }

  void Log(sdkLog log_id) const override {
    SendRoleEvent(log_id, PLATFORM == Platform::ANDROID ? "roleId" : "roleid");
  }

  bool UseSdkExit() const override { return true; }
  int64_t GetAppId() const override { return app_id_; }

  bool IsShowSuperMember() const override {
    // Looks up the channel first and then the app id, both as text keys. The fallback of 1 means
    // that an app id without an entry is shown, and an explicit 0 hides it.
    const Json by_app_id = loadSdkConfig()["SuperMemberShow"][std::to_string(SDK_CHANNEL)];
    return by_app_id[std::to_string(app_id_)].AsInt(1) != 0;
  }

 private:
  int64_t app_id_ = 0;
};

}  // namespace

// Channel 0 gets the basic service; any other number, even an unknown one, gets the full service.
std::unique_ptr<SdkPlatform> SdkPlatform::ForChannel(int channel) {
  if (channel == BASIC_CHANNEL) return std::make_unique<BasicSdkPlatform>();
  return std::make_unique<FullSdkPlatform>();
}

// The plain order, used by the basic variant; the full one overrides it to adjust fields before
// sending.
void SdkPlatform::Pay(int amount) const {
  SendOrder(Order(Player::Current(), amount));
}

}  // namespace ostrel
