/*
 * Turns the operator's server data into the entries that one account may see, and derives lookups,
 * texts and pages from them. Load gathers the inputs; the constructor parses and filters the
 * entries once, and no other method changes them. Lookups return pointers into servers_, valid
 * only while that ServerList is neither destroyed nor assigned to, whereas BuildPages hands out
 * copies. An entry's status depends on the estimated server time, so it is worked out on each call
 * and not stored.
 */
#include "client/game/login/ServerList.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "client/Globals.h"
#include "client/agent/AgentAdapter.h"
#include "client/config/Language.h"
#include "client/game/login/UserVo.h"
#include "client/systool/FrameClock.h"
#include "client/systool/GameMath.h"
#include "engine/base/Text.h"
#include "native/PlatformAdapter.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

// The ids between this and the test servers' are a second block, numbered from 1 again.
constexpr int SECOND_BLOCK_BASE = 1500;
// Six digits give at most 999999, which fits the 32-bit seed.
constexpr size_t SEED_DIGITS = 6;

// Keeps "not a number" apart from 0. NeedsEntryCheck tests is_new against 0, so an absent value
// turned into 0 would ask for a check that the operator did not request.
std::optional<int> OptionalInt(const Json& value) {
  const auto number = value.ToNumber();
  return number ? ToInt(*number) : std::nullopt;
}

std::string NumberedName(int number, const std::string& name) {
  return fmt::format("{}{}-{}", number, Language::Text("Login", "Fu"), name);
}

// The clock's last digits backwards, so that logins a second apart get seeds far apart.
uint32_t ClockSeed() {
  // A clock value ending in 123456 gives the seed 654321, and one ending in 123457 gives 754321.
  std::string digits = std::to_string(WallClock::Now());
  std::ranges::reverse(digits);
  return static_cast<uint32_t>(ParseInteger(digits.substr(0, SEED_DIGITS)).value_or(0));
}

}  // namespace

std::string_view GetServerTypeIcon(ServerStatus status) {
  switch (status) {
    case ServerStatus::NewServer:
      return "003";
    case ServerStatus::NoOpenServer:
      return "019";
    case ServerStatus::TestServer:
    case ServerStatus::pauseServer:
      return "020";
    default:
      return "002";
  }
}

std::string_view GetServerStatusIcon(ServerStatus status) {
  return status == ServerStatus::HotServer || status == ServerStatus::NewServer ? "006" : "004";
}

double EstimateServerTime() {
  // Only the difference of the two client times counts, so both must come from the same clock.
  // With a list time of 1000, an answer at 50 and a present time of 80, the result is 1030.
  return GLOBAL_CONFIG.server_info["server_time"].AsDouble() + Status.NowTime - GLOBAL_CONFIG.client_time;
}

std::string LastLoginServerKey() {
  return AgentAdapter::Get().GetPlatName() + "last_login_server";
}

ServerEntry ServerEntry::FromJson(const Json& json) {
  return {
      .id = json["id"].AsInt(),
      .key_id = json["key_id"].AsInt(),
      .name = json["name"].AsString(),
      .ip = json["ip"].AsString(),
      .port = json["port"].AsInt(),
      .max_port = OptionalInt(json["max_port"]),
      .open_time = json["open_time"].ToNumber() ? std::optional(json["open_time"].AsInt64()) : std::nullopt,
      .pause_time = json["pause_time"].AsInt64(),
      .flag = json["flag"].AsInt(),
      .is_new = OptionalInt(json["is_new"])};
}

// The order decides when several cases apply: a server that is not open yet is reported as such
// even if it also has a pause, and both come before the flag. At exactly open_time the server
// counts as open, and at exactly pause_time the pause is over.
ServerStatus ServerEntry::GetStatus(double server_time) const {
  if (open_time && server_time < static_cast<double>(*open_time)) return ServerStatus::NoOpenServer;
  if (pause_time > 0 && server_time < static_cast<double>(pause_time)) return ServerStatus::pauseServer;
  return flag == FLAG_NEW ? ServerStatus::NewServer : ServerStatus::HotServer;
}

std::string ServerEntry::GetShortcutText() const {
  return NumberedName(id, name);
}

std::optional<int> ServerEntry::DrawPort() const {
  // An empty max_port compares as less than any number, so the single port remains. Port 8000 with
  // max_port 8003 gives 8002 as the last port; with max_port 8001 it gives 8000, which is returned
  // without a draw.
  const int last_port = max_port > port ? *max_port - 1 : port;
  // The test is on the last port, so a max_port of 65536 is still accepted and 65537 is not.
  if (port <= 0 || !std::in_range<uint16_t>(last_port)) {
    ErrorLog(fmt::format("server {} has no usable ports: {} to {}", id, port, last_port));
    return std::nullopt;
  }
  if (port == last_port) return port;
  GameMath::SeedRandom(ClockSeed());
  return GameMath::Rand(port, last_port);
}

