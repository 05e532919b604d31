/*
 * Builds the intro page and redraws only the parts that a change touches. Build makes the role
 * panel, the two attribute lists and the capability number, fills each as soon as it exists, then
 * wires the buttons and greys the bonus icons. Flush compares the changed attribute slots with the
 * rows of each list and calls the matching draw methods. These use the lists and the number
 * without a check, so they belong between Build and Release.
 */
#include "client/game/roleold/OlderIntroPage.h"

#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/MainRolePanel.h"
#include "client/game/role/view/RoleViewKeys.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/displays/RoleInfoView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"

namespace ostrel {
namespace {

// The bonus icons and the tip each opens.
struct AdditionIcon {
  std::string_view node;
  RuleTipType tip;
};
constexpr AdditionIcon ADDITION_ICONS[] = {{"img_qianghua", RuleTipType::QiangHua},
                                           {"img_gem", RuleTipType::Gem},
                                           {"img_equip", RuleTipType::EquipSuit}};

constexpr std::string_view PAGE = "layout_role_intro";

// Reads 0 when there is no role data, so the capability number can still be drawn.
double Attr(int slot) {
  return RoleData::Instance != nullptr ? RoleData::Instance->GetAttr(slot) : 0;
}

}  // namespace

const std::vector<RoleAttrRow>& OlderMainAttrRows() {
  return AttrPairRows();
}

const std::vector<RoleAttrRow>& OlderSecondaryAttrRows() {
  using namespace OBJ_ATTR;
  static const std::vector<RoleAttrRow> rows = {
      RoleAttrRow::Single(CREATURE_HIT_RATE),
      RoleAttrRow::Single(CREATURE_DOGE_RATE),
      RoleAttrRow::Single(ACTOR_PK_VALUE),
      RoleAttrRow::Single(ACTOR_CRITRATE),
      RoleAttrRow::Single(ACTOR_RESISTANCECRIT),
      RoleAttrRow::Single(ACTOR_DIERRFRESHCD),
      RoleAttrRow::Single(ACTOR_RESISTANCECRITRATE),
      RoleAttrRow::Single(ACTOR_BOSSCRITRATE),
      RoleAttrRow::Single(ACTOR_BATTACKBOSSCRITVALUE),
  };
  return rows;
}

OlderIntroPage::OlderIntroPage(XuiBaseView& view) : view_(view) {}

OlderIntroPage::~OlderIntroPage() = default;

void OlderIntroPage::Build() {
  // Reset before anything is drawn, so the draws made by Build itself count as the first ones.
  main_draws_ = fu_draws_ = cap_draws_ = addition_updates_ = 0;
  if (!role_info_widget_) role_info_widget_ = MakeMainRolePanel(view_.ui, "ph_role_info_widget", PAGE);
  CreateList(zhu_attr_list_, "ph_role_zhuattr_list");
  DrawMainList();
  CreateList(fu_attr_list_, "ph_role_fuattr_list");
  DrawSecondaryList();
  CreateCapability();
  view_.ui.OnClick("btn_be_strong", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Help);
  });
  for (const AdditionIcon& icon : ADDITION_ICONS) {
    // The tip is copied into the handler, which runs long after this loop has ended.
    view_.ui.OnClick(icon.node, [tip = icon.tip] { OpenRuleTips(tip); });
  }
  view_.ui.Layout("layout_addition").setLocalZOrder(ADDITION_ZORDER);
  UpdateAdditionTip();
}

void OlderIntroPage::CreateList(std::optional<ListOf<RoleAttrItem>>& list, std::string_view placeholder) {
  list.emplace();
  list->CreateView(view_.ui.Ph(placeholder), {.ui_config = view_.ui.Ph("ph_role_attr_item")});
  if (const auto& node = list->GetView()) view_.ui.Layout(PAGE).addChild(node);
  list->SetItemsInterval(ROW_GAP);
  list->SetJumpDirection(ListView::Top);
}

void OlderIntroPage::CreateCapability() {
  // The digits stand on the image's lower edge, to its right.
  const XImage& image = view_.ui.Image("img_role_cap");
  const Size size = image.getContentSize();
  // The image's position is taken as its centre. With the centre at (200, 300) and a size of 100
  // by 40, the digits are centred at x = 200 + 50 + 70 = 320 and y = 300 - 20 = 280.
  const Vec2 at{image.getPosition().x + size.width / 2 + CAP_GAP, image.getPosition().y - size.height / 2};
  role_cap_ = MakeCentredNumberBar(view_.ui.Layout(PAGE), at, ResPath::GetMainui("num_"));
  role_cap_->SetSpace(CAP_SPACE);
  DrawCapability();
}

void OlderIntroPage::DrawMainList() {
  ++main_draws_;
  zhu_attr_list_->SetDataList(OlderMainAttrRows());
}

void OlderIntroPage::DrawSecondaryList() {
  ++fu_draws_;
  fu_attr_list_->SetDataList(OlderSecondaryAttrRows());
}

void OlderIntroPage::DrawCapability() {
  ++cap_draws_;
  role_cap_->SetNumber(Attr(OBJ_ATTR::ACTOR_BATTLE_POWER));
}

void OlderIntroPage::UpdateAdditionTip() {
  ++addition_updates_;
  // An icon has its colour from tier 1 on. The tiers are read afresh on each call, so nothing has
  // to remember which icons were grey.
  for (const AdditionIcon& icon : ADDITION_ICONS) view_.ui.Get(icon.node).setGrey(RuleTipTier(icon.tip) == 0);
}

void OlderIntroPage::Flush(const FlushParams& keys) {
  if (keys.Has(FLUSH_ATTR)) {
    // The flags gather all changed slots first, so a list is drawn at most once per flush: a hit
    // rate and a crit rate that change together both set secondary, and the secondary list is
    // drawn once.
    bool main = false;
    bool secondary = false;
    bool capability = false;
    if (const auto* changed = keys[FLUSH_ATTR].Find(ROLE_ATTR_CHANGES)) {
      for (const auto& [slot, value] : *changed) {
        main = main || AnyRowShows(OlderMainAttrRows(), slot);
        secondary = secondary || AnyRowShows(OlderSecondaryAttrRows(), slot);
        capability = capability || slot == OBJ_ATTR::ACTOR_BATTLE_POWER;
      }
    }
    if (main) DrawMainList();
    if (secondary) DrawSecondaryList();
    if (capability) DrawCapability();
    // Runs even when no listed slot changed, because the icons depend on tiers that are not looked
    // up by attribute slot.
    UpdateAdditionTip();
  } else if (keys.Has(FLUSH_ALL)) {
    // A full flush without attribute changes updates the icons alone; the lists and the number
    // keep what they show.
    UpdateAdditionTip();
  }
}

void OlderIntroPage::Release() {
  role_info_widget_.reset();
  role_cap_.reset();
  zhu_attr_list_.reset();
  fu_attr_list_.reset();
}

}  // namespace ostrel
