#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/mainui/MainuiBuffGroups.h"
#include "client/game/mainui/MainuiParts.h"
#include "client/game/mainui/MainuiTargetHead.h"
#include "engine/Geometry.h"
#include "engine/base/Subscription.h"
#include "engine/input/Touch.h"

namespace ostrel {

class Alert;
class AnimateSprite;
class MainuiView;
class NumberBar;
class XButton;
class XImage;
class XLayout;
class XLoadingBar;
class XText;

// The own head in the top-left corner of the main screen (head, level, HP and MP, combat power, VIP rank,
// buffs, attack mode, GM button, relive-ring cooldown), and the target head beside it.
class MainuiHeadbar : public MainuiHeadbarPart {
 public:
  static constexpr int MODE_COUNT = 5;
  static constexpr int GM_BUTTON_LEVEL = 3;  // Shown above this game-master level.
  static constexpr double BUFF_CELL = 44;
  static constexpr int BUFF_COLUMNS = 4;

  MainuiHeadbar();
  ~MainuiHeadbar() override;

  void Init(MainuiMultiLayout& root) override;
  GuideTarget OnGetUiNode(std::string_view node_name) override;

  void SetMainRoleName(std::string_view) override {}  // The own head shows no name.
  void SetMainRoleCapability(double power) override;
  void SetMainRoleLevel(int level) override;
  void SetMainRoleHp(double hp, double max_hp) override;
  void SetMainRoleMp(double mp, double max_mp) override;
  void UpdateMainRoleAvatar() override;
  void HeadbarRemindGroupChange(std::string_view group, int sum) override;
  void SetAttackMode(int mode) override;
  void UpdateReliveRingCDLabel(int cd_time) override;
  Node* GetMainRoleBtn() const override;
  void SetHeadTapCallback(std::function<void()> callback) override { head_tap_ = std::move(callback); }

  // The main role's full record has arrived: attack mode, VIP rank and GM button.
  void OnRecvMainRoleInfo();
  // Any change of the main role's attributes or buffs: the buff count, the open buff panel, the VIP rank.
  void OnMainRoleChange(int slot, double value);
  void OnClickBuff();
  void OnClickAttackMode();
  // A row of the attack-mode panel.
  void ChooseAttackMode(int mode);

  int GetAttackMode() const { return attack_mode_; }
  MainuiTargetHead& GetTargetHead() { return target_head_; }
  XText* GetLevelLabel() const { return level_label_.get(); }
  XText* GetHpText() const { return hp_text_.get(); }
  XText* GetMpText() const { return mp_text_.get(); }
  XLoadingBar* GetHpBar() const { return hp_bar_.get(); }
  // The combat power, one digit picture a digit.
  const NumberBar* GetCapabilityBar() const { return capability_.get(); }
  XText* GetReliveLabel() const { return relive_label_.get(); }
  XImage* GetVipRank() const { return vip_rank_.get(); }
  XButton* GetVipBadge() const { return vip_badge_.get(); }
  XImage* GetBuffCount() const { return buff_count_.get(); }
  XButton* GetBuffButton() const { return buff_button_.get(); }
  XButton* GetAttackModeButton() const { return atk_button_.get(); }
  XButton* GetGmButton() const { return gm_button_.get(); }
  bool IsBuffPanelShown() const;
  bool IsAttackPanelShown() const;
  // The buff cells that show, in order, with their group and centre.
  struct BuffCell {
    int buff_group = 0;
    Vec2 centre;
  };
  std::vector<BuffCell> GetShownBuffCells() const;
  Size GetBuffPanelSize() const;
  bool HasRedDot(std::string_view group) const { return red_dots_.contains(group); }
  Alert* GetModeAlert() const { return mode_alert_.get(); }

 private:
  void RefreshBuffs();
  void RebuildBuffPanel();
  void CreateBuffPanel();
  void CreateAttackPanel();
  void SetVipRank(int grade);
  void TickRelive();
  void OnBuffTouch(XuiTouchEventType type, Vec2 point);

  MainuiMultiLayout* root_ = nullptr;
  std::shared_ptr<MainuiMultiLayout> block_;
  std::function<void()> head_tap_;
  std::shared_ptr<XButton> head_bg_;
  std::shared_ptr<XImage> head_image_;
  std::shared_ptr<XText> level_label_;
  std::shared_ptr<XText> relive_label_;
  std::unique_ptr<NumberBar> capability_;
  std::shared_ptr<XButton> vip_badge_;
  std::shared_ptr<XImage> vip_rank_;
  std::shared_ptr<XButton> buff_button_;
  std::shared_ptr<XImage> buff_count_;
  int shown_buff_count_ = -1;
  std::shared_ptr<XButton> atk_button_;
  std::shared_ptr<XButton> gm_button_;
  std::shared_ptr<XLoadingBar> hp_bar_;
  std::shared_ptr<XText> hp_text_;
  std::shared_ptr<XLoadingBar> mp_bar_;
  std::shared_ptr<XText> mp_text_;
  int attack_mode_ = 0;

  std::shared_ptr<XLayout> buff_layer_;  // Screen-wide; a tap on it closes the panel.
  std::shared_ptr<XImage> buff_bg_;
  std::vector<std::shared_ptr<XImage>> buff_cells_;  // Grows, never shrinks.
  std::vector<int> cell_groups_;
  int tip_cell_ = -1;  // The cell whose buff tip is open.
  MainuiBuffGroups buff_groups_;

  std::shared_ptr<XLayout> atk_layer_;
  std::unique_ptr<Alert> mode_alert_;

  double last_capability_ = 0;
  bool capability_pending_ = false;
  Subscription capability_timer_;

  int relive_left_ = 0;
  Subscription relive_timer_;
  std::map<std::string, std::shared_ptr<AnimateSprite>, std::less<>> red_dots_;

  MainuiTargetHead target_head_;
  std::vector<Subscription> bindings_;
};

}  // namespace ostrel
