#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/game/role/view/RoleAttrItem.h"
#include "client/game/role/view/RoleAttrRows.h"
#include "client/game/role/view/RolePage.h"
#include "client/game/roleold/OlderRuleTips.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class NumberBar;
class RoleInfoView;
class XuiBaseView;

// The older intro page's main rows (eight pairs) and secondary rows (nine single attributes), in their order.
const std::vector<RoleAttrRow>& OlderMainAttrRows();
const std::vector<RoleAttrRow>& OlderSecondaryAttrRows();

// The intro page of the older role window: the worn equipment around the role, the main and secondary
// attributes, the capability beside its image, three whole-body bonus icons (grey while their tier is 0) that
// open their rule tips, and a button to the help window.
class OlderIntroPage : public RolePage {
 public:
  static constexpr double ROW_GAP = 2;
  static constexpr double CAP_SPACE = -2;  // The digits overlap by 2 points.
  static constexpr double CAP_GAP = 70;    // From the capability image's right edge to the digits' centre.
  static constexpr int ADDITION_ZORDER = 100;

  explicit OlderIntroPage(XuiBaseView& view);
  ~OlderIntroPage() override;

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;

  const ListOf<RoleAttrItem>* GetMainList() const { return zhu_attr_list_ ? &*zhu_attr_list_ : nullptr; }
  const ListOf<RoleAttrItem>* GetSecondaryList() const { return fu_attr_list_ ? &*fu_attr_list_ : nullptr; }
  const NumberBar* GetCapability() const { return role_cap_.get(); }
  const RoleInfoView* GetRoleInfo() const { return role_info_widget_.get(); }
  // How often each list and the number were given their data since the build.
  int MainListDraws() const { return main_draws_; }
  int SecondaryListDraws() const { return fu_draws_; }
  int CapabilityDraws() const { return cap_draws_; }
  int AdditionUpdates() const { return addition_updates_; }

 private:
  void CreateList(std::optional<ListOf<RoleAttrItem>>& list, std::string_view placeholder);
  void CreateCapability();
  void DrawMainList();
  void DrawSecondaryList();
  void DrawCapability();
  void UpdateAdditionTip();

  XuiBaseView& view_;
  std::unique_ptr<RoleInfoView> role_info_widget_;
  std::optional<ListOf<RoleAttrItem>> zhu_attr_list_;
  std::optional<ListOf<RoleAttrItem>> fu_attr_list_;
  std::unique_ptr<NumberBar> role_cap_;
  int main_draws_ = 0;
  int fu_draws_ = 0;
  int cap_draws_ = 0;
  int addition_updates_ = 0;
};

}  // namespace ostrel
