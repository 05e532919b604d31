/*
 * Keeps the title table beside the role's owned titles and answers which are active, how long they
 * last and what they add. Server messages go through Own, which stores an expiry and a clock
 * offset per title; LeftAt combines the two with the device clock, and the activity queries build
 * on it. The static lookups read the client's own title table and do not depend on ownership.
 */
#include "client/game/title/TitleData.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/game/role/RoleData.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "native/WallClock.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"

namespace ostrel {
namespace {

// The steps between these weights exceed the 1 that GetAllTitleInfo adds for the lower id, so the
// id decides only between titles of equal standing.
constexpr int BASE_POINTS = 100;
constexpr int WORN_POINTS = 1000;
constexpr int ACTIVE_POINTS = 10;

}  // namespace

TitleData::TitleData(std::vector<TitleCfg> all_titles, DeviceClock device_clock)
    : Singleton(this, "TitleData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      all_title_list_(std::move(all_titles)),
      device_clock_(std::move(device_clock)) {}

TitleData::~TitleData() = default;

std::vector<TitleCfg> TitleData::ReadTitles(const Json& table) {
  std::vector<TitleCfg> rows;
  for (const Json& row : table.Items()) {
    const std::optional<double> id = row["id"].ToNumber();
    if (!id) {
      ErrorLog("[TitleData] a title row without an id is skipped");
      continue;
    }
    TitleCfg cfg{.id = static_cast<int>(*id),
                 .titleTime = row["titleTime"].AsInt(),
                 .titleDesc = row["titleDesc"].AsString(),
                 .titleName = row["titleName"].AsString(),
                 .isLimitTime = TableFlag(row["isLimitTime"])};
    for (const Json& attr : row["attr"].Items()) {
      TitleAttr entry{.type = attr["type"].AsInt(), .value = attr["value"].AsInt()};
      // Set only when the row has the key, so that an attribute without a job stays distinct from
      // one with job 0.
      if (attr.Has("job")) entry.job = attr["job"].AsInt();
      cfg.attr.push_back(entry);
    }
    rows.push_back(std::move(cfg));
  }
  return rows;
}

int64_t TitleData::DeviceNow() const {
  return device_clock_ ? device_clock_() : WallClock::Now();
}

// Overwrites both entries, so the expiry and the offset always come from the same message.
void TitleData::Own(int title_id, int64_t expiry, int64_t interval) {
  title_data_list_[title_id] = expiry;
  time_interval_[title_id] = interval;
}

void TitleData::SetTitleInfo(const SCAllTitleInfo& message) {
  // One clock reading serves the whole message, which gives its titles offsets measured from the
  // same moment.
  const int64_t now = DeviceNow();
  title_data_list_.clear();
  time_interval_.clear();
  for (const auto& [id, term] : message.title_data_list) Own(id, term.remain_time, term.TimeInterval(now));
}

void TitleData::AddTitle(const SCAddTitleID& message) {
  const TitleVo& vo = message.cur_title_vo;
  Own(vo.title_id, vo.term.remain_time, vo.term.TimeInterval(DeviceNow()));
}

void TitleData::AddTitleTime(const SCAddTimeTitle& message) {
  const TitleVo& vo = message.add_title_title_vo;
  // The message brings a new expiry, not an amount to add, so it replaces the old one just as
  // AddTitle does.
  Own(vo.title_id, vo.term.remain_time, vo.term.TimeInterval(DeviceNow()));
}

void TitleData::DeleteTitle(const SCDeleteTitleID& message) {
  // The clock offset may stay behind: readers check title_data_list_ before they use it, and Own
  // rewrites it if the title returns.
  title_data_list_.erase(message.title_id);
}

// The title must be owned, since at() throws for a missing id. Device time plus offset gives
// server time: with now 1000 and offset 5 the present is 1005, and an expiry that falls at 1065
// after adding MINI_TIME_BASE leaves 60 seconds.
int64_t TitleData::LeftAt(int title_id, int64_t now) const {
  const auto offset = time_interval_.find(title_id);
  const int64_t present = now + (offset != time_interval_.end() ? offset->second : 0);
  return title_data_list_.at(title_id) + MINI_TIME_BASE - present;
}

bool TitleData::ActiveAt(int title_id, int64_t now) const {
  const auto owned = title_data_list_.find(title_id);
  if (owned == title_data_list_.end()) return false;
  // Expiry 0 means never and must be tested first, or it would count as a moment long past.
  return owned->second == 0 || LeftAt(title_id, now) > 0;
}

bool TitleData::GetTitleActive(int title_id) const {
  return ActiveAt(title_id, DeviceNow());
}

// The pointer leads into all_title_list_, which GetAllTitleInfo sorts in place. Do not keep it
// across that call, as the same slot may then hold another title.
const TitleCfg* TitleData::GetOneTitleAttr(int title_id) const {
  const auto found = std::ranges::find(all_title_list_, title_id, &TitleCfg::id);
  return found == all_title_list_.end() ? nullptr : &*found;
}

int64_t TitleData::GetTimeDesc(int title_id) const {
  const TitleCfg* cfg = GetOneTitleAttr(title_id);
  if (cfg == nullptr || !title_data_list_.contains(title_id)) return -1;
  // Here the table's titleTime decides whether a title is permanent, whereas ActiveAt goes by the
  // stored expiry.
  if (cfg->titleTime == 0) return 0;
  return LeftAt(title_id, DeviceNow());
}

const std::vector<TitleCfg>& TitleData::GetAllTitleInfo() {
  // One reading of the clock for the whole sort: a title that ends while the list is being sorted must not
  // compare as active against some titles and inactive against others.
  const int64_t now = DeviceNow();
  const int worn = RoleData::Instance != nullptr
                       ? static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE))
                       : 0;
  // A worn active title gets 1110 points, a worn inactive one 1100, an active one 110 and any
  // other 100.
  const auto points = [&](int id) {
    return BASE_POINTS + (id == worn ? WORN_POINTS : 0) + (ActiveAt(id, now) ? ACTIVE_POINTS : 0);
  };
  std::ranges::sort(all_title_list_, [&](const TitleCfg& a, const TitleCfg& b) {
    // Two active titles with ids 3 and 5 compare as 111 to 110, so 3 comes first. A title compared
    // with itself gets no bonus on either side, which keeps the ordering strict as the sort
    // requires.
    const int pa = points(a.id) + (a.id < b.id ? 1 : 0);
    const int pb = points(b.id) + (b.id < a.id ? 1 : 0);
    return pa > pb;
  });
  return all_title_list_;
}

