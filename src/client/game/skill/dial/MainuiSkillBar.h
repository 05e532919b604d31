#pragma once

// The skill dial of the main screen: eight skill-bar cells on a quarter circle that a finger turns, the
// common attack button inside the arc (tap: attack; vertical swipe: pick the next enemy player or monster)
// and the auto-fight button above it. It builds itself on the layer root it is given and lives as long as the
// window.
//
//   Mount        the constructor, then Init(root); SetVisible, GetNeedAnimUiLayout, OnGetUiNode
//   Events       the handlers below, for the mounting window to call; INIT_SKILL_LIST and the bag's notices
//                are heard by the dial itself
//   Touches      one touch at a time over all cells and the attack button

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "client/game/skill/dial/MainuiSkillCommonItem.h"
#include "client/game/skill/dial/MainuiSkillItem.h"
#include "client/game/skill/dial/SkillDialGeometry.h"
#include "client/ports/SkillCastPort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class SkillDialHost;

class MainuiSkillBar {
 public:
  static constexpr Vec2 CENTRE_FROM_CORNER{-15, 30};  // From the screen's bottom right corner.
  static constexpr Vec2 COMMON_OFFSET{-70, 70};
  static constexpr Vec2 AUTO_FIGHT_OFFSET{-45, 310};
  static constexpr double CELL_PRESS_SCALE = 1.1;
  static constexpr double COMMON_DRAG_HEIGHT = 20;
  static constexpr double SWIPE_HEIGHT = 30;
  static constexpr int AUTO_FIGHT_EFFECT = 27;

  explicit MainuiSkillBar(SkillDialHost& host);
  ~MainuiSkillBar();
  MainuiSkillBar(const MainuiSkillBar&) = delete;
  MainuiSkillBar& operator=(const MainuiSkillBar&) = delete;

  // Builds the dial and, beneath it, the auto-fight button on the window's layer root, or on two roots of the
  // screen's size so that the dial can move without the button.
  void Init(Node& root) { Init(root, root); }
  void Init(Node& dial_root, Node& auto_fight_root);
  void SetVisible(bool visible);  // The dial only; the auto-fight button stays.
  Node* GetNeedAnimUiLayout() const { return dial_layer_.get(); }
  Widget* OnGetUiNode(std::string_view node_name) const;
  void ActAutoFightRemindEffect();
  void CancelAutoFightRemindEffect();

  // What the window hears and hands on.
  void OnSkillBarChange();                // SettingEventType SKILL_BAR_CHANGE
  void OnMainRoleUseSkill(int skill_id);  // ObjectEventType MAIN_ROLE_USE_SKILL
  void OnGuajiTypeChange(GuajiType mode);
  void OnGuajiEffectChange(bool visible);
  void OnAreaSkillIdChange(int skill_id);

  // Hands every skill cell the end of its cooldown.
  void FlushSkillCd();
  void OnClickAutoFight();
  void OnClickCommonCell();
  // A tap on a cell, as after a touch that was no drag.
  void OnClickSkillCell(MainuiSkillItem& cell);

  double GetDialAngle() const { return dial_angle_; }
  MainuiSkillItem& GetCell(int index) { return *cells_.at(index - 1); }
  MainuiSkillCommonItem& GetCommonItem() { return *common_item_; }
  Widget* GetAutoFightButton() const { return auto_fight_btn_.get(); }
  const AnimateSprite* GetAutoFightEffect() const { return auto_fight_effect_.get(); }

 private:
  struct TrackedTouch {
    int id = 0;
    Vec2 start;
    Vec2 cell_centre;  // Of the pressed cell, from the dial's centre.
    double dial_angle = 0;
    bool is_drag = false;
  };

  void UpdatePos();
  void OnCellTouch(MainuiSkillItem& cell, XuiTouchEventType type, const Touch& touch);
  void OnCommonTouch(XuiTouchEventType type, const Touch& touch);
  // -1 disarms the area skill, 0 nothing more, 1 and 2 the skill's auto-battle use is now on or off.
  int UseSkill(int skill_id);
  int ChangeSkillGuaJiState(int skill_id);
  void SelectObj(bool players);
  void FlushByItemId(int item_id);

  SkillDialHost& host_;
  std::vector<std::unique_ptr<MainuiSkillItem>> cells_;
  std::unique_ptr<MainuiSkillCommonItem> common_item_;
  NodePtr dial_layer_;
  NodePtr auto_fight_layer_;
  std::shared_ptr<Widget> auto_fight_btn_;
  std::shared_ptr<AnimateSprite> auto_fight_effect_;
  double dial_angle_ = SkillDialGeometry::MAX_ANGLE;
  std::optional<TrackedTouch> touch_;
  std::map<bool, std::set<int64_t>> picked_;  // By swipe kind (players or monsters): picked in this cycle.
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
