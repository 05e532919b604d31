/*
 * Runs the server picker of the login window and keeps the server the player would enter. A new
 * list is cut into pages that feed the tabs; a tab fills the grid with its page, and a click in
 * the grid or on a shortcut ends in Choose, which copies the server and moves the marks. The
 * last-login server is the starting choice and comes back whenever a tab is selected. The widgets
 * call back into this object, so it has to stay in place as long as they can be clicked.
 */
#include "client/game/login/views/ServerChoice.h"

#include <utility>

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"

namespace ostrel {
namespace {

// Three whole rows of 55 take 165 of the 170, so two columns show six servers before the grid has
// to scroll.
constexpr Size GRID_SIZE{460, 170};
constexpr int GRID_COLUMNS = 2;
constexpr double GRID_ROW_HEIGHT = 55;

}  // namespace

// A button that stands for one server: its nodes, and which server that is.
struct ServerChoice::Shortcut {
  std::string_view button;
  std::string_view label;
  std::string_view status;
  std::string_view marker;
  const ServerEntry* (ServerList::*server)() const;
};

// Choose tells the two shortcuts apart by address, so pass these objects by pointer or reference;
// a copy would match neither and leave both markers hidden.
const ServerChoice::Shortcut ServerChoice::RECOMMENDED{"btn_recommend_login_name", "lab_recommend_login_name",
                                                       "img_recom_status", "img_recommend_login_name",
                                                       &ServerList::GetRecommendedServer};
const ServerChoice::Shortcut ServerChoice::LAST_LOGIN{"btn_last_login_name", "lab_last_login_name",
                                                      "img_last_login_status", "img_last_login_name",
                                                      &ServerList::GetLastLoginServer};

ServerChoice::ServerChoice(const UiNodes& ui) : ui_(ui) {
  for (const Shortcut* shortcut : {&RECOMMENDED, &LAST_LOGIN}) {
    // The lambda copies the pointer, not the loop variable, and the pointer stays good because
    // both shortcuts are static.
    ui_.OnClick(shortcut->button, [this, shortcut] { ChooseShortcut(*shortcut); });
    ui_.Button(shortcut->button).setHittedScale(1);  // Its label and marker would not grow with it.
    ui_.Text(shortcut->label).setColor(COLOR3B::COLOR_FFF7D8);
    XUI::setCommonTextNode(ui_.Text(shortcut->label), true, true);
    ui_.Get(shortcut->marker).setVisible(false);
  }
  CreateTabs();
  CreateGrid();
  SetChangeServerLayoutShow(false);
}

void ServerChoice::CreateTabs() {
  const auto view = select_server_list_.CreateView(ui_.Ph("ph_selectsever_list"));
  view->setAnchorPoint(0, 0);
  ui_.Layout("layout_select_sever_list").addChild(view);
  select_server_list_.SetSelectCallBack(
      [this](LoginSelectServersItem*, int index) { SelectTabCallback(index); });
}

void ServerChoice::CreateGrid() {
  const Vec2 center = GRID_SIZE.center();
  ui_.Layout("layout_all")
      .addChild(
          grid_.Create(center.x, center.y, GRID_SIZE.width, GRID_SIZE.height, GRID_COLUMNS, GRID_ROW_HEIGHT));
  // A null item or a cell without data leaves the choice as it is. The null second argument says
  // that the choice came from the grid.
  grid_.SetSelectCallBack([this](LoginServerItem* item) {
    if (item != nullptr && item->Data() != nullptr) Choose(item->Data()->server, nullptr);
  });
}

void ServerChoice::SetServers(ServerList server_info) {
  server_info_ = std::move(server_info);
  // Nothing of the list before is kept: it may have been another account's, with servers hidden from this
  // one.
  pages_ = server_info_.BuildPages();
  // Has to be emptied by hand: ChooseShortcut does nothing when the new list has no last-login
  // server, and the old choice would then remain.
  cur_server_data_.reset();
  grid_.SetDataList({});
  select_server_list_.CancelSelect();

  // The labels follow the order of `pages_`, which is what lets a tab's index lead to its page:
  // tab 3 opens `pages_[2]`.
  std::vector<std::string> labels;
  for (const ServerPage& page : pages_) labels.push_back(server_info_.GetPageLabel(page));
  select_server_list_.SetDataList(labels);
  select_server_list_.JumpToTop(true);
  // They may be in sight, and would otherwise name servers of the old list while leading to those of the new.
  OnFlushRecommond();
  UpdateDefaultServerLayoutView();
}

void ServerChoice::UpdateDefaultServerLayoutView() {
  const ServerEntry* server = server_info_.GetLastLoginServer();
  ui_.Text("lab_server_name")
      .setString(server != nullptr ? server->name : Language::Text("Login", "NoServer"));
  ShowStatus("img_server_status1", server);
  ChooseShortcut(LAST_LOGIN);
}

void ServerChoice::SetChangeServerLayoutShow(bool is_show) {
  ui_.Layout("layout_change_server").setVisible(is_show);
  ui_.Layout("layout_default_server").setVisible(!is_show);
}

// Calls the tab handler itself, so the grid is filled without relying on ChangeToIndex to report
// the change.
void ServerChoice::SelectFirstPage() {
  select_server_list_.ChangeToIndex(1);
  SelectTabCallback(1);
}

void ServerChoice::SelectTabCallback(int page_index) {
  // Goes first because it moves the choice back to the last-login server and clears the grid's
  // selection before the cells are replaced.
  OnFlushRecommond();
  OnFlushAll(page_index);
}

void ServerChoice::OnFlushRecommond() {
  for (const Shortcut* shortcut : {&RECOMMENDED, &LAST_LOGIN}) {
    const ServerEntry* server = (server_info_.*shortcut->server)();
    ui_.Text(shortcut->label)
        .setString(server != nullptr ? server->GetShortcutText() : Language::Text("Login", "NoServer"));
    ShowStatus(shortcut->status, server);
  }
  ChooseShortcut(LAST_LOGIN);
}

void ServerChoice::OnFlushAll(int page_index) {
  // Pages count from 1, so with four pages 0 and 5 are refused and the grid keeps its cells.
  // `std::cmp_greater` compares the signed index with the unsigned size without converting either.
  if (page_index < 1 || std::cmp_greater(page_index, pages_.size())) return Log("data is null");
  std::vector<ServerCell> cells;
  for (const ServerEntry& server : pages_[page_index - 1])
    cells.push_back({server, server_info_.GetCellText(server)});
  grid_.SetDataList(cells);
  grid_.JumpToTop();
}

void ServerChoice::ShowStatus(std::string_view icon, const ServerEntry* server) {
  // A missing server gets the icon of one that is not open, so the image does not keep the status
  // of an earlier server.
  const ServerStatus status = server != nullptr ? server->GetStatus() : ServerStatus::NoOpenServer;
  ui_.Image(icon).loadTexture(ResPath::GetLogin(GetServerStatusIcon(status)));
}

void ServerChoice::ChooseShortcut(const Shortcut& shortcut) {
  if (const ServerEntry* server = (server_info_.*shortcut.server)()) Choose(*server, &shortcut);
}

// Every choice passes here, so what is marked is always the server that would be entered.
void ServerChoice::Choose(const ServerEntry& server, const Shortcut* through) {
  // This is a copy, so the choice does not depend on the cell or list entry it came from. A null
  // `through` matches no shortcut and hides both markers, while a choice through a shortcut takes
  // the selection off the grid instead.
  cur_server_data_ = server;
  for (const Shortcut* shortcut : {&RECOMMENDED, &LAST_LOGIN})
    ui_.Get(shortcut->marker).setVisible(shortcut == through);
  if (through != nullptr) grid_.CancleSelect();
}

}  // namespace ostrel
