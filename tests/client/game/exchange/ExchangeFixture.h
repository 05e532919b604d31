/*
 * Builds a trade around a fake server: the role, its bag and items, and the controller whose
 * window the tests operate. Tests start a trade with Begin(), push further messages through
 * server, and read the outcome from Data() and View().
 */
#pragma once

#include <gmock/gmock.h>

#include <string_view>

#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagFixture.h"
#include "client/game/exchange/ExchangeCtrl.h"
#include "client/game/exchange/ExchangeView.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {

// The trade controller and its window on a screen, with a bag, against a fake server.
class ExchangeFixture : public testing::Test {
 protected:
  ExchangeFixture() {
    role.name = "me";
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 30;
    role.attrs[OBJ_ATTR::ACTOR_GOLD] = 500;
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 42;
  }

  // Dereferences the window without a check, so it has to exist; the tests call this after
  // Begin().
  ExchangeView& View() { return *exchange.GetView(); }
  ExchangeData& Data() { return exchange.Data(); }
  void Settle() { ui.RunFor(0.6); }

  void Begin(std::string name = "bob", uint16_t level = 30) {
    server.Push(
        SCBeginExchange{.opposite_role_id = 77, .opposite_name = std::move(name), .opposite_lev = level});
    Settle();
  }

  void TapNode(std::string_view node) {
    Tap(View().ui.Find(node));
    ui.Step();
  }

  // Members are built from top to bottom and destroyed in reverse, so the interface and the
  // connection outlive the controllers, and records exists before role_data takes it.
  TestUi ui;
  ConnectedGameServer server;
  Notices notices;
  GameVoManager records;
  RoleData role_data{records};
  FakeRole role;
  BagCtrl bag;
  FakeItems items;
  ExchangeCtrl exchange;
};

}  // namespace ostrel::test
