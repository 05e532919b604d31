/*
 * Links the server's prayer reports to the window and the reminder. Requests go out through a
 * static sender and change nothing locally; a report is stored in PrayData, then the window is
 * redrawn and the reminder is triggered, both working from the same data.
 */
#include "client/game/pray/PrayCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/game/pray/PrayView.h"
#include "client/manager/RemindManager.h"

namespace ostrel {

PrayCtrl::PrayCtrl(DailyPrayerConfig cfg)
    : Singleton(this, "PrayCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<PrayData>(std::move(cfg))),
      view_(NewView<PrayView>()) {
  RegisterProtocol(&PrayCtrl::OnDailyPrayInfo);
  if (RemindManager::Instance != nullptr) {
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::EveryPray);
  }
}

PrayCtrl::~PrayCtrl() {
  // The window goes before the data it draws.
  view_.reset();
  data_.reset();
}

void PrayCtrl::SendDailyPrayerReq(PrayViewTyoe type) {
  CSDailyPrayerReq{.type = type}.EncodeAndSend();
}

int PrayCtrl::GetRemindNum(std::string_view) const {
  // With freePrayerTime 1, one ingot prayer and no coin prayer still give 1; one of each gives 0.
  const auto free = static_cast<uint32_t>(data_->Cfg().freePrayerTime);
  return data_->GetPrayYbCount() < free || data_->GetPrayCoinCount() < free ? 1 : 0;
}

void PrayCtrl::OnDailyPrayInfo(const SCDailyPrayInfo& message) {
  // Stored first, because the window and GetRemindNum both read the new counts.
  data_->SetDailyPrayInfo(message.total_yb_num, message.total_coin_num, message.pray_yb_count,
                          message.pray_coin_count, message.is_crit);
  view_->Flush();
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::EveryPray);
}

}  // namespace ostrel
