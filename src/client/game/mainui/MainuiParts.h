#pragma once

// The part contract of the main screen. The window builds six parts in a fixed order (icon bar, head bar,
// skill dial, small parts, chat strip, task tracker), each constructed with the window and then given the
// root group once; it calls nothing on a part but what these interfaces list. A feature that fills a part
// derives from its interface and replaces the part's maker in MainuiPartMakers::Default; until then a shell
// part keeps the place: one empty group where the part will stand, and neutral answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/gameui/AnyValue.h"
#include "client/gameui/TabControl.h"

namespace ostrel {

class MainUiIcon;
class MainuiMultiLayout;
class MainuiTipRow;
class MainuiView;
class Node;

class MainuiPart {
 public:
  virtual ~MainuiPart() = default;

  // Builds every node of the part, once, right after construction.
  virtual void Init(MainuiMultiLayout& /*root*/) {}
  // The group that moves on the layout switch; none for a part that stays.
  virtual MainuiMultiLayout* GetNeedAnimUiLayout() const { return nullptr; }
  // The node of that name for the tutorial and for flying animations, or none.
  virtual GuideTarget OnGetUiNode(std::string_view /*node_name*/) { return {}; }
};

class MainuiIconbarPart : public MainuiPart {
 public:
  virtual void IconbarRemindGroupChange(std::string_view /*group*/, int /*sum*/) {}
  virtual void UpdateIconPos() {}
  virtual void OnPassiveChangeState(bool /*is_show*/) {}
  virtual void SetFubenShieldVisible(bool /*visible*/) {}
  virtual void hideFreePanel(bool /*visible*/) {}
  // Keeps the function preview panel out of sight while a scene's own panel stands in its place; lifted, the
  // panel shows again if its preview still calls for it.
  virtual void SetFreePanelShield(bool /*shielded*/) {}
  virtual void SetExpFbIconVis(bool /*visible*/) {}
  // The icon of a function-icon table row by its resource name, or none.
  virtual MainUiIcon* GetFunIconByName(std::string_view /*res_name*/) const { return nullptr; }
};

class MainuiHeadbarPart : public MainuiPart {
 public:
  virtual void SetMainRoleName(std::string_view /*name*/) {}
  virtual void SetMainRoleCapability(double /*power*/) {}
  virtual void SetMainRoleLevel(int /*level*/) {}
  virtual void SetMainRoleHp(double /*hp*/, double /*max_hp*/) {}
  virtual void SetMainRoleMp(double /*mp*/, double /*max_mp*/) {}
  virtual void UpdateMainRoleAvatar() {}
  virtual void HeadbarRemindGroupChange(std::string_view /*group*/, int /*sum*/) {}
  virtual void SetAttackMode(int /*mode*/) {}
  // Starts the revive-ring countdown, or stops it at 0.
  virtual void UpdateReliveRingCDLabel(int /*cd_time*/) {}
  virtual Node* GetMainRoleBtn() const { return nullptr; }
  // A tap on the own head.
  virtual void SetHeadTapCallback(std::function<void()> /*callback*/) {}
};

class MainuiSkillbarPart : public MainuiPart {
 public:
  virtual void ActAutoFightRemindEffect() {}
  virtual void CancelAutoFightRemindEffect() {}
  // The cells and the attack button; the auto-battle button stays.
  virtual void SetVisible(bool /*visible*/) {}
  // Acts as a tap on the auto-battle button.
  virtual void OnClickAutoFight() {}
};

class MainuiSmallPartsPart : public MainuiPart {
 public:
  virtual void SetExpProgValue(uint64_t /*cur*/, uint64_t /*max*/) {}
  virtual void FlushSceneAreaInfo() {}
  virtual void SetShieldingDescIconVisble(bool /*visible*/) {}
};

class MainuiChatPart : public MainuiPart {
 public:
  virtual void SetMainuiControlBtnRemaind(std::string_view /*group*/, int /*sum*/) {}
  virtual void OpenHorn(const AnyValue& /*chat_message*/) {}
  virtual void UpdateWorldChatContent(const AnyValue& /*chat_message*/) {}
  // The row of notification icons; none before Init.
  virtual MainuiTipRow* GetTipRow() const { return nullptr; }
};

class MainuiTaskPart : public MainuiPart {
 public:
  enum class GuideSlot { Left, Right, Bottom };

  // A slot shows its guide record, or its default without one.
  virtual void RefreshOtherView(GuideSlot /*slot*/, const AnyValue& /*record*/) {}
  // A table from slot key to guide record.
  virtual void SetOtherData(const AnyValue& /*table*/) {}
  virtual void ClearOtherData() {}
  virtual void SetFubenShieldVisible(bool /*visible*/) {}
  // Sorts the quests again and shows them; `reason` "finish" with the quest's id also plays its finish.
  virtual void OnTaskChange(std::string_view /*reason*/ = {}, int /*task_id*/ = 0) {}
  virtual std::string GetTaskGuideName(int /*slot_key*/) const { return {}; }
  virtual Node* GetItemByTaskId(int /*task_id*/) const { return nullptr; }
};

// How each part is made. The window calls the makers in the order of the fields.
struct MainuiPartMakers {
  template <class Part>
  using Maker = std::function<std::unique_ptr<Part>(MainuiView& view)>;

  Maker<MainuiIconbarPart> iconbar;
  Maker<MainuiHeadbarPart> headbar;
  Maker<MainuiSkillbarPart> skillbar;
  Maker<MainuiSmallPartsPart> smallparts;
  Maker<MainuiChatPart> chat;
  Maker<MainuiTaskPart> task;

  // The parts that the client has.
  static MainuiPartMakers Default();
};

}  // namespace ostrel
