#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "client/game/login/ServerList.h"
#include "client/game/login/views/LoginServerItems.h"
#include "client/gameui/widgets/GridScroll.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// Where the player picks a server in the login window: the default server, or the page tabs, the grid and the
// two shortcuts. It lives as long as the window's layout.
class ServerChoice {
 public:
  explicit ServerChoice(const UiNodes& ui);

  // Takes a new list and chooses its default server. No page is selected.
  void SetServers(ServerList server_info);

  // Null while there is no server to choose.
  const ServerEntry* GetChosenServer() const { return cur_server_data_ ? &*cur_server_data_ : nullptr; }

  void SetChangeServerLayoutShow(bool is_show);
  void SelectFirstPage();

  // Fills the grid with a page, counted from 1, and goes back to the last-login server.
  void SelectTabCallback(int page_index);

 private:
  struct Shortcut;
  static const Shortcut RECOMMENDED;
  static const Shortcut LAST_LOGIN;

  void CreateTabs();
  void CreateGrid();
  void UpdateDefaultServerLayoutView();
  void OnFlushRecommond();
  void OnFlushAll(int page_index);
  void ShowStatus(std::string_view icon, const ServerEntry* server);
  void ChooseShortcut(const Shortcut& shortcut);
  void Choose(const ServerEntry& server, const Shortcut* through);

  const UiNodes& ui_;
  ServerList server_info_;
  std::vector<ServerPage> pages_;
  std::optional<ServerEntry> cur_server_data_;
  ListOf<LoginSelectServersItem> select_server_list_;
  GridScrollOf<LoginServerItem> grid_;
};

}  // namespace ostrel
