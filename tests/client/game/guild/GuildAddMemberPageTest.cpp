// The add-member page: a search sends the typed name, rows invite the player they show, empty rows hide
// their invite button.

#include "client/game/guild/pages/GuildAddMemberPage.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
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
using testing::IsEmpty;

// Answers true whatever attributes a test sets, so role data never has to be pushed first.
class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

class GuildAddMemberPageTest : public testing::Test {
 protected:
  // The guild id is set before the window opens. The page is then opened and loaded here, so each
  // test starts with it on screen.
  GuildAddMemberPageTest() {
    role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 7;
    View().Open(TabIndex::guild_add_member);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  GuildView& View() { return *guild.GetView(); }
  // Counts by caption below the guild window's root, so the result follows the rows that offer an
  // invitation and ignores widgets outside the window.
  int InviteButtons() {
    return static_cast<int>(FindAllReading<XButton>("邀请", View().GetRootNode()).size());
  }

  // guild stands last so that it is destroyed first, before the server, role and items it uses.
  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  FakeItems items;
  GuildCtrl guild;
};

// Checked in two stages: the placeholder is on top while the box is empty, and after typing and
// one step the typed name is.
TEST_F(GuildAddMemberPageTest, TheNameBoxShowsWhatIsTypedOverItsField) {
  EditBox& name = *View().GetPagePart<GuildAddMemberPage>()->GetNameEdit();
  EXPECT_TRUE(ShowsOnTop(name.getPlaceHolder()));
  TypeInto(name, "阿青");
  ui.Step();
  EXPECT_TRUE(ShowsOnTop("阿青"));
}

TEST_F(GuildAddMemberPageTest, ASearchSendsTheNameAsTypedAndAnEmptyOneNothing) {
  GuildAddMemberPage* page = View().GetPagePart<GuildAddMemberPage>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetNameEdit(), nullptr);
  Tap(View().ui.Button("btn_search_member"));
  // The box is still empty, so the tap sends nothing.
  EXPECT_THAT(server.Take<CSSearchGuildQualifiedPlayer>(), IsEmpty());
  // The leading and the inner space must both reach the server: the name is neither trimmed nor
  // squeezed.
  page->GetNameEdit()->setText(" 阿 青");
  Tap(View().ui.Button("btn_search_member"));
  EXPECT_THAT(server.Take<CSSearchGuildQualifiedPlayer>(),
              ElementsAre(Field(&CSSearchGuildQualifiedPlayer::player_name, " 阿 青")));
}

// A new answer replaces the old list instead of adding to it: two players give two buttons, then
// one player leaves one.
TEST_F(GuildAddMemberPageTest, RowsInviteThePlayerTheyShow) {
  EXPECT_EQ(InviteButtons(), 0);
  server.Push(
      SCQualifiedInvitePlayer{.player_list = {{.role_name = "阿青", .level = 40}, {.role_name = "白羽"}}});
  ui.RunFor(0.2);
  EXPECT_EQ(InviteButtons(), 2);
  server.Push(SCQualifiedInvitePlayer{.player_list = {{.role_name = "赤焰"}}});
  ui.RunFor(0.2);
  EXPECT_EQ(InviteButtons(), 1);
  // Just one invite button is left, so the lookup by text cannot hit another row. The message must
  // name the player of the second answer, not the first row's former player.
  Tap(FindByText("邀请"));
  EXPECT_THAT(server.Take<CSInviteJoinGuildReq>(),
              ElementsAre(Field(&CSInviteJoinGuildReq::role_name, "赤焰")));
}

}  // namespace
}  // namespace ostrel::test
