// The escort panel against the real server when the escort ends without the cart's arrival: the server stops
// with a cart under way and comes back on its store and its address, the player taps 重新连接 as the
// connection-lost dialog asks, and the panel of the lost escort is gone, the player told of the payback, the
// deposit back in the bag's coins, and the experience dungeon entered next draws a panel of its own. An
// escort the player gives up by the panel's 放弃护送 takes the panel away at once.

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/bag/views/BagView.h"
#include "client/game/common/ViewName.h"
#include "client/game/escort/EscortCtrl.h"
#include "client/game/escort/EscortView.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/CommonLeftView.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/ports/EscortPort.h"
#include "client/systool/GameMath.h"
#include "e2e/MorningClock.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "native/headless/RecordingCanvas.h"
#include "support/Drawn.h"
#include "support/GameControl.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Hero";
constexpr int VILLAGE = 1, MERCHANT = 4;                 // 王老板, at (40, 62).
constexpr int CITY = 2, EXP_DUNGEON = 130, ENVOY = 248;  // The experience dungeon's envoy.
constexpr double COINS = 100'000, DEPOSIT = 10'000;      // The first grade's deposit.
constexpr std::string_view ESCORT_TITLE = "护送镖车", GIVE_UP = "放弃护送", GO_ON = "继续护送";
constexpr std::string_view CART_STATE = "镖车状态", PAID_BACK = "护送已中断，押金已退还";
constexpr std::string_view RECONNECT = "重新连接";  // The button of the connection-lost dialog.

class EscortRestartRoadTest : public test::StoreRoadFixture {
 protected:
  // The server on the road's store; started again, on the address the client knew, as a server that
  // restarts comes back.
  void StartServer() override {
    std::vector<std::string> args{"--db", db_file};
    if (server) {
      args.insert(args.end(), {"--http-port", std::to_string(server->HttpPort()), "--game-port",
                               std::to_string(server->GamePort())});
      server.reset();
    }
    server = std::make_unique<test::ServerProcess>(args);
    test::SetMorningClock(*server);  // Outside the double hours, on the same day after the restart.
  }

  // Whether the scene draws a line that holds `part`.
  static bool Draws(std::string_view part) {
    for (const RecordingCanvas::Record& record : RecordingCanvas::Capture())
      if (record.kind == RecordingCanvas::Kind::TEXT && record.content.find(part) != std::string::npos)
        return true;
    return false;
  }
  // Whether anything of the escort panel is drawn: its title, its state or its buttons.
  static bool DrawsEscortPanel() {
    return Draws(ESCORT_TITLE) || Draws(CART_STATE) || Draws(GIVE_UP) || Draws(GO_ON);
  }
  // Whether a panel's countdown is drawn, by the caption the escort panel showed before it.
  bool DrawsCountdown() const { return Draws(countdown_caption_); }
  static CommonLeftView& Panel() { return FubenCtrl::Instance->GetCommonLeftView(); }

  void EnterAndStandBesideTheMerchant() {
    StartAndEnterWithNewRole(ROLE);
    test::SetAttrs(
        *server, ROLE,
        {{OBJ_ATTR::CREATURE_LEVEL, 65}, {OBJ_ATTR::ACTOR_BIND_COIN, COINS}, {OBJ_ATTR::ACTOR_COIN, 0}});
    Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == COINS; }, "the coins");
    // West of the merchant, the far side from the cart's destination.
    server->Control("game/scene/teleport",
                    Json::Object({{"role", ROLE}, {"scene_id", VILLAGE}, {"x", 34}, {"y", 62}}));
    Await([] { return Scene::Instance->GetSceneId() == VILLAGE && !Scene::Instance->IsSceneLoading(); },
          "the village");
  }

  // The player takes the first grade of escort from the merchant as a player does, and its panel comes.
  void TakeAnEscort() {
    test::OpenByNpcService(*client, MERCHANT, "我要押镖", ViewName::Escort);
    EscortView& window = EscortCtrl::Instance->View();
    Await([] { return test::ShowsText("押金：10000"); }, "the first grade's deposit");
    TapWhenReachable([&window] { return &window.ui.Button("btn_start"); });
    // Outside the double hours the start asks first.
    Alert& confirm = EscortCtrl::Instance->Data().ViewPopAlert();
    TapWhenReachable([&confirm]() -> Node* {
      return confirm.IsOpen() && confirm.IsLoaded() ? confirm.GetOkBtn() : nullptr;
    });
  }

  // The panel as it stands while the escort runs: its title, its state and its two buttons drawn.
  void AwaitEscortPanel() {
    Await([] { return test::ShowsOnTop(ESCORT_TITLE) && Draws(CART_STATE); }, "the escort panel");
    Await(
        [] {
          return test::LabelShowsOnTop(Panel().ui.Button("btn_2_1"), GIVE_UP) &&
                 test::LabelShowsOnTop(Panel().ui.Button("btn_2_2"), GO_ON);
        },
        "the escort panel's buttons");
    countdown_caption_ = Panel().ui.Text("txt_remain_name").getString();
    Require(!countdown_caption_.empty());
    Await([this] { return DrawsCountdown(); }, "the escort's countdown");
  }

  // The bound coins as the bag window draws them (with the coins, which the bag counts as one).
  void AwaitBagShowsCoins(double coins) {
    test::OpenBagByItsIcon(*client);
    const std::string figure = GameMath::FormatNum(static_cast<int64_t>(coins));
    Await(
        [&figure] {
          const auto* bag = dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag));
          return bag != nullptr && bag->IsLoaded() &&
                 test::LabelShowsOnTop(bag->ui.Text("label_bind_coin_num"), figure);
        },
        "the bag's coins to read " + figure);
    Director::Instance->getInput().KeyReleased(KeyCode::BACK);
    Await([] { return !ViewManager::Instance->IsOpen(ViewName::Bag); }, "the bag to close");
  }

  std::string countdown_caption_;
};

