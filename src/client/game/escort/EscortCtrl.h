#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/game/common/BaseController.h"
#include "client/game/escort/EscortData.h"
#include "client/ports/EscortPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCEscortMonsterHandle;
struct SCEscortTodayRemainCount;
struct SCRefreshQualityResultPost;
class EscortView;

// The escort convoy: starts an escort of a chosen grade, follows the cart's object id into the main role's
// following, and shows each outcome (arrived with its reward, out of time, robbed) with the offer of another
// escort while some are left. It serves the scene and the main role through the escort port.
class EscortCtrl : public BaseController, public Singleton<EscortCtrl>, public EscortPort {
 public:
  static constexpr int CONTINUE_ESCORT = 4;

  explicit EscortCtrl(EscortConfig config = EscortConfig::Load());
  ~EscortCtrl() override;

  EscortData& Data() { return *data_; }
  EscortView& View() { return *view_; }

  static void StartEscortingReq(int index);
  static void OnCSEscortReq(int type);
  void ContiuneEscort() const;

  // The outcome dialog; null before the first outcome. With escorts left it offers another one.
  Alert* GetResultAlert() { return result_alert_ ? &*result_alert_ : nullptr; }
  Alert* GetSingleResultAlert() { return single_alert_ ? &*single_alert_ : nullptr; }
  const std::string& GetResultText() const { return result_text_; }

  // The escort port.
  int64_t GetEscortHandle() const override { return data_->escort_handle; }
  double GetFollowMaxDst() const override { return data_->Config().followMaxDst; }
  double GetStartFollowDst() const override { return data_->Config().startFollowDst; }
  bool IsFollowing() const override;
  void CheckEscortRange() override;
  Dest GetEscortDest() const override;
  void SendFindCart() override;
  int GetEscortQuestId() const override { return data_->Config().EscortQuestId; }

 private:
  void OnSCEscortMonsterHandle(const SCEscortMonsterHandle& message);
  void OnSCEscortTodayRemainCount(const SCEscortTodayRemainCount& message);
  void OnRefreshQuality(const SCRefreshQualityResultPost& message);
  void ShowResult();

  std::unique_ptr<EscortData> data_;
  std::unique_ptr<EscortView> view_;
  std::string result_text_;
  std::optional<OwnedView<Alert>> result_alert_;
  std::optional<OwnedView<Alert>> single_alert_;
  EscortPort::Binding port_binding_{*this};
};

}  // namespace ostrel
