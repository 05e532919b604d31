/*
 * Drives a TitleCtrl against the login rig's connected server, in both directions. Requests that
 * leave the controller are taken from the server and checked, and title messages pushed by the
 * server are read back through the controller's data. A ui.Step() stands between each push and its
 * check.
 */
#include "client/game/title/TitleCtrl.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/game/role/RoleCtrl.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "client/systool/EventSystem.h"
#include "support/LoginRig.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

class TitleCtrlTest : public test::LoginRig {
 protected:
  TitleCtrlTest() { Connect(); }

  RoleCtrl role_ctrl_;
  TitleCtrl title_ctrl_{std::vector<TitleCfg>{{.id = 3}, {.id = 5}}};
};

TEST_F(TitleCtrlTest, AsksForTheTitlesWhenTheMainRoleArrivesAndWearsOnRequest) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(server.Take<CSGetTitleInfo>(), SizeIs(1));
  TitleCtrl::WearTitle(5);
  EXPECT_THAT(server.Take<CSGetTitleWear>(), ElementsAre(Field(&CSGetTitleWear::id, 5)));
}

TEST_F(TitleCtrlTest, TheServersMessagesKeepTheOwnedTitles) {
  SCAllTitleInfo all;
  // A remain_time of 0 marks a title without an end, and it is this value that GetOwned pairs with
  // the id.
  all.title_data_list[3] = {.remain_time = 0, .server_time = 1};
  server.Push(all);
  server.Push(SCAddTitleID{.cur_title_vo = {.title_id = 5, .term = {.remain_time = 0, .server_time = 1}}});
  ui.Step();
  EXPECT_THAT(title_ctrl_.Data().GetOwned(), ElementsAre(Pair(3, 0), Pair(5, 0)));
  // Only title 3 goes; title 5 keeps its entry.
  server.Push(SCDeleteTitleID{.title_id = 3});
  ui.Step();
  EXPECT_THAT(title_ctrl_.Data().GetOwned(), ElementsAre(Pair(5, 0)));
}

}  // namespace
}  // namespace ostrel
