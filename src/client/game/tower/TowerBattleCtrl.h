#pragma once

#include <memory>
#include <optional>

#include "client/game/common/BaseController.h"
#include "client/game/tower/TowerBattleData.h"
#include "client/game/tower/TowerBattleView.h"
#include "client/gameui/Alert.h"
#include "client/ports/TowerPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCTowerFightWin;
enum class TowerOption : uint8_t;

// The controller of the monster tower: keeps the climb the server reports, sends the tower's options and,
// after each floor won, asks whether to go on (yes by itself after five seconds).
class TowerBattleCtrl : public BaseController, public TowerPort, public Singleton<TowerBattleCtrl> {
 public:
  static constexpr double CONTINUE_SECONDS = 5;

  explicit TowerBattleCtrl(MonTowerConfig table = MonTowerConfig::Load());
  ~TowerBattleCtrl() override;

  TowerBattleData& Data() { return *data_; }
  TowerBattleView& View() { return *view_; }
  Alert* ContinueDialog() { return continue_alert_ ? &*continue_alert_ : nullptr; }
  Alert* EndDialog() { return end_alert_ ? &*end_alert_ : nullptr; }

  static void GetTowerInfo();
  static void GetTowerOption(TowerOption op);
  int GetMaxTowerFloor() const override { return data_->GetMaxTowerFloor(); }

 private:
  void OnTowerInfo(const SCTowerInfo& info);
  void OnTowerFightWin(const SCTowerFightWin& result);

  std::unique_ptr<TowerBattleData> data_;
  std::unique_ptr<TowerBattleView> view_;
  std::optional<OwnedView<Alert>> continue_alert_;
  std::optional<OwnedView<Alert>> end_alert_;
  TowerPort::Binding binding_{*this};
};

}  // namespace ostrel
