// The society window over the real controller and a fake server: opening, captions, the online filter, the
// add and suggestion buttons, blank rows and the role menus of its rows.

#include "client/game/society/SocietyView.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/society/SocietyCtrl.h"
#include "client/gameui/popups/MenuEntry.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "engine/widgets/EditBox.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using enum SOCIETY_RELATION_TYPE;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

RelationEntry Friend(int64_t id, std::string name, uint8_t online) {
  return {
      .type = FRIEND, .role_id = id, .name = std::move(name), .prof = 1, .level = 10, .is_online = online};
}

std::vector<int> Numbers(const std::vector<MenuEntry>& entries) {
  std::vector<int> numbers;
  for (const MenuEntry& entry : entries) numbers.push_back(static_cast<int>(entry.menu_index));
  return numbers;
}

class SocietyViewTest : public testing::Test {
 protected:
  SocietyView& View() { return static_cast<SocietyView&>(*ctrl.GetView()); }
  void Show(int tab) {
    View().Open(tab);
    ui.FinishLoading(View());
    ui.Step();
    ui.Step();
  }
  // The names shown by the rows of a tab's list, blank rows as "".
  std::vector<std::string> Names(int tab) {
    std::vector<std::string> names;
    for (const auto& item : View().GetList(tab)->GetAllItems()) {
      names.push_back(item->ui.Text("lbl_name").getString());
    }
    std::erase(names, "");
    return names;
  }

  test::TestUi ui;
  test::ConnectedGameServer server;
  SocietyCtrl ctrl;
};

TEST_F(SocietyViewTest, EveryOpeningAsksForTheListsAndTheDeathRecords) {
  Show(TabIndex::society_friend);
  View().Close();
  Show(TabIndex::society_friend);
  EXPECT_THAT(server.Take<CSGetRelationshipList>(), SizeIs(2));
  EXPECT_THAT(server.Take<CSGetDeadRecordList>(), SizeIs(2));
}

TEST_F(SocietyViewTest, TheOnlineFilterDropsAFriendWhoGoesOfflineWhileTheCaptionStillCountsThem) {
  server.Push(SCGetRelationshipList{.relation_info_list = {Friend(1, "甲", 1), Friend(2, "乙", 1)}});
  Show(TabIndex::society_friend);
  EXPECT_THAT(Names(TabIndex::society_friend), ElementsAre("甲", "乙"));
  View().ToggleOnlyShowOnline();
  server.Push(SCIssueUpdateRelationList{.relation_info_list = {Friend(2, "乙", 0)}});
  ui.RunFor(0.2);  // Rows redraw over frames.
  EXPECT_THAT(Names(TabIndex::society_friend), ElementsAre("甲"));
  EXPECT_EQ(View().GetTabbar().GetToggle(TabIndex::society_friend)->GetText().getString(), "好友(1/2)");
  // Blank rows fill the list's height, and a blank row shows nothing.
  EXPECT_GT(View().GetList(TabIndex::society_friend)->GetCount(), 2);
}

TEST_F(SocietyViewTest, TheAddButtonSendsWhateverTheBoxHoldsAndEmptiesIt) {
  Show(TabIndex::society_friend);
  View().ui.Edit("edit_search_name").setText("林诗音");
  test::Tap(View().ui.Get("btn_search_add"));
  test::Tap(View().ui.Get("btn_search_add"));
  EXPECT_THAT(server.Take<CSAddOrDelSomeOne>(), ElementsAre(Field(&CSAddOrDelSomeOne::role_name, "林诗音"),
                                                            Field(&CSAddOrDelSomeOne::role_name, "")));
  EXPECT_EQ(View().ui.Edit("edit_search_name").getText(), "");
}

