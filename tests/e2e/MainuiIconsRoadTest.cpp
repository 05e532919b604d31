// The main screen's feature icons in the whole client against the real server: each icon whose showing is
// its feature's own say appears once the server's state lets it (the flash sale by the server's calendar,
// pushed unasked), and a tap on it opens its window.

#include <gmock/gmock.h>

#include <ctime>

#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/CommonReader.h"
#include "e2e/WorldRoadFixture.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;
constexpr int64_t SALE_START = 12 * 3600;  // The bundled world's flash sales begin at noon, server time,
constexpr int SALE_DAY = 2;                // on its second open-server day.

class MainuiIconsRoadTest : public test::WorldRoadFixture {
 protected:
  // The next start of a sale on the server's clock, a little into it.
  static int64_t NextSaleMoment() {
    const int64_t now = std::time(nullptr);
    int64_t start = MINI_TIME_BASE + (now - MINI_TIME_BASE) / DAY * DAY + SALE_START;
    if (start <= now + 60) start += DAY;
    return start + 30;
  }
  static MainUiIcon* Icon(std::string_view res) { return MainuiCtrl::Instance->GetUiIcon(res); }
};

// Every built feature's icon, what it waits for, and the window it opens.
TEST_F(MainuiIconsRoadTest, EachFeaturesIconShowsWhenItsStateAllowsAndOpensItsWindow) {
  EnterWithNewRole();
  Await([] { return MainuiCtrl::Instance->IsViewLoaded() && TimeCtrl::Instance->HeartBeatAckHasSend(); });
  // What the features need: the second open-server day and the server's clock in its flash sale.
  const int64_t moment = NextSaleMoment();
  server.Control("game/clock", Json::Object({{"unix_time", moment}}));
  server.Control("game/open_day", Json::Object({{"open_server_day", SALE_DAY}}));  // The clock's day.
  Await([moment] { return TimeCtrl::Instance->GetServerTime() >= static_cast<double>(moment); });

  struct Case {
    std::string_view res;
    std::string_view view_name;
  };
  const Case cases[] = {
      {"41", "RefiningExp"},
      {"71", "OpenServiceDisCountView"},
      {"81", "LimitTimeShopView"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view_name);
    Await([&] { return Icon(c.res) != nullptr && Icon(c.res)->IsVisible(); });
    client->RunFor(0.3);
    test::Tap(Icon(c.res)->GetView()->TextureLayout());
    Await([&] { return ViewManager::Instance->IsOpen(c.view_name); });
    ViewManager::Instance->Close(c.view_name);
    Await([&] { return !ViewManager::Instance->IsOpen(c.view_name); });
  }
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
