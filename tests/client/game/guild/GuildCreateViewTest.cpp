// The founding window: its name box shows what is typed over the field, and the name sent is the one shown.

#include "client/game/guild/pages/GuildCreateView.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/guild/GuildCtrl.h"
#include "engine/widgets/EditBox.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

class GuildCreateViewTest : public testing::Test {
 protected:
  GuildCreateViewTest() {
    View().Open();
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  static GuildCreateView& View() {
    return static_cast<GuildCreateView&>(*GuildCtrl::Instance->GetCreateView());
  }
  EditBox& Name() { return *View().GetNameEdit(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  GuildCtrl guild;
};

TEST_F(GuildCreateViewTest, TheNameBoxShowsItsPlaceholderAndThenWhatIsTypedOverTheField) {
  EXPECT_TRUE(ShowsOnTop(Language::Text("Guild", "InputGuildName")));
  Tap(Name());
  Director::Instance->getInput().Text("Hawks");
  ui.Step();
  EXPECT_TRUE(ShowsOnTop("Hawks"));
}

TEST_F(GuildCreateViewTest, AfterARefusalTheBoxShowsTheNameItStillHoldsAndSendsWhatItShows) {
  TypeInto(Name(), "Hawks");
  Tap(View().ui.Get("btn_create_guild"));
  // The server refuses; the player sees the name still there and mends it rather than typing it again.
  ui.Step();
  EXPECT_TRUE(ShowsOnTop("Hawks"));
  TypeInto(Name(), "Eagles");
  Tap(View().ui.Get("btn_create_guild"));
  EXPECT_THAT(server.Take<CSCreateGuildReq>(), ElementsAre(Field(&CSCreateGuildReq::guild_name, "Hawks"),
                                                           Field(&CSCreateGuildReq::guild_name, "Eagles")));
}

}  // namespace
}  // namespace ostrel::test
