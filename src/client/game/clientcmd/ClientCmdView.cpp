/*
 * Lays out the debug panel's buttons in a grid and carries out their clicks. LoadCallBack sizes
 * the root before it adds a button, because AddButton works out the columns from the root's width
 * and the rows from its top edge. The tile overlay is built by the first click on "Block" and kept
 * in the view; later clicks show or hide it until a change of scene drops it.
 */
#include "client/game/clientcmd/ClientCmdView.h"

#include <algorithm>

#include "client/core/RenderUnit.h"
#include "client/gameui/XUI.h"
#include "client/ports/ChatPort.h"
#include "client/systool/GameMath.h"

namespace ostrel {
namespace {

constexpr double SCREEN_MARGIN = 180;
constexpr Size BUTTON{120, 50};
constexpr double GAP = 10;
constexpr int BUTTON_OPACITY = 180;
constexpr double CAPTION_SIZE = 22;

constexpr int NOTICE_ITEMS = 6;
constexpr int MAX_NOTICE_NUMBER = 1000;

}  // namespace

ClientCmdView::ClientCmdView() {
  open_mode = OpenMode::OpenToggle;
  close_mode = CloseMode::CloseDestroy;
  can_penetrate = true;
}

void ClientCmdView::LoadCallBack(int, int) {
  GetRootNode()->setContentWH(HandleRenderUnit->GetWidth() - SCREEN_MARGIN,
                              HandleRenderUnit->GetHeight() - SCREEN_MARGIN);
  int place = 0;
  AddButton(place++, "Close", &ClientCmdView::OnClickBtnClose);
  AddButton(place++, "Block", &ClientCmdView::OnClickBtnBlock);
  AddButton(place++, "AddChat", &ClientCmdView::OnClickBtnAddChat);
}

void ClientCmdView::AddButton(int place, const char* name, void (ClientCmdView::*handler)()) {
  const Size root = GetRootNode()->getContentSize();
  const Size cell{BUTTON.width + GAP, BUTTON.height + GAP};
  // At least one column, since a root narrower than a cell would otherwise make the next line
  // divide by zero. With cells of 130 by 60 and a root 780 wide there are 6 to a row, so place 7
  // falls in row 1, column 1, at x = 65 + 130 = 195.
  const int per_row = std::max(1, static_cast<int>(root.width / cell.width));
  const int row = place / per_row;
  const auto button =
      XUI::CreateLayout(cell.width / 2 + place % per_row * cell.width,
                        root.height - BUTTON.height - row * cell.height, BUTTON.width, BUTTON.height);
  button->setBackGroundColor(COLOR3B::BLACK);
  button->setBackGroundColorOpacity(BUTTON_OPACITY);
  button->addChild(XUI::CreateText(BUTTON.width / 2, BUTTON.height / 2, BUTTON.width, BUTTON.height, name,
                                   {.font_size = CAPTION_SIZE, .v_alignment = TextVAlignment::CENTER}));
  // The callback captures this, so it is wrapped in the guard of the view's UI lifetime.
  XUI::AddClickEventListener(*button,
                             ui.GetLifetime().Guard([this, handler](auto&&...) { (this->*handler)(); }));
  GetRootNode()->addChild(button);
}

void ClientCmdView::OnClickBtnBlock() {
  if (block_overlay_) return block_overlay_->ToggleVisible();
  block_overlay_.emplace();
}

void ClientCmdView::OnClickBtnAddChat() {
  std::string notice = "{rolename;ff00ff00;测试玩家}在寻宝中获得了";
  for (int i = 0; i < NOTICE_ITEMS; ++i) notice += "{i;ffcc00;测试宝物;26196}x1";
  // The number at the end makes successive notices differ, so that they can be told apart in the
  // chat.
  ChatPort::Get().AddSystemMsg(notice + std::to_string(GameMath::Rand(1, MAX_NOTICE_NUMBER)));
}

}  // namespace ostrel
