// The role creation window as a desktop player meets it, at each window size: a name the player typed stays
// in the name box while the player tries the professions and the sexes, and the role is created with it;
// the random button still draws a name of its own.

#include <gmock/gmock.h>

#include <string>

#include "client/game/vo/GameVoManager.h"
#include "e2e/ScreenSizeRoad.h"
#include "support/Drawn.h"
#include "support/LoginPlayer.h"
#include "support/TempDir.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr std::string_view TYPED = "阿飞";

class RoleCreateNameRoadTest : public testing::TestWithParam<Size> {
 protected:
  // The login of a desktop whose one server is the bundled one, on a window of the parameter's size.
  void Launch() {
    const Json entry = Json::Object({{"id", 1},
                                     {"key_id", 1},
                                     {"name", "Old"},
                                     {"ip", "127.0.0.1"},
                                     {"port", server.GamePort()},
                                     {"is_new", 0}});
    const Json list = Json::Object({{"server_list", Json::Array({entry})}});
    client.emplace(
        TestOptions{.platform = Platform::WINDOWS,
                    .settings = Json::Object({{"global_config", Json::Object({{"server_info", list}})}}),
                    .operator_url = server.Url(),
                    .frame_size = GetParam()});
    player.emplace(*client);
    if (!client->StartGame()) throw std::runtime_error("the client did not start");
  }
  // Whether the name box draws the name, on top of what lies around it.
  bool NameBoxShows(std::string_view name) {
    player->Settle();
    const NodePtr box = player->WaitFor("edit_name_1");
    return TextOf(*box) == name && LabelShowsOnTop(*box, name);
  }

  ServerProcess server;
  std::optional<TestClient> client;
  std::optional<LoginPlayer> player;
};

TEST_P(RoleCreateNameRoadTest, ATypedNameOutlastsTheChoiceOfProfessionAndSex) {
  Launch();
  player->LogsIn("ann");
  player->Taps("btn_enter_game");
  player->Types("edit_name_1", TYPED);
  EXPECT_TRUE(NameBoxShows(TYPED));
  for (const char* choice : {"btn_prof2", "btn_woman", "btn_prof3", "btn_man"}) {
    player->Taps(choice);
    EXPECT_TRUE(NameBoxShows(TYPED)) << "after " << choice;
  }

  // The random button replaces it with a drawn name; over a drawn name a change of profession draws anew.
  for (const char* choice : {"btn_random", "btn_prof2"}) {
    player->Taps(choice);
    player->Settle();
    const std::string drawn = TextOf(*player->WaitFor("edit_name_1"));
    EXPECT_NE(drawn, TYPED) << "after " << choice;
    EXPECT_TRUE(!drawn.empty() && NameBoxShows(drawn)) << "after " << choice;
  }

  // Typed again, the name is the one the role is created with, of the profession chosen last.
  player->Types("edit_name_1", TYPED);
  player->Taps("btn_prof3");
  player->Taps("btn_enter");
  ASSERT_TRUE(client->RunUntil([] {
    const MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
    return role.RoleId() != 0 && role.name == TYPED;
  }));
}

INSTANTIATE_TEST_SUITE_P(Screens, RoleCreateNameRoadTest, DESKTOP_SIZES, SizeName);

}  // namespace
}  // namespace ostrel::test
