#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/mainui/MainuiFlush.h"
#include "client/game/mainui/MainuiLayoutSwitch.h"
#include "client/game/mainui/MainuiLayoutTable.h"
#include "client/game/mainui/MainuiParts.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class GatherBar;
class MainuiMultiLayout;
struct RoleAttrChange;

// The main screen: the window that stays on, below every other, while the role is in the world. Touches that
// hit none of its controls reach the world. It builds its six parts into one root of three layers, routes
// refreshes, remind-group sums and the main role's attribute changes to them, and switches between the normal
// and the function layout.
class MainuiView : public XuiBaseView {
 public:
  static constexpr int Z_ORDER = -2;

  explicit MainuiView(MainuiPartMakers makers = MainuiPartMakers::Default());
  ~MainuiView() override;

  // The parts; none before the layout is built.
  MainuiIconbarPart* GetIconbar() const { return iconbar_.get(); }
  MainuiHeadbarPart* GetHeadbar() const { return headbar_.get(); }
  MainuiSkillbarPart* GetSkillbar() const { return skillbar_.get(); }
  MainuiSmallPartsPart* GetSmallparts() const { return smallparts_.get(); }
  MainuiChatPart* GetChat() const { return chat_.get(); }
  MainuiTaskPart* GetTask() const { return task_.get(); }
  // In creation order.
  const std::vector<MainuiPart*>& GetPartList() const { return part_list_; }
  MainuiMultiLayout* GetRootLayout() const { return mt_layout_root_.get(); }
  Node* GetHeadbarBtn() const;

  // The layout switch.
  void OnClickChangeMainuiView();
  void ShowMainuiNormalView();
  // At the moment of the switch, and once its movement is over.
  CurViewType GetLayoutCurType() const { return cur_view_type_; }
  CurViewType GetLayoutCurTypeMove() const { return is_move_type_; }
  const MainuiLayoutSwitch& GetLayoutSwitch() const { return layout_switch_; }

  void SetFubenShieldVisible(bool visible);
  void setFreePanelHide(bool visible);
  void SetFreePanelShield(bool shielded);

  GuideTarget OnGetUiNode(std::string_view node_name) override;
  GuideTarget OnGetUiListNode(std::string_view node_name, const AnyValue& param) override;

  // One refresh request, as the window's refresh pass hands it on.
  void Apply(const MainuiFlush::Request& request);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void BuildParts();
  void DeleteParts();
  void SwitchTo(CurViewType type);
  void RouteAttr(const RoleAttrChange& change);
  void RouteSlot(int slot, double value);
  void RemindGroupChange(std::string_view group, int sum);

  MainuiPartMakers makers_;
  MainuiLayoutTable table_;
  std::shared_ptr<MainuiMultiLayout> mt_layout_root_;
  std::unique_ptr<MainuiIconbarPart> iconbar_;
  std::unique_ptr<MainuiHeadbarPart> headbar_;
  std::unique_ptr<MainuiSkillbarPart> skillbar_;
  std::unique_ptr<MainuiSmallPartsPart> smallparts_;
  std::unique_ptr<MainuiChatPart> chat_;
  std::unique_ptr<MainuiTaskPart> task_;
  std::vector<MainuiPart*> part_list_;
  MainuiLayoutSwitch layout_switch_;
  CurViewType cur_view_type_ = CurViewType::NORMAL_VIEW;
  CurViewType is_move_type_ = CurViewType::NORMAL_VIEW;
  std::unique_ptr<GatherBar> gather_bar_;
  Subscription move_timer_;
  Subscription attr_observer_;
  Subscription remind_binding_;
};

}  // namespace ostrel
