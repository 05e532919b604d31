/*
 * Draws the cells of the change-server lists: a server with its icons and name, and a tab for a
 * page of servers. The constructors build empty widgets once, OnFlush writes the current record
 * into them, and OnSelectChange switches the selected look, so a new record needs no new widgets.
 * Children are placed from the size of the cell, which is why both constructors set it first.
 */
#include "client/game/login/views/LoginServerItems.h"

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"

namespace ostrel {
namespace {

constexpr Size CELL_SIZE{145, 38};
constexpr double NAME_WIDTH = 135;
constexpr double NAME_FONT_SIZE = 18;
constexpr double STATUS_ICON_X = -90;  // From the cell's centre.
constexpr double TYPE_ICON_X = 88;

constexpr double TAB_HEIGHT = 55;
constexpr double TAB_FONT_SIZE = 22;

// A missing picture leaves a blank, never a null.
std::shared_ptr<XImage> AddImage(Node& parent, double from_center, const std::string& path = {}) {
  auto image = XImage::create();
  image->loadTexture(path);
  // In a cell 145 wide the centre is 72.5, so the status icon lands at -17.5 and the type icon at
  // 160.5, both beyond the cell's edges.
  image->setPosition(parent.getContentSize().center() + Vec2{from_center, 0});
  parent.addChild(image);
  return image;
}

// A text in the middle of the parent.
std::shared_ptr<XText> AddLabel(Node& parent, double width, double font_size, TextHAlignment alignment) {
  const Size size = parent.getContentSize();
  auto label = XUI::CreateText(size.width / 2, size.height / 2, width, size.height, "",
                               {.h_alignment = alignment,
                                .font_size = font_size,
                                .color = COLOR3B::COLOR_FFF7D8,
                                .v_alignment = TextVAlignment::CENTER,
                                .is_outline = true,
                                .is_shadow = true});
  parent.addChild(label);
  return label;
}

}  // namespace

LoginServerItem::LoginServerItem() {
  SetContentSize(CELL_SIZE.width, CELL_SIZE.height);
  Node& view = *GetView();
  // The plate is wider than the cell, to hold the icons, and all of it takes taps.
  XUI::AddClickEventListener(*AddImage(view, 0, ResPath::GetLogin("011")),
                             ui.GetLifetime().Guard([this] { OnClick(); }));
  // CreateSelectEffect is overridden to do nothing, so this picture is what marks the chosen
  // server. It starts hidden until OnSelectChange shows it.
  toggle_ = AddImage(view, 0, ResPath::GetLogin("054"));
  toggle_->setVisible(false);
  status_icon_ = AddImage(view, STATUS_ICON_X);
  type_icon_ = AddImage(view, TYPE_ICON_X);
  name_ = AddLabel(view, NAME_WIDTH, NAME_FONT_SIZE, TextHAlignment::LEFT);
}

void LoginServerItem::OnFlush() {
  const ServerCell* cell = Data();
  // Without a record the icons and the name keep what they showed last.
  if (cell == nullptr) return;
  const ServerStatus status = cell->server.GetStatus();
  type_icon_->loadTexture(ResPath::GetLogin(GetServerTypeIcon(status)));
  status_icon_->loadTexture(ResPath::GetLogin(GetServerStatusIcon(status)));
  name_->setString(cell->text);
}

void LoginServerItem::OnSelectChange(bool is_select) {
  toggle_->setVisible(is_select);
}

LoginSelectServersItem::LoginSelectServersItem(double list_width, double /*list_height*/) {
  SetContentSize(list_width, TAB_HEIGHT);
  background_ = AddImage(*GetView(), 0, ResPath::GetCommon("085"));
  label_ = AddLabel(*GetView(), list_width, TAB_FONT_SIZE, TextHAlignment::CENTER);
}

void LoginSelectServersItem::OnFlush() {
  // Unlike the server cell, a tab without a record is cleared, as GetTxtStr then gives an empty
  // text.
  label_->setString(GetTxtStr());
}

void LoginSelectServersItem::OnSelectChange(bool is_select) {
  background_->loadTexture(ResPath::GetCommon(is_select ? "086" : "085"));
}

}  // namespace ostrel
