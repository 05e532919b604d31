#pragma once

// The roads' way into a window: the control a player taps, then a wait for the window it opens.

#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/manager/ViewManager.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel::test {

// Steps the client until `done`; ends the test, naming the road's line and what it waited for, if it never
// is.
inline void AwaitControl(TestClient& client, const std::function<bool()>& done, std::string_view what,
                         std::source_location where) {
  if (!client.RunUntil(done)) {
    throw std::runtime_error(std::string("the road got stuck at ") + where.file_name() + ":" +
                             std::to_string(where.line()) + " waiting for " + std::string(what));
  }
}

// Taps the control once a tap reaches it and waits for the window it opens.
inline void OpenBy(TestClient& client, const Node& control, std::string_view view_name, std::string_view what,
                   std::source_location where = std::source_location::current()) {
  AwaitControl(
      client, [&control] { return IsReachable(control); }, what, where);
  Tap(control);
  AwaitControl(
      client, [view_name] { return ViewManager::Instance->IsOpen(view_name); },
      std::string(view_name) + " to open from " + std::string(what), where);
}

// Opens a window from its main-screen icon, named by its picture as in the main screen's icon table, once
// the icon shows.
inline void OpenByMainScreenIcon(TestClient& client, std::string_view res, std::string_view view_name,
                                 std::source_location where = std::source_location::current()) {
  const std::string what = "the main screen's icon " + std::string(res);
  AwaitControl(
      client,
      [res] {
        const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(res);
        return icon != nullptr && icon->IsVisible();
      },
      what, where);
  OpenBy(client, MainuiCtrl::Instance->GetUiIcon(res)->GetView()->TextureLayout(), view_name, what, where);
}

}  // namespace ostrel::test
