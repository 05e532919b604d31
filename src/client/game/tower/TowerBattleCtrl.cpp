/*
 * Links the tower's server messages to its data, window and dialogs. Tower info is requested once
 * the main role's record arrives; each answer is stored and then drawn. A fight result opens one
 * of two dialogs, whose buttons send the next option back to the server.
 */
#include "client/game/tower/TowerBattleCtrl.h"

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "protocolcommon/protocol/ChallengeMessages.h"

namespace ostrel {

TowerBattleCtrl::TowerBattleCtrl(MonTowerConfig table)
    : Singleton(this, "TowerBattleCtrl"),
      data_(std::make_unique<TowerBattleData>(std::move(table))),
      view_(NewView<TowerBattleView>()) {
  RegisterProtocol(&TowerBattleCtrl::OnTowerInfo);
  RegisterProtocol(&TowerBattleCtrl::OnTowerFightWin);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { GetTowerInfo(); });
}

// The window draws from the data's Instance, so the data goes last.
TowerBattleCtrl::~TowerBattleCtrl() {
  end_alert_.reset();
  continue_alert_.reset();
  view_.reset();
  data_.reset();
}

void TowerBattleCtrl::GetTowerInfo() {
  CSGetTowerInfo{}.EncodeAndSend();
}

void TowerBattleCtrl::GetTowerOption(TowerOption op) {
  CSGetTowerOption{.opType = op}.EncodeAndSend();
}

void TowerBattleCtrl::OnTowerInfo(const SCTowerInfo& info) {
  data_->SetTowerInfo(info);
  view_->Flush();
}

void TowerBattleCtrl::OnTowerFightWin(const SCTowerFightWin& result) {
  // The floor comes from the result itself, as this message does not update data_. With 10 floors,
  // a win on floor 9 asks to continue; a win on floor 10 does not.
  if (result.isWin != 0 && result.currTowerFloor < data_->GetFloorsCount()) {
    if (!continue_alert_) {
      // Built on first use and reopened after later wins. A touch outside does not close it, so
      // the question stays until it is answered.
      Alert& alert = continue_alert_.emplace(Alert::Options{.is_any_click_close = false});
      alert.SetLableString(Language::Text("Tower", "IsContinue"));
      alert.SetOkFunc([](bool, const AnyValue&) { GetTowerOption(TowerOption::ContinueTower); });
      alert.SetCancelFunc([] { GetTowerOption(TowerOption::CancelTower); });
      alert.SetAutoClickSure(CONTINUE_SECONDS);
    }
    continue_alert_->Open();
    return;
  }
  if (!end_alert_) {
    Alert& alert = end_alert_.emplace(Alert::Options{.is_any_click_close = true});
    alert.SetLableString(Language::Text("Tower", "allPast"));
    alert.SetOkFunc([](bool, const AnyValue&) { GetTowerOption(TowerOption::CancelTower); });
    alert.UseOne();
  }
  end_alert_->Open();
}

}  // namespace ostrel