std::pair<std::vector<TitleAttr>, int> TitleData::GetAllActiveTitleAttr() const {
  const int64_t now = DeviceNow();
  std::map<int, int> merged;
  int count = 0;
  for (const TitleCfg& cfg : all_title_list_) {
    if (!title_data_list_.contains(cfg.id)) continue;
    if (cfg.titleTime != 0 && LeftAt(cfg.id, now) <= 0) continue;
    ++count;
    // Values of one type are summed across titles and the job is not carried over: 10 and 15 of
    // type 4 become a single entry of 25. The map also puts the result in ascending order of type.
    for (const TitleAttr& attr : cfg.attr) merged[attr.type] += attr.value;
  }
  std::vector<TitleAttr> list;
  for (const auto& [type, value] : merged) list.push_back({.type = type, .value = value});
  return {list, count};
}

int TitleData::GetTitleEffId(int title_id) {
  const std::optional<ClientTitleCfg> cfg = GetTitleConfig(title_id);
  // Missing rows and negative effect ids both come out as 0.
  return cfg ? std::max(cfg->effect_id, 0) : 0;
}

std::optional<TitleData::ClientTitleCfg> TitleData::GetTitleConfig(int title_id) {
  if (ConfigManager::Instance == nullptr || title_id <= 0) return std::nullopt;
  // Rows are keyed by the id as text, so title 12 is looked up under "12".
  const Json row = ConfigManager::Instance->GetConfig("config/title_client_config")[std::to_string(title_id)];
  if (!row.IsObject()) return std::nullopt;
  return ClientTitleCfg{.effect_id = row["effect_id"].AsInt(),
                        .title_show_level = row["title_show_level"].AsInt(),
                        .is_jingling = TableFlag(row["jingling"])};
}

bool TitleData::IsJingLingTitle(int title_id) {
  const std::optional<ClientTitleCfg> cfg = GetTitleConfig(title_id);
  return cfg && cfg->is_jingling;
}

}  // namespace ostrel