// last_server_ may be built from recommend_server_, so recommend_server_ must stay declared before
// it in the class.
ServerList::ServerList(const Json& server_info, bool is_test_account, std::string_view last_login)
    : server_offset_(server_info["server_offset"].AsInt()),
      recommend_server_(server_info["last_server"].AsInt(1)),
      last_server_(last_login.empty() ? recommend_server_ : Json(last_login).AsInt(1)) {
  // An offset this large would hide the whole first block, so it counts as no offset.
  if (server_offset_ >= SECOND_BLOCK_BASE) server_offset_ = 0;
  for (const Json& json : server_info["server_list"].Items()) {
    ServerEntry server = ServerEntry::FromJson(json);
    // With an offset of 100, ids up to 100 are left out and 101 is the first to be seen. A test
    // account gets these entries and the hidden ones too.
    const bool is_public = server.flag != ServerEntry::FLAG_HIDDEN && server.id > server_offset_;
    if (is_public || is_test_account) servers_.push_back(std::move(server));
  }
}

ServerList ServerList::Load() {
  return {GLOBAL_CONFIG.server_info, UserVo::Instance->plat_account_type == PLAT_ACCOUNT_TYPE_TEST,
          PlatformAdapter::Instance->GetShareValueByKey(LastLoginServerKey())};
}

// If an id occurs twice, the first entry in the operator's order is found.
const ServerEntry* ServerList::GetServerData(int id) const {
  const auto found = std::ranges::find(servers_, id, &ServerEntry::id);
  return found != servers_.end() ? &*found : nullptr;
}

const ServerEntry* ServerList::GetServerDataByList(int id) const {
  const ServerEntry* server = GetServerData(id);
  return server != nullptr || servers_.empty() ? server : &servers_.back();
}

std::vector<ServerPage> ServerList::BuildPages() const {
  ServerPage ordinary;
  ServerPage test_page;
  for (const ServerEntry& server : servers_) (server.IsTestServer() ? test_page : ordinary).push_back(server);
  // Entries with the same key_id may come out in either order, because this sort is not stable.
  std::ranges::sort(ordinary, std::greater(), &ServerEntry::key_id);
  std::ranges::sort(test_page, std::greater(), &ServerEntry::key_id);

  // The pages are counted off from the oldest server, so only the first one can be short.
  std::vector<ServerPage> pages;
  size_t servers_left = ordinary.size();
  for (ServerEntry& server : ordinary) {
    // With 23 servers a page starts at 23 left, because there is none yet, then at 20 and at 10,
    // which makes pages of 3, 10 and 10.
    if (pages.empty() || servers_left % LOGIN_SEVER_GROUP == 0) pages.emplace_back();
    pages.back().push_back(std::move(server));
    --servers_left;
  }
  if (!test_page.empty()) pages.push_back(std::move(test_page));
  return pages;
}

std::string ServerList::GetPageLabel(const ServerPage& page) const {
  if (page.empty()) return {};
  if (page.front().IsTestServer()) return Language::Text("Common", "TestServer");
  // Relies on the descending order from BuildPages: the back of the page has the lowest key_id and
  // the front the highest. A page in another order would get a wrong range.
  const int low = GetDisplayNumber(page.back().key_id);
  const int high = GetDisplayNumber(page.front().key_id);
  return (low == high ? std::to_string(low) : fmt::format("{}-{}", low, high)) +
         Language::Text("Login", "Fu");
}

std::string ServerList::GetCellText(const ServerEntry& server) const {
  // Only the first test server goes by its bare name; 2001 and above are shown with their full id
  // in front.
  if (server.id == ServerEntry::FIRST_TEST_ID) return server.name;
  return NumberedName(GetDisplayNumber(server.id), server.name);
}

int ServerList::GetDisplayNumber(int number) const {
  int64_t shown = number;
  // With an offset of 100, 101 becomes 1 while 100 stays 100. In the second block 1501 becomes 1;
  // 1500 itself and the ids from 2000 on are unchanged.
  if (shown < SECOND_BLOCK_BASE && shown > server_offset_) shown -= server_offset_;
  if (shown > SECOND_BLOCK_BASE && shown < ServerEntry::FIRST_TEST_ID) shown -= SECOND_BLOCK_BASE;
  return static_cast<int>(shown);
}

}  // namespace ostrel
