/*
 * Lays out one box for each shown money type and fills it with an icon and an amount.
 * SetCommonBarInfo only stores settings, so UpdateView must follow to build and place the boxes.
 * UpdateData refills boxes that exist, and the role's attribute changes trigger it too. Boxes are
 * kept by money type in `node_tree_`.
 */
#include "client/gameui/widgets/CommonBar.h"

#include "client/config/TextFormat.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr double BOX_WIDTH = 210;
constexpr double BOX_GAP = 20;
constexpr const char* GOLD = "gold";

struct Balance {
  const char* money_type;
  int slot;
};
constexpr Balance ROLE_BALANCES[] = {
    {GOLD, OBJ_ATTR::ACTOR_GOLD},
    {"bind_gold", OBJ_ATTR::ACTOR_BIND_GOLD},
    {"coin", OBJ_ATTR::ACTOR_COIN},
    {"bind_coin", OBJ_ATTR::ACTOR_BIND_COIN},
};

}  // namespace

CommonBar::CommonBar() : info_cfg_{{GOLD, "glod"}} {
  for (const Balance& balance : ROLE_BALANCES) show_type_list_.emplace_back(balance.money_type);
  change_callback_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange&) { UpdateData(); });
}

void CommonBar::SetCommonBarInfo(std::optional<std::vector<std::string>> type_list, const IconNames& icons,
                                 DataCallback get_data_callback) {
  if (type_list) show_type_list_ = std::move(*type_list);
  // Icons are merged into the ones already known, while the data function is replaced even when
  // none is passed, which clears it.
  for (const auto& [money_type, icon] : icons) info_cfg_[money_type] = icon;
  get_data_callback_ = std::move(get_data_callback);
}

void CommonBar::UpdateView() {
  // Half the row's width to the left, without a gap after the last box. Four boxes take 4 * 230 -
  // 20 = 900, so they start at -450, -220, 10 and 240, and the last ends at 450.
  double x = -(static_cast<double>(show_type_list_.size()) * (BOX_WIDTH + BOX_GAP) - BOX_GAP) / 2;
  for (const std::string& money_type : show_type_list_) {
    XLayout& box = GetOrBuildBox(money_type).Layout("layout_money_bar");
    box.setAnchorPoint(0, 1);
    box.setPosition(x, 0);
    x += BOX_WIDTH + BOX_GAP;
  }
  UpdateData();
}

void CommonBar::UpdateData() {
  for (const std::string& money_type : show_type_list_) {
    const auto box = node_tree_.find(money_type);
    // A role change can come before UpdateView has built the box of a shown type.
    if (box == node_tree_.end()) continue;
    const auto icon = info_cfg_.find(money_type);
    box->second.Image("img_icon")
        .loadTexture(ResPath::GetCommon(icon != info_cfg_.end() ? icon->second : money_type));
    box->second.Text("label_num").setString(NumberToText(GetAmount(money_type)));
  }
}

UiNodes& CommonBar::GetOrBuildBox(const std::string& money_type) {
  // A box is built on the first request for its type. References into a std::map stay valid when
  // other types are added.
  const auto [entry, is_new] = node_tree_.try_emplace(money_type);
  UiNodes& box = entry->second;
  if (!is_new) return box;
  XUI::GeneratorUI(LoadLayout("money_bar_ui_cfg", "layout_money_bar"), view_.get(), 0, box);
  box.Button("btn_add").setVisible(money_type == GOLD);
  box.OnClick("btn_add", [] { ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_Charge); });
  return box;
}

// The role's own balances come first, so the owner's function is not asked about those four types.
// For another type, no function or no answer counts as 0.
double CommonBar::GetAmount(const std::string& money_type) const {
  for (const Balance& balance : ROLE_BALANCES) {
    if (money_type == balance.money_type) return RolePort::Get().GetAttr(balance.slot);
  }
  return get_data_callback_ ? get_data_callback_(money_type).value_or(0) : 0;
}

}  // namespace ostrel
