#pragma once

#include <gmock/gmock.h>

#include <string_view>
#include <vector>

#include "client/core/RenderUnit.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagFixture.h"
#include "client/manager/ViewManager.h"
#include "client/ports/TipsPort.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {

// Serves as the tip controller's VIP check: it answers by the role's grade and records what it was asked.
struct FakeTips : TipsPort {
  bool HasVipPower(int vip, bool show_prompt, const VipLimitRequest& request) override {
    const bool allowed = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE) >= vip;
    if (!allowed && show_prompt) prompts.push_back(request);
    return allowed;
  }

  std::vector<VipLimitRequest> prompts;
  Binding binding{*this};
};

// The bag controller with all its windows, on a screen, against a fake server.
class BagWindowsFixture : public testing::Test {
 protected:
  static constexpr int BAG_CELLS = 30;

  BagWindowsFixture() {
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = BAG_CELLS;
    role.attrs[OBJ_ATTR::ACTOR_VIP_GRADE] = 4;
  }

  static XuiBaseView& View(std::string_view name) { return *ViewManager::Instance->GetView(name); }
  static bool IsOpen(std::string_view name) { return ViewManager::Instance->IsOpen(name); }

  // Opens a window and lets it build, open its neighbours and end its slides.
  void Open(std::string_view name) {
    ViewManager::Instance->Open(name);
    Settle();
  }
  void Settle() { ui.RunFor(0.6); }

  static double ScreenWidth() { return HandleRenderUnit->GetWidth(); }
  static double RootX(std::string_view name) { return View(name).GetRootNode()->getPositionX(); }

  void TapNode(std::string_view view, std::string_view node) {
    Tap(View(view).ui.Find(node));
    ui.Step();
  }

  TestUi ui;
  ConnectedGameServer server;
  Notices notices;
  FakeRole role;
  FakeTips tips;
  BagCtrl bag;
  FakeItems items;  // After the bag's own item model, so that the cells ask this one.
};

}  // namespace ostrel::test
