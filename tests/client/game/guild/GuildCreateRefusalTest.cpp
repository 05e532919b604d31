// A guild founding that the server refuses tells the player why.

#include <gmock/gmock.h>

#include "client/game/guild/GuildCtrl.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;

// notices is set up before the first message, so a notice raised by the successful founding could
// not slip past unseen.
TEST(GuildCreateRefusalTest, EachRefusalSaysWhyAndAFoundingSaysNothing) {
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  Notices notices;
  GuildCtrl guild;
  // Error 0 is the success. It goes first, while no refusal has been shown, so the empty list can
  // only speak for this message.
  server.Push(SCCreateGuildResult{.error = 0, .guild_id = 7});
  EXPECT_THAT(notices.Shown(), IsEmpty());
  const std::pair<uint8_t, const char*> refusals[] = {
      {GUILD_CREATE_ERROR::HAS_GUILD, "你已在行会中"},
      {GUILD_CREATE_ERROR::BAD_NAME, "行会名称不可用"},
      {GUILD_CREATE_ERROR::NAME_TAKEN, "该行会名称已被使用"},
      {GUILD_CREATE_ERROR::VIP_TOO_LOW, "VIP2及以上才可创建行会"},  // The guild table's lowest grade.
      {GUILD_CREATE_ERROR::TOO_FEW_INGOTS, "元宝不足"},
  };
  for (const auto& [error, why] : refusals) {
    // The guild id is left out, since a refusal has none. The text is expected as soon as the push
    // returns, with no frame run in between.
    server.Push(SCCreateGuildResult{.error = error});
    EXPECT_TRUE(ShowsText(why)) << why;
  }
}

}  // namespace
}  // namespace ostrel::test
