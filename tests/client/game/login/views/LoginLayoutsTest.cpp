// The packaged layouts of the login windows hold every node that the windows look up by name.

#include <gmock/gmock.h>

#include <map>
#include <vector>

#include "client/gameui/LayoutNode.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

// A node's name begins with its kind, which decides how the windows use it.
constexpr std::pair<std::string_view, std::string_view> KIND_OF_PREFIX[] = {
    {"layout_", "layout"}, {"img_", "img"}, {"lab_", "text"},  {"txt_", "text"},
    {"rich_", "rich"},     {"btn_", "btn"}, {"edit_", "edit"}, {"ph_", "ph"}};

// Returns the kind for the first matching prefix, so "lab_server_name" and "txt_game_title" both
// give "text". A name with an unlisted prefix gives an empty view, which then fails the comparison
// with the layout's kind. The views point at string literals, so they outlive the call.
std::string_view ExpectedKind(std::string_view name) {
  for (const auto& [prefix, kind] : KIND_OF_PREFIX) {
    if (name.starts_with(prefix)) return kind;
  }
  return {};
}

// Walks the tree depth first and notes the kind of each named node. Nodes without a name are
// skipped but their children are still visited. emplace keeps the first entry, so if a name occurs
// twice the node met first decides.
void CollectKinds(const Json& node, std::map<std::string, std::string>& kinds) {
  if (node.Has("n")) kinds.emplace(node["n"].AsString(), node["t"].AsString());
  for (const Json& child : node["c"].Items()) CollectKinds(child, kinds);
}

// Each table entry names a module, a root in it and the nodes expected beneath that root. A window
// that starts to look up another node needs its name added here, or the layout can lose that node
// unnoticed.
TEST(LoginLayoutsTest, HoldEveryNodeThatTheWindowsLookUp) {
  struct Root {
    const char* module;
    const char* root;
    std::vector<std::string_view> names;
  };
  const Root roots[] = {
      {"login_ui_cfg",
       "layout_total_server",
       {"layout_total_server",
        "layout_default_server",
        "lab_server_name",
        "img_server_status1",
        "btn_enter_game",
        "btn_change_server",
        "img_return",
        "layout_change_server",
        "layout_select_sever_list",
        "ph_selectsever_list",
        "layout_all",
        "btn_recommend_login_name",
        "lab_recommend_login_name",
        "img_recom_status",
        "img_recommend_login_name",
        "btn_last_login_name",
        "lab_last_login_name",
        "img_last_login_status",
        "img_last_login_name",
        "img_notice"}},
      {"login_ui_cfg", "layout_loading", {"layout_loading"}},
      {"login_ui_cfg",
       "layout_login",
       {"layout_login", "edit_idinput_1", "edit_passwordinput_1", "img_id", "img_password",
        "layout_btn_login", "img_login_view_logo"}},
      {"login_ui_cfg",
       "layout_notice_view",
       {"layout_notice_view", "btn_iknow", "rich_title", "txt_game_title"}},
      {"role_create_ui_cfg",
       "layout_role_create",
       {"layout_role_create", "img_create_bg", "img_role_bg", "img_role_shadow", "img_des", "btn_prof1",
        "btn_prof2", "btn_prof3", "btn_man", "btn_woman", "img_select_prof_eff", "img_select_six_eff",
        "edit_name_1", "btn_random", "btn_enter", "btn_return"}},
      {"role_create_ui_cfg",
       "layout_role_select",
       {"layout_role_select", "img_select_bg", "img_role_bg", "img_role_shadow", "btn_enter", "btn_del_role",
        "btn_return", "ph_role_all_list", "ph_role_alone_list", "img_create_role", "layout_role_info",
        "img_select_effect", "img_select_role", "lab_role_name", "lab_role_lv"}},
  };
  // Must exist before the loop, which reads the layouts through the global ConfigManager, and its
  // log is checked at the end.
  const TestUi ui;
  for (const auto& [module, root, names] : roots) {
    // A new map for each root, since names such as img_role_bg and btn_enter belong to several
    // layouts and one must not stand in for another.
    std::map<std::string, std::string> kinds;
    CollectKinds(FindLayoutRoot(ConfigManager::Instance->GetUiConfig(module), root), kinds);
    for (const std::string_view name : names) {
      // The map compares with std::string's plain ordering, which cannot look up a string_view
      // directly.
      const auto found = kinds.find(std::string(name));
      // An assertion rather than an expectation: the next line reads through the iterator, which
      // is not allowed at end(). The first absent name therefore ends the whole test.
      ASSERT_NE(found, kinds.end()) << module << " " << root << " lacks " << name;
      EXPECT_EQ(found->second, ExpectedKind(name)) << module << " " << root << " " << name;
    }
  }
  EXPECT_THAT(ui.log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
