/*
 * Shows the teleport places in two lists and sends the server the one that is clicked.
 * `LoadCallBack` loads the table and `CreateList` turns each group into rows, which
 * `TeleportBtnRender` draws as one or two buttons. A button sends only its group and position,
 * counted from 1, so these must keep matching the table's order. The role's level and circle
 * decide the look of a button, not whether it sends.
 */
#include "client/game/teleport/TeleportView.h"

#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/teleport/TeleportCtrl.h"
#include "client/gameui/XUI.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double TITLE_FONT_SIZE = 16;
constexpr double ROW_GAP = 7;
constexpr int LIST_ZORDER = 50;

bool MeetsRequirement(const TeleportDest& place) {
  const RolePort& role = RolePort::Get();
  const double level = role.GetAttr(OBJ_ATTR::CREATURE_LEVEL);
  const double circle = role.GetAttr(OBJ_ATTR::ACTOR_CIRCLE);
  // A level of zero or less counts as 1, so a place that asks for level 1 shows as met even then.
  return place.level <= (level > 0 ? level : 1) && place.circle <= circle;
}

}  // namespace

// A row.

std::shared_ptr<XButton> TeleportBtnRender::MakeButton(double x, int click_index) {
  auto button = XUI::CreateButton(x, BUTTON_Y, 0, 0, false, ResPath::GetTeleport("005"));
  button->setTitleFontSize(TITLE_FONT_SIZE);
  XUI::setCommonTextNode(*button->getTitleLabel(), true, true);
  // The row is read at the click, not captured here, so the button asks for whatever row the
  // render holds at that moment.
  XUI::AddClickEventListener(*button, [this, click_index] {
    const TeleportRow* row = Data();
    if (row == nullptr) return;
    // In the row that starts at 3, the first button asks for place 3 and the second for place 4.
    const int position = click_index == TeleportView::First ? row->first_index : row->first_index + 1;
    TeleportCtrl::OnCSUserTeleportReq(row->teleport_type > 0 ? row->teleport_type : 1, position);
  });
  GetView()->addChild(button);
  return button;
}

void TeleportBtnRender::CreateChild() {
  BaseRender::CreateChild();
  first_ = MakeButton(FIRST_X, TeleportView::First);
  second_ = MakeButton(SECOND_X, TeleportView::Second);
}

// A hidden button counts as absent, and so does one that `CreateChild` has not made yet.
XButton* TeleportBtnRender::GetButton(int click_index) const {
  XButton* button = click_index == TeleportView::First ? first_.get() : second_.get();
  return button != nullptr && button->isVisible() ? button : nullptr;
}

// Visibility is set for both buttons each time, and picture, title and colour for each place
// shown, so nothing of an earlier row stays when the render gets another one.
void TeleportBtnRender::OnFlush() {
  const TeleportRow* row = Data();
  const auto show = [](XButton& button, const TeleportDest* place) {
    button.setVisible(place != nullptr);
    if (place == nullptr) return;
    const bool meets = MeetsRequirement(*place);
    button.loadTextureNormal(ResPath::GetTeleport(meets ? "005" : "004"));
    button.setTitleText(place->title);
    button.setTitleColor(meets ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
  };
  show(*first_, row != nullptr ? &row->first : nullptr);
  // The second place is passed as a pointer into the row's optional, with null standing for an
  // absent place.
  show(*second_, row != nullptr && row->second ? &*row->second : nullptr);
}

// The window.

TeleportView::TeleportView() : XuiBaseView(ViewName::TeleportView) {
  texture_path_list = {"res/xui/teleport.png", "res/xui/common.png"};
  config_tab = {{"teleport_ui_cfg", "layout_teleport", {0}}};
  is_any_click_close = true;
}

ListOf<TeleportBtnRender>* TeleportView::GetList(int teleport_type) {
  auto& list = teleport_type == static_cast<int>(TeleportType::CityTeleportType) ? city_list_ : country_list_;
  return list ? &*list : nullptr;
}

// The table lives only during this call. That is enough, because `ChangeConfigTable` copies the
// places into the rows.
void TeleportView::LoadCallBack(int, int) {
  const TeleportTable table = TeleportTable::Load();
  CreateList(city_list_, table, static_cast<int>(TeleportType::CityTeleportType), "ph_city_list");
  CreateList(country_list_, table, static_cast<int>(TeleportType::CountryTeleportType), "ph_country_list");
}

// With both lists emptied, `GetList` returns null until `LoadCallBack` makes them again.
void TeleportView::ReleaseCallBack() {
  city_list_.reset();
  country_list_.reset();
}

void TeleportView::CreateList(std::optional<ListOf<TeleportBtnRender>>& list, const TeleportTable& table,
                              int teleport_type, std::string_view place) {
  const std::vector<TeleportDest>* group = table.GetGroup(teleport_type);
  // Returning before `emplace` leaves the optional empty, which `GetList` reports as null.
  if (group == nullptr || !ui.FindPh(place)) return;
  list.emplace();
  list->CreateView(ui.Ph(place), {.ui_config = ui.Ph("ph_alone_list")});
  list->SetItemsInterval(ROW_GAP);
  list->SetJumpDirection(ListView::Top);
  list->GetView()->setAnchorPoint({0, 0});
  ui.Layout("layout_teleport").addChild(list->GetView(), LIST_ZORDER);
  list->SetDataList(ChangeConfigTable(group, teleport_type));
}

}  // namespace ostrel
