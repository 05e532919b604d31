/*
 * Fills the attribute page: a role panel, a list of attribute rows and the button for the red-name
 * rule. One static key table fixes the rows and their order, and the constructor copies its names,
 * so index i means the same row in the table, in attr_t_ and, shifted by one, in the list. Build
 * creates the widgets and then draws the whole list. Later changes come in through Flush or the
 * calls for one attribute or a buff, which draw nothing while there is no list.
 */
#include "client/game/roleold/OlderAttrPage.h"

#include "client/config/Language.h"
#include "client/game/role/view/MainRolePanel.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/displays/RoleInfoView.h"
#include "client/gameui/popups/DescTip.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE = "layout_attribute";
constexpr std::string_view HP = "hp";
constexpr std::string_view MAX_HP = "max_hp";

}  // namespace

const std::vector<OlderAttrKey>& OlderAttrKeys() {
  using namespace OBJ_ATTR;
  // Built on the first call and shared from then on. The names view string literals, so they stay
  // valid for the whole run. An entry added or moved here moves the rows with it, since DrawRow
  // works by position.
  static const std::vector<OlderAttrKey> keys = {
      {MAX_HP, RoleAttrRow::Pair(CREATURE_HP, CREATURE_MAX_HP)},
      {"max_mp", RoleAttrRow::Pair(CREATURE_MP, CREATURE_MAX_MP)},
      {"max_inner", RoleAttrRow::Pair(ACTOR_INNER_VALUE, ACTOR_MAX_INNER)},
      {"physical_attack", RoleAttrRow::Pair(CREATURE_PHYSICAL_ATTACK_MIN, CREATURE_PHYSICAL_ATTACK_MAX)},
      {"magic_attack", RoleAttrRow::Pair(CREATURE_MAGIC_ATTACK_MIN, CREATURE_MAGIC_ATTACK_MAX)},
      {"wizard_attack", RoleAttrRow::Pair(CREATURE_WIZARD_ATTACK_MIN, CREATURE_WIZARD_ATTACK_MAX)},
      {"physical_defence", RoleAttrRow::Pair(CREATURE_PHYSICAL_DEFENCE_MIN, CREATURE_PHYSICAL_DEFENCE_MAX)},
      {"magic_defence", RoleAttrRow::Pair(CREATURE_MAGIC_DEFENCE_MIN, CREATURE_MAGIC_DEFENCE_MAX)},
      {"hit_rate", RoleAttrRow::Single(CREATURE_HIT_RATE)},
      {"doge_rate", RoleAttrRow::Single(CREATURE_DOGE_RATE)},
      {"pk_value", RoleAttrRow::Single(ACTOR_PK_VALUE)},
      {"crit_rate", RoleAttrRow::Single(ACTOR_CRITRATE)},
      {"resistance_crit", RoleAttrRow::Single(ACTOR_RESISTANCECRIT)},
  };
  return keys;
}

OlderAttrPage::OlderAttrPage(XuiBaseView& view) : view_(view) {
  for (const OlderAttrKey& key : OlderAttrKeys()) attr_t_.emplace_back(key.name);
}

OlderAttrPage::~OlderAttrPage() = default;

void OlderAttrPage::Build() {
  // Cleared before the full draw below, which counts each row once, so RowDraws gives 1 for every
  // listed name right after Build.
  row_draws_.clear();
  // Made only when missing: a second Build without a Release keeps the panel but replaces the
  // list.
  if (!role_info_widget_) role_info_widget_ = MakeMainRolePanel(view_.ui, "ph_role_info_widget", PAGE);
  roleattr_list_.emplace();
  roleattr_list_->CreateView(view_.ui.Ph("ph_roleattr_list"),
                             {.ui_config = view_.ui.Ph("ph_role_attr_item")});
  if (const auto& node = roleattr_list_->GetView()) view_.ui.Layout(PAGE).addChild(node);
  roleattr_list_->SetItemsInterval(ROW_GAP);
  FluchRoleAttrViewAll();
  roleattr_list_->SetJumpDirection(ListView::Top);
  view_.ui.OnClick("btn_redname_rule", [] { OpenRedNameRule(); });
}

void OlderAttrPage::Flush(const FlushParams& keys) {
  if (keys.Covers(FLUSH_ALL)) FluchRoleAttrViewAll();
}

void OlderAttrPage::FluchRoleAttrViewAll() {
  if (!roleattr_list_) return;
  view_.ui.Text("lbl_title").setString(Language::Text("Role", "RoleAttrTitleName", "attr_title"));
  std::vector<RoleAttrRow> rows;
  for (const OlderAttrKey& key : OlderAttrKeys()) {
    rows.push_back(key.row);
    ++row_draws_[std::string(key.name)];
  }
  roleattr_list_->SetDataList(rows);
}

void OlderAttrPage::FlushRoleAttrView(std::string_view name, double /*value*/) {
  if (!roleattr_list_) return;
  // The hit points are drawn on the row of their maximum.
  const std::string_view key = name == HP ? MAX_HP : name;
  // A change of "hp" is looked up as "max_hp", which is index 0, so DrawRow(0) redraws list
  // position 1. A name without a row matches nothing and draws nothing.
  for (size_t i = 0; i < attr_t_.size(); ++i) {
    if (attr_t_[i] == key) DrawRow(i);
  }
}

void OlderAttrPage::FlushBuffAttr() {
  if (roleattr_list_) FluchRoleAttrViewAll();
}

void OlderAttrPage::DrawRow(size_t index) {
  // List positions count from 1.
  if (RoleAttrItem* item = roleattr_list_->GetItemAt(static_cast<int>(index) + 1)) {
    // A row holds attribute slots, not values, so the same row is handed over again and the value
    // passed to FlushRoleAttrView is not needed.
    item->SetData(OlderAttrKeys()[index].row);
    ++row_draws_[attr_t_[index]];
  }
}

int OlderAttrPage::RowDraws(std::string_view name) const {
  const auto found = row_draws_.find(name);
  return found == row_draws_.end() ? 0 : found->second;
}

void OlderAttrPage::OpenRedNameRule() {
  if (DescTip::Instance == nullptr) return;
  DescTip::Instance->SetContent(Language::Text("Role", "RedNameDetail"),
                                Language::Text("Role", "RedNameDetailTitle"));
}

void OlderAttrPage::Release() {
  roleattr_list_.reset();
  role_info_widget_.reset();
}

}  // namespace ostrel
