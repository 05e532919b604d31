/*
 * Turns the event's table into packs by day and answers, from the show index and end time last
 * received, which pack is on offer and whether the event is open. Days and indexes count from 1
 * while the vectors count from 0, and a single lookup converts and range-checks both. Its null
 * answer means nothing is on offer, and the open test builds on that.
 */
#include "client/game/openservicediscount/OpenServiceDisCountData.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/game/other/OtherData.h"
#include "client/game/time/TimeCtrl.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"

namespace ostrel {

OpenServerDiscountCfg OpenServerDiscountCfg::FromJson(const Json& table) {
  OpenServerDiscountCfg cfg{.openDay = table["openDay"].AsInt()};
  for (const Json& day : table["items"].Items()) {
    std::vector<DiscountPack>& packs = cfg.items.emplace_back();
    for (const Json& pack : day.Items()) {
      packs.push_back({.awards = pack["awards"].Items(), .nowYb = pack["nowYb"].AsInt()});
    }
  }
  return cfg;
}

OpenServerDiscountCfg OpenServerDiscountCfg::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/OpenServerDiscountCfg"));
}

OpenServiceDisCountData::OpenServiceDisCountData(OpenServerDiscountCfg cfg)
    : Singleton(this, "OpenServiceDisCountData", OnDuplicate::KEEP_FIRST,
                " attempt to create singleton twice!"),
      cfg_(std::move(cfg)) {}

void OpenServiceDisCountData::SetDisCountInfo(const SCOpenServiceDisCountInfo& protocol) {
  if (protocol.opType == CSReqInfoType::GetInfo) {
    showIndex = protocol.showIndex;
    remain_time = protocol.remainTime;
  } else if (protocol.opType == CSReqInfoType::BuyItem) {
    showIndex = protocol.showIndex;
  }
}

double OpenServiceDisCountData::GetRemainTime() const {
  const double now = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerMiniTime() : 0;
  // An end time of 1000 at server time 1060 gives -60, which is raised to 0.
  return std::max(0.0, remain_time - now);
}

const DiscountPack* OpenServiceDisCountData::GetShowRewardByDayAndIndex(int day, int index) const {
  if (day < 1 || day > static_cast<int>(cfg_.items.size())) return nullptr;
  const auto& packs = cfg_.items[day - 1];
  if (index < 1 || index > static_cast<int>(packs.size())) return nullptr;
  return &packs[index - 1];
}

// Before the first answer the show index is 0, which finds no pack, so the event counts as closed.
// An index past the day's last pack closes it too.
bool OpenServiceDisCountData::GetIsOpenInfo() const {
  const int day = OpenServerDay();
  return day <= cfg_.openDay && GetShowRewardByDayAndIndex(day, GetShowIndex()) != nullptr;
}

int OpenServiceDisCountData::OpenServerDay() {
  return OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
}

}  // namespace ostrel
