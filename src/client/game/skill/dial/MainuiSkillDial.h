#pragma once

#include <memory>
#include <vector>

#include "client/game/mainui/MainuiParts.h"
#include "client/game/skill/dial/MainuiSkillBar.h"
#include "client/game/skill/dial/SkillDialHost.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The skill dial as a part of the main screen: it mounts the dial on two groups of the window's root (the
// dial, which moves on the layout switch, and beneath it the auto-fight button, which stays), hands the dial
// the events it follows, and answers the dial's needs from the role window, the bag and the scene.
class MainuiSkillDial : public MainuiSkillbarPart, public SkillDialHost {
 public:
  MainuiSkillDial();
  ~MainuiSkillDial() override;

  // The part contract.
  void Init(MainuiMultiLayout& root) override;
  MainuiMultiLayout* GetNeedAnimUiLayout() const override { return dial_group_.get(); }
  GuideTarget OnGetUiNode(std::string_view node_name) override;
  void ActAutoFightRemindEffect() override { bar_.ActAutoFightRemindEffect(); }
  void CancelAutoFightRemindEffect() override { bar_.CancelAutoFightRemindEffect(); }
  void SetVisible(bool visible) override { bar_.SetVisible(visible); }
  void OnClickAutoFight() override { bar_.OnClickAutoFight(); }

  MainuiSkillBar& GetBar() { return bar_; }

  // What the dial needs.
  void OpenSkillSelect() override;
  std::optional<double> GetBarItemCount(int item_id) override;
  std::string GetBarItemIcon(int item_id) override;
  void UseBarItem(int item_id) override;
  std::vector<SwipeCandidate> GetEnemies(bool players) override;
  void SelectObj(int64_t obj_id) override;
  double NextAttackTime() const override;
  void StopMainRole() override;

 private:
  MainuiSkillBar bar_;
  std::shared_ptr<MainuiMultiLayout> auto_fight_group_;
  std::shared_ptr<MainuiMultiLayout> dial_group_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