TEST_F(SocietyViewTest, TheNameBoxShowsWhatIsTypedAndTheFirstAddSendsIt) {
  Show(TabIndex::society_friend);
  EditBox& name = View().ui.Edit("edit_search_name");
  EXPECT_TRUE(test::ShowsOnTop(name.getPlaceHolder()));
  // Its left end, where the typing starts, takes the tap too.
  test::Tap(name.convertToWorldSpace({10, name.getContentSize().height / 2}));
  ASSERT_TRUE(name.isEditing());
  Director::Instance->getInput().Text("林诗音");
  ui.Step();
  EXPECT_TRUE(test::ShowsOnTop("林诗音"));
  test::Tap(View().ui.Get("btn_search_add"));
  EXPECT_THAT(server.Take<CSAddOrDelSomeOne>(), ElementsAre(Field(&CSAddOrDelSomeOne::role_name, "林诗音")));
  ui.Step();
  EXPECT_TRUE(test::ShowsOnTop(name.getPlaceHolder()));
}

TEST_F(SocietyViewTest, SuggestionsRefreshOnceInThreeSecondsAndAgreeAllSkipsFriends) {
  server.Push(SCGetRelationshipList{.relation_info_list = {Friend(1, "甲", 1)}});
  Show(TabIndex::society_apply_list);  // Showing the tab asks once.
  server.Push(SCIssueRecommendFriendList{
      .recommend_friends_info = {{.id = 1, .name = "甲", .prof = 1}, {.id = 2, .name = "乙", .prof = 2}}});
  ui.Step();
  test::Tap(View().ui.Get("btn_all_refuse"));
  EXPECT_THAT(server.Take<CSGetFriendRecommend>(), SizeIs(1));
  ui.RunFor(3.1);
  test::Tap(View().ui.Get("btn_all_refuse"));
  test::Tap(View().ui.Get("btn_all_refuse"));
  EXPECT_THAT(server.Take<CSGetFriendRecommend>(), SizeIs(1));

  test::Tap(View().ui.Get("btn_all_agree"));
  EXPECT_THAT(server.Take<CSAddOrDelSomeOne>(), ElementsAre(Field(&CSAddOrDelSomeOne::role_id, 2)));
  // The friend's row has its agree button off, and blank rows have none.
  const auto& items = View().GetList(TabIndex::society_apply_list)->GetAllItems();
  ASSERT_GT(items.size(), 2U);
  EXPECT_FALSE(items[0]->ui.Button("btn_agree").isEnabled());
  EXPECT_TRUE(items[1]->ui.Button("btn_agree").isEnabled());
  EXPECT_FALSE(items[2]->ui.Button("btn_agree").isVisible());
}

TEST_F(SocietyViewTest, EachListGivesItsRowsTheirOwnMenu) {
  struct Case {
    RelationEntry entry;
    std::vector<int> menu;
  };
  const Case cases[] = {
      {{.type = FRIEND, .guild_name = ""}, {0, 3, 2, 5, 17, 19, 10}},
      {{.type = FRIEND, .guild_name = " "}, {0, 3, 2, 5, 17, 19}},
      {{.type = ENEMY}, {0, 3, 4, 19, 32}},
      {{.type = BLACKLIST}, {0, 3, 2, 18, 4}},
  };
  for (const Case& c : cases)
    EXPECT_THAT(Numbers(InfoListItem::MenuEntries(c.entry)), ElementsAreArray(c.menu));

  // A suggested role that is an enemy and blacklisted gets the enemy's entries.
  server.Push(SCGetRelationshipList{
      .relation_info_list = {{.type = BLACKLIST, .type2 = ENEMY, .role_id = 9, .name = "丙", .prof = 1}}});
  EXPECT_THAT(Numbers(ApplyListItem::MenuEntries({.role_id = 9})), ElementsAre(0, 2, 3, 5, 6, 19, 31, 32));
  // Only an application names a guild, and an empty one offers the guild invitation.
  EXPECT_THAT(Numbers(ApplyListItem::MenuEntries({.role_id = 8, .guild_name = ""})),
              ElementsAre(0, 2, 3, 5, 6, 10, 19));
}

}  // namespace
}  // namespace ostrel
