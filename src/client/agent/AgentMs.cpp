/*
 * Builds requests to the operator's servers and local notifications for the device from state the
 * client already holds. ReportEvent and ContactGm take their address from GLOBAL_CONFIG.param_list
 * and the player's data from GameVoManager, and send nothing while either is missing. ReportEvent
 * drops the reply, while ContactGm's goes to OnGmReply, which shows the notice. InitLocalPush
 * needs no server: it turns the wall clock into delays in seconds and hands them to the platform
 * through SchedulePush.
 */
#include "client/agent/AgentMs.h"

#include "client/Globals.h"
#include "client/agent/AgentAdapter.h"
#include "client/config/Language.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/NoticePort.h"
#include "client/utils/HttpClient.h"
#include "client/utils/Signer.h"
#include "client/utils/TimeUtil.h"
#include "native/PlatformBinder.h"
#include "native/Settings.h"
#include "native/WallClock.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel::AgentMs {
namespace {

constexpr Signer EVENT_SIGNER(Settings::EVENT_REPORT_KEY);

constexpr int MINUTE = 60;
constexpr int HOUR = 60 * MINUTE;
constexpr int DAY = 24 * HOUR;
constexpr int DAYS_PER_WEEK = 7;

// A notification's id is made of its weekday (0 is Sunday) and its slot, which also picks its text.
constexpr int FIRST_PUSH_ID = 586000;
// Keeps the weekdays' ids apart as long as slots stay below 100: Tuesday's slot 3 gets 586000 + 2
// * 100 + 3 = 586203.
constexpr int IDS_PER_WEEKDAY = 100;

struct DailyPush {
  int slot;
  // Seconds after local midnight.
  int time_of_day;
  bool is_daily;  // Otherwise on Tuesday, Thursday and Saturday.
};
constexpr DailyPush DAILY_PUSHES[] = {
    {1, 12 * HOUR, true}, {2, 19 * HOUR, true}, {3, 19 * HOUR + 30 * MINUTE, false}};

// The one that calls back a player who has stayed away.
constexpr int COME_BACK_SLOT = 4;
// Not a real weekday, since those run from 0 to 6, so the id 586804 cannot meet that of a daily
// push.
constexpr int COME_BACK_WEEKDAY = 8;
constexpr int COME_BACK_DELAY = 2 * DAY;

// Takes `delay` in seconds from now and moves a moment that is not in the future on by one week.
// At 13:00 today's noon push comes in with 43200 - 46800 = -3600 and goes out with 601200.
void SchedulePush(int weekday, int slot, int delay) {
  const Json push = Json::Object({{"type", "week"},
                                  {"id", FIRST_PUSH_ID + weekday * IDS_PER_WEEKDAY + slot},
                                  {"title", AgentAdapter::Get().GetGameName()},
                                  {"content", Language::Text("Push", slot)},
                                  {"delay", delay > 0 ? delay : delay + DAYS_PER_WEEK * DAY}});
  PlatformBinder::Instance->JsonCall("call_agent_create_local_notification", push.Dump());
}

void OnGmReply(const std::string& /*url*/, const std::string& /*arg*/, const std::string& body,
               int64_t size) {
  // An empty reply fails before any parsing. A body that does not parse is replaced by an empty
  // Json, so that the lookup of `ret` has something to work on.
  const bool has_arrived = size > 0 && Json::Parse(body).value_or(Json())["ret"].ToNumber() == 0.0;
  NoticePort::Get().ShowErrorRemind(Language::Text("Setting", has_arrived ? "SendSucc" : "SendFail"));
}

}  // namespace

void ReportEvent(int event_type) {
  const std::string endpoint = GLOBAL_CONFIG.param_list["event_url"].AsString();
  if (endpoint.empty()) return Log("请设置上报事件地址");
  if (GameVoManager::Instance == nullptr) return;

  const std::string spid = AgentAdapter::Get().GetSpid();
  const std::string user_id = AgentAdapter::Get().GetPlatName();
  const uint32_t role_id = GameVoManager::Instance->GetMainRoleVo().RoleId();
  const int server_id = GameVoManager::Instance->GetUserVo().plat_server_id;
  // Read once, so that the time in the URL and the time under the signature agree.
  const int64_t time = WallClock::Now();
  const std::string url =
      UrlBuilder(endpoint)
          .Add("type", event_type)
          .Add("spid", spid)
          .Add("user_id", user_id)
          .Add("role_id", role_id)
          .Add("server_id", server_id)
          .Add("time", time)
          .Add("sign", EVENT_SIGNER.Sign(event_type, spid, user_id, role_id, server_id, time))
          .Build();
  Log(url);
  HttpClient::Instance->Request(url);
}

void ContactGm(int /*issue_type*/, const std::string& issue_subject, const std::string& issue_content) {
  const std::string endpoint = GLOBAL_CONFIG.param_list["gm_report_url"].AsString();
  // Both cases end silently: no request and no notice for the player.
  if (endpoint.empty() || GameVoManager::Instance == nullptr) return;

  const MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
  const std::string url = UrlBuilder(endpoint)
                              .Add("zone_id", AgentAdapter::Get().GetSpid())
                              .Add("server_id", GameVoManager::Instance->GetUserVo().plat_server_id)
                              .Add("user_id", AgentAdapter::Get().GetPlatName())
                              .Add("role_id", role.RoleId())
                              .Add("role_name", role.name)
                              .Add("role_level", role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL))
                              .Add("role_gold", 0)
                              .Add("role_scene", role.scene_id)
                              .Add("issue_subject", issue_subject)
                              .Add("issue_content", issue_content)
                              .Build();
  HttpClient::Instance->Request(url, "", OnGmReply);
}

void InitLocalPush() {
  // Has to come first; after the scheduling it would remove the new notifications as well.
  PlatformBinder::Instance->JsonCall("call_agent_clear_all_notification");
  const std::tm now = TimeUtil::LocalTime(WallClock::Now());
  const int since_midnight = now.tm_hour * HOUR + now.tm_min * MINUTE + now.tm_sec;
  for (int day = 0; day < DAYS_PER_WEEK; ++day) {
    const int weekday = (now.tm_wday + day) % DAYS_PER_WEEK;
    for (const DailyPush& push : DAILY_PUSHES) {
      // Sunday needs its own test because 0 is even; 2, 4 and 6 remain.
      if (!push.is_daily && (weekday == 0 || weekday % 2 != 0)) continue;
      // Only today's pushes can come out at zero or below, since later days add at least 86400;
      // SchedulePush moves those to next week.
      SchedulePush(weekday, push.slot, push.time_of_day - since_midnight + day * DAY);
    }
  }
  // Counted from this call. The next call clears it and sets it two days ahead again.
  SchedulePush(COME_BACK_WEEKDAY, COME_BACK_SLOT, COME_BACK_DELAY);
}

}  // namespace ostrel::AgentMs
