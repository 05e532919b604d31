/*
 * Turns the role's packed attributes and the server tables into the sign-in record, and keeps the
 * red-dot counts by name. UpdateSignInData rebuilds the calendar for the month of a given time and
 * ends by setting the SignInReward count; setSignInfoForActor refreshes the make-up count and
 * chest marks separately. Without a ConfigManager or RoleData, tables read as empty and attributes
 * as 0.
 */
#include "client/game/welfare/WelfareData.h"

#include "client/config/ConfigManager.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/ServerCalendar.h"
#include "client/manager/RemindManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Json.h"

namespace ostrel {
namespace {

constexpr std::string_view SIGN_IN_CONFIG = "welfare/SignInCfg";
constexpr std::string_view VIP_CONFIG = "vip/VipConfig";
constexpr size_t BACK_PRIVILEGE = 12;  // The free make-up privilege's entry (from 1) in the VIP table.
constexpr int MARK_BITS = 32;
constexpr uint32_t LOW_HALF = 0xFFFF;

Json ServerConfig(std::string_view path) {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(path) : Json{};
}

uint32_t TrueAttr(int slot) {
  return RoleData::Instance != nullptr ? static_cast<uint32_t>(RoleData::Instance->GetAttr(slot, true)) : 0;
}

// Entry b of the result is bit b of the value, lowest first: 5 with a count of 4 gives {1, 0, 1,
// 0}. The count must not pass 32, the width of the value being shifted.
std::vector<int> Bits(uint32_t value, int count) {
  std::vector<int> bits(static_cast<size_t>(count));
  for (int bit = 0; bit < count; ++bit) bits[static_cast<size_t>(bit)] = (value >> bit) & 1U;
  return bits;
}

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthDays(int year, int month) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeap(year)) return 29;
  return DAYS[(month - 1) % 12];
}

}  // namespace

WelfareData::WelfareData() : Singleton(this, "WelfareData") {
  LoadRewardTables();
}
WelfareData::~WelfareData() = default;

void WelfareData::UpdateSignInData(int64_t unix_time) {
  SignInData& data = sign_in_data_;
  data.sign_award_mark = Bits(TrueAttr(OBJ_ATTR::ACTOR_ACTOR_SIGNIN), MARK_BITS);
  const ServerCalendar today = ServerCalendar::At(unix_time);
  data.cur_month = today.month;
  data.cur_day = today.day;
  data.month_total_day = MonthDays(today.year, today.month);
  const Json rows = ServerConfig(SIGN_IN_CONFIG)["SignDayAwards"];
  data.day_datas.clear();
  int signable = 0;
  for (int day = 1; day <= data.month_total_day; ++day) {
    const Json row = rows.At(static_cast<size_t>(day) - 1);
    const Json awards = row["awards"];
    // A day without awards gets no cell, so a position in day_datas need not match the day; read
    // `day` instead. If today is such a day, the count stays 0.
    if (awards.Size() == 0) continue;
    SignInDay cell{.day = day,
                   .itemvo = ToCellItem(AnyValue(awards.At(0))).value_or(CellItem{}),
                   .vipGrade = row["vipGrade"].AsInt(0),
                   .double_reward = row["double"].AsInt(0)};
    // Day d is bit d, so bit 0 is not read and day 31 still fits in the 32 marks.
    const bool signed_day = data.sign_award_mark[static_cast<size_t>(day)] == 1;
    if (day < data.cur_day) {
      cell.status = signed_day ? ALREADYGET : BACK;
    } else if (day == data.cur_day) {
      cell.status = signed_day ? ALREADYGET : SIGN_IN;
      if (!signed_day) signable = 1;
    } else {
      cell.status = WAIT;
    }
    data.day_datas.push_back(cell);
  }
  SetRemindData("SignInReward", signable);
}

void WelfareData::setSignInfoForActor() {
  // The low half holds the chest marks and the high half the make-ups used: 0x00030005 gives
  // chests 0 and 2 claimed and a backCount of 3.
  const uint32_t value = TrueAttr(OBJ_ATTR::ACTOR_CHECKINS_VALUE);
  sign_in_data_.total_sign_info = Bits(value & LOW_HALF, MARK_BITS / 2);
  sign_in_data_.backCount = static_cast<int>(value >> 16);
}

int WelfareData::getHasBackCount() {
  const int grade = static_cast<int>(TrueAttr(OBJ_ATTR::ACTOR_VIP_GRADE));
  // Grades count from 1 and table entries from 0, so grade 3 reads entry 2. Grade 0 has to leave
  // here, before the subtraction below.
  if (grade < 1) return 0;
  const Json privilege = ServerConfig(VIP_CONFIG)["PrivileItems"].At(BACK_PRIVILEGE - 1);
  return privilege["items"].At(static_cast<size_t>(grade) - 1)["value"].At(0).AsInt(0);
}

int WelfareData::GetSignInFindCost() {
  return ServerConfig(SIGN_IN_CONFIG)["resignYb"].AsInt(0);
}

void WelfareData::SetRemindData(std::string_view name, int count) {
  auto found = remind_num_list_.find(name);
  const int old = found != remind_num_list_.end() ? found->second : 0;
  // Stored before DoRemind, so that a read during that call gets the new count. An unknown name
  // counts as 0, so a first count of 0 is stored without a call.
  remind_num_list_[std::string(name)] = count;
  if (old != count && RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(name);
}

int WelfareData::GetRemindNum(std::string_view name) const {
  auto found = remind_num_list_.find(name);
  return found != remind_num_list_.end() ? found->second : 0;
}

}  // namespace ostrel
