#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/role/view/RoleAttrItem.h"
#include "client/game/role/view/RoleAttrRows.h"
#include "client/game/role/view/RolePage.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class RoleInfoView;
class XuiBaseView;

// One row of the attribute page: the attribute's name, which keys the row, and what the row draws.
struct OlderAttrKey {
  std::string_view name;
  RoleAttrRow row;
};
// The attribute page's rows, in their order.
const std::vector<OlderAttrKey>& OlderAttrKeys();

// The attribute page of the older role window: a list of the role's attributes by name and the red-name rule.
// No tab leads to it; a window that gives it its layout builds, refreshes and releases it like any page.
class OlderAttrPage : public RolePage {
 public:
  static constexpr double ROW_GAP = 5;

  explicit OlderAttrPage(XuiBaseView& view);
  ~OlderAttrPage() override;

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;

  // The whole list again, with the page's title.
  void FluchRoleAttrViewAll();
  // One attribute changed: its row redraws; a change of "hp" redraws the "max_hp" row.
  void FlushRoleAttrView(std::string_view name, double value);
  // A buff changed: everything may have.
  void FlushBuffAttr();
  static void OpenRedNameRule();

  const ListOf<RoleAttrItem>* GetList() const { return roleattr_list_ ? &*roleattr_list_ : nullptr; }
  const std::vector<std::string>& GetKeys() const { return attr_t_; }
  // How often a row was given its data since the build, by its name.
  int RowDraws(std::string_view name) const;

 private:
  void DrawRow(size_t index);

  XuiBaseView& view_;
  std::unique_ptr<RoleInfoView> role_info_widget_;
  std::optional<ListOf<RoleAttrItem>> roleattr_list_;
  std::vector<std::string> attr_t_;
  std::map<std::string, int, std::less<>> row_draws_;
};

}  // namespace ostrel
