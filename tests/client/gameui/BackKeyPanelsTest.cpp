#include "client/gameui/BackKeyPanels.h"

#include <gmock/gmock.h>

#include <optional>
#include <utility>

namespace ostrel {
namespace {

// Each back key closes the last added panel that shows; a panel whose subscription has gone is never asked.
TEST(BackKeyPanelsTest, TheLastPanelThatShowsClosesFirst) {
  bool first_shows = true;
  bool second_shows = false;
  bool gone_asked = false;
  Subscription first = BackKeyPanels::Add([&] { return std::exchange(first_shows, false); });
  Subscription second = BackKeyPanels::Add([&] { return std::exchange(second_shows, false); });
  std::optional<Subscription> gone = BackKeyPanels::Add([&] { return gone_asked = true; });
  gone.reset();
  second_shows = true;
  EXPECT_TRUE(BackKeyPanels::CloseOne());
  EXPECT_FALSE(second_shows);
  EXPECT_TRUE(first_shows);
  EXPECT_TRUE(BackKeyPanels::CloseOne());
  EXPECT_FALSE(first_shows);
  EXPECT_FALSE(BackKeyPanels::CloseOne());
  EXPECT_FALSE(gone_asked);
}

}  // namespace
}  // namespace ostrel
