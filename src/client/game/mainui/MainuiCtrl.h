#pragma once

// The controller of the main screen, and the one door through which other features reach it.
//
//   Handlers   24/3 attack mode, 26/72 on-hook guide, 139/47 summon count (ignored), 7/13 revive-ring cooldown
//   Senders    24/3 attack mode

#include <memory>
#include <string>
#include <string_view>

#include "client/game/common/BaseController.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/mainui/MainuiParts.h"
#include "client/game/mainui/MainuiTipRow.h"
#include "client/game/mainui/MainuiView.h"
#include "client/ports/MainuiPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCEquipReliveRingCd;
struct SCOpenOnHookGuide;
struct SCPKModeChange;

class MainuiCtrl : public Singleton<MainuiCtrl>, public BaseController, public MainuiPort {
 public:
  explicit MainuiCtrl(MainuiPartMakers makers = MainuiPartMakers::Default());
  ~MainuiCtrl() override;

  MainuiView* GetView() const { return view_.get(); }
  MainuiData& GetData() const { return *data_; }

  // Shows, re-counts or (count 0 or less) removes the notification icon of a kind; answers the icon when it
  // shows one, and nothing while the chat strip is not built. An effect of 0 or less shows none.
  MainUiIcon* InvateTip(MAINUI_TIP_TYPE kind, int count, MainuiTipRow::Callback callback, AnyValue param = {},
                        int effect_id = MainuiTipRow::DEFAULT_EFFECT);

  // The screen changes only when the server answers.
  static void SendSetAttackMode(int mode);

  // The icon bar's icon of a function-icon row, by its resource name.
  MainUiIcon* GetUiIcon(std::string_view res_name) const;
  void SetFubenShieldVisible(bool visible);
  void setFreePanelHide(bool visible);
  // Keeps the function preview panel out of sight while a scene's own panel stands in its place.
  void SetFreePanelShield(bool shielded);
  // Shown only while the scene does not hide the other players already.
  void SetIsLowFpsWarn(bool on) override;
  void ShowMainuiNormalView() override;
  void SetStartSummonMageBtnTouch(bool enabled) override;
  void SetExpFbSummonMageCount(int count) override;
  void OnTaskChange() override;
  std::string GetTaskGuideName(int slot_key) const;
  void OpenHorn(const AnyValue& chat_message);
  // A new line of any channel: the chat strip follows the combined channel.
  void UpdateWorldChatContent(const AnyValue& chat_message);

  // MainuiPort.
  bool IsViewLoaded() const override;
  void ReloadView() override;
  // State 0 (no network) reports the game connection as lost; other states change nothing.
  void NetStateChanged(int net_state) override;

 private:
  void OnPKModeChange(const SCPKModeChange& message);
  void OnOpenOnHookGuide(const SCOpenOnHookGuide& message);
  void OnEquipReliveRingCd(const SCEquipReliveRingCd& message);
  void OnSceneChangeComplete();
  bool IsBuilt() const;

  std::unique_ptr<MainuiData> data_;
  std::unique_ptr<MainuiView> view_;
  MainuiPort::Binding binding_{*this};
};

}  // namespace ostrel