TEST_F(EscortRestartRoadTest, ARestartEndsTheEscortPanelAndTheNextRunDrawsItsOwn) {
  EnterAndStandBesideTheMerchant();
  TakeAnEscort();
  // The server stops as soon as the cart and the paid deposit are the client's, seconds before the cart could
  // reach its destination.
  Await(
      [] {
        return EscortPort::Get().GetEscortHandle() > 0 &&
               RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == COINS - DEPOSIT;
      },
      "the cart");
  server->Stop();
  // What the client had of the escort stands while the connection is lost.
  AwaitEscortPanel();
  const auto reconnect = [] { return test::FindByText(RECONNECT).get(); };
  Await([&reconnect] { return reconnect() != nullptr; }, "the connection-lost dialog");

  // The server comes back; the player reconnects as the dialog asks.
  StartServer();
  TapWhenReachable(reconnect);
  Await([&reconnect] { return GameNet::Instance->IsGameServerConnected() && reconnect() == nullptr; },
        "the reconnection");
  Await([] { return Draws(PAID_BACK); }, "the payback tip");
  Await([this] { return !DrawsEscortPanel() && !DrawsCountdown(); }, "the escort panel to go");
  EXPECT_EQ(EscortPort::Get().GetEscortHandle(), 0);
  AwaitBagShowsCoins(COINS);

  // The city, then the experience dungeon entered by its envoy, draw nothing of the escort panel at any
  // frame, and the dungeon's panel is its own: its title and its one button.
  bool drew_escort = false;
  const auto watching = [&drew_escort](const std::function<bool()>& done) {
    return [&drew_escort, done] {
      drew_escort = drew_escort || DrawsEscortPanel();
      return done();
    };
  };
  server->Control("game/scene/teleport",
                  Json::Object({{"role", ROLE}, {"scene_id", CITY}, {"x", 108}, {"y", 105}}));
  Await(watching([] { return Scene::Instance->GetSceneId() == CITY && !Scene::Instance->IsSceneLoading(); }),
        "the city");
  NpcDialogView& talk = test::TalkToNpc(*client, ENVOY);
  ASSERT_EQ(talk.GetButtons()[0].label, "进入副本");
  test::Tap(*talk.GetButtons()[0].node);
  Await(watching([] {
          return Scene::Instance->GetSceneId() == EXP_DUNGEON && !Scene::Instance->IsSceneLoading() &&
                 test::ShowsOnTop("经验副本") && test::LabelShowsOnTop(Panel().ui.Button("btn_1_1"), "退出");
        }),
        "the experience dungeon's panel");
  for (int frame = 0; frame < 60; ++frame) {
    client->Step();
    drew_escort = drew_escort || DrawsEscortPanel();
  }
  EXPECT_FALSE(drew_escort);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(EscortRestartRoadTest, AnEscortGivenUpTakesItsPanelAwayAtOnce) {
  EnterAndStandBesideTheMerchant();
  TakeAnEscort();
  AwaitEscortPanel();
  TapWhenReachable([] { return &Panel().ui.Button("btn_2_1"); });
  Await([] { return test::ShowsText("确定要放弃本次护送吗"); }, "the give-up's question");
  TapWhenReachable([]() -> Node* {
    Alert* confirm = Panel().GetAlert();
    return confirm != nullptr && confirm->IsOpen() && confirm->IsLoaded() ? confirm->GetOkBtn() : nullptr;
  });
  Await([this] { return !DrawsEscortPanel() && !DrawsCountdown(); }, "the escort panel to go");
  EXPECT_EQ(EscortPort::Get().GetEscortHandle(), 0);
  // Given up, the deposit stays spent.
  AwaitBagShowsCoins(COINS - DEPOSIT);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
