/*
 * Checks the wardrobe from the server's list to the buttons: grouping of owned fashions, their
 * summed attributes, the selection, the time left and the wear requests. The fixture supplies a
 * small table and a heartbeat with the server's time; List then pushes owned fashions as the
 * server would. The controller sorts them into groups by the table, and the page shows a group and
 * acts on its selected entry. Worn fashions are named by the entry's index, not by its item id.
 */
#include "client/game/role/view/WordrobePage.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using testing::UnorderedElementsAre;

constexpr uint32_t SERVER_NOW = 500'000'000;  // In server seconds.

// Whole days drop the rest: 172805 seconds gives "2天". 3903 is 3600 + 5 * 60 + 3, so "1:5:3". A
// time already past is held at zero instead of showing negative parts.
TEST(WordrobeTimeTextTest, DaysFromOneDayOnElseHoursMinutesSeconds) {
  struct Case {
    int64_t seconds;
    std::string_view want;
  };
  for (const Case& c :
       {Case{86400 * 2 + 5, "2天"}, Case{3903, "1:5:3"}, Case{59, "0:0:59"}, Case{-3, "0:0:0"}}) {
    EXPECT_EQ(WordrobeTimeText(c.seconds), c.want) << c.seconds;
  }
}

// Both weapons and the garment share attribute type 5, so that sums across groups can be tested;
// type 21 is on the garment alone. The group here is 1 or 2; group 3, the timed one, does not come
// from the table.
WordrobeTable Table() {
  return WordrobeTable::Read(*Json::Parse(R"({
      "arms": [{"item": 7001, "group": 1, "title": "剑", "nLevel": 2, "props": [{"type": 5, "value": 10}]},
               {"item": 7002, "group": 1, "title": "剑二", "nLevel": 3, "props": [{"type": 5, "value": 20}]}],
      "clothes": [{"item": 7101, "group": 2, "title": "衣", "nLevel": 1, "props": [{"type": 5, "value": 7}, {"type": 21, "value": 4}]}],
      "getDes": "说明"})"));
}

class WordrobePageTest : public test::LoginRig {
 protected:
  WordrobePageTest() {
    Connect();
    RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_PROF, 1);
    // Remaining times are counted from this server time. The time controller is already built when
    // the constructor body runs, so it receives the message.
    server.Push(SCHeartBeatAck{.server_time = SERVER_NOW});
  }
  ~WordrobePageTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  static RoleNewView& View() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  WordrobePage& Page() { return static_cast<WordrobePage&>(*View().GetPage(TabIndex::role_wordrobe)); }
  void Open() {
    ViewManager::Instance->Open(ViewName::Role, TabIndex::role_wordrobe);
    ui.FinishLoading(View());
    ui.RunFor(0.2);
  }
  // `arm` and `cloth` are the indices of the worn entries; -1 means that nothing of that kind is
  // worn.
  void List(int64_t arm, int64_t cloth, std::vector<WardrobeEntry> entries) {
    SCWordrobeList list;
    list.armIndex = arm;
    list.clothIndex = cloth;
    list.list = std::move(entries);
    server.Push(list);
    ui.RunFor(0.2);
  }
  std::string Shown(std::string_view name) { return test::TextOf(View().ui.Get(name)); }

  RoleCtrl role_ctrl_;
  TimeCtrl time_;
  WordrobeCtrl wordrobe_{Table()};
};

TEST_F(WordrobePageTest, ATimedFashionIsListedOnlyInTheTimedGroup) {
  List(-1, -1,
       {{.index = 1, .restTime = 1, .itemId = 7001},
        {.index = 2, .restTime = SERVER_NOW + 60, .itemId = 7002},
        {.index = 3, .restTime = 1, .itemId = 7101},
        {.index = 4, .restTime = 1, .itemId = 9999}});
  // Item 9999 is not in the table and turns up in no group. A restTime of 1 marks a permanent
  // fashion, while one ahead of the server time moves 7002 out of group 1 into group 3. Keys
  // within a group start at 0, whatever the entry's index.
  EXPECT_THAT(wordrobe_.GetGroup(1), ElementsAre(Pair(0, Field(&WordrobeEntry::itemId, 7001))));
  EXPECT_THAT(wordrobe_.GetGroup(2), ElementsAre(Pair(0, Field(&WordrobeEntry::itemId, 7101))));
  EXPECT_THAT(wordrobe_.GetGroup(3), ElementsAre(Pair(0, Field(&WordrobeEntry::itemId, 7002))));
  // Every owned fashion counts, the timed one too.
  EXPECT_THAT(wordrobe_.GetTotalProps(), UnorderedElementsAre(Pair(5, 37), Pair(21, 4)));
}

TEST_F(WordrobePageTest, TheBuiltTabAsksForTheListAndSelectsTheWornFashion) {
  List(2, -1, {{.index = 1, .restTime = 1, .itemId = 7001}, {.index = 2, .restTime = 1, .itemId = 7002}});
  Open();
  EXPECT_THAT(server.Take<CSGetWordrobeList>(), SizeIs(1));
  ASSERT_TRUE(Page().GetSelection());
  // Index 2 is worn, so item 7002 is selected although 7001 comes first in the list.
  EXPECT_EQ(Page().GetSelection()->itemId, 7002);
  EXPECT_EQ(Shown("lbl_wordrobe_name"), "剑二");
  test::Tap(&View().ui.Get("btn_wear"));
  EXPECT_THAT(server.Take<CSOpeWordrobe>(), ElementsAre(Field(&CSOpeWordrobe::nType, 2)));  // Worn: take off.
  SCOpeWordrobe worn;
  // Index 1 is item 7001. The selection stays on 7002, which is no longer worn, so the button must
  // offer to wear it again.
  worn.armIndex = 1;
  worn.clothIndex = -1;
  server.Push(worn);
  ui.RunFor(0.2);
  EXPECT_EQ(View().ui.Button("btn_wear").getTitleText(), "穿戴");
}

TEST_F(WordrobePageTest, TheTimeLeftComesFromTheServerClockAndBlanksAtTheEnd) {
  List(-1, -1, {{.index = 5, .restTime = SERVER_NOW + 3, .itemId = 7001}});
  Open();
  // The timed fashion is listed in group 3 alone, so the page has to be switched there before it
  // can be selected.
  Page().ShowWordrobeByType(3);
  ui.RunFor(0.1);
  EXPECT_EQ(Page().GetTimeLeft(), 3);
  EXPECT_EQ(Shown("lbl_wordrobe_time"), "剩余时间：0:0:3");
  ui.RunFor(2.1);
  // The finished countdown leaves the line empty, where WordrobeTimeText would give "0:0:0" for a
  // time that has passed.
  EXPECT_EQ(Shown("lbl_wordrobe_time"), "");
}

TEST_F(WordrobePageTest, AnEmptyListSelectsNothingAndTheButtonsDoNothing) {
  Open();
  // The empty list arrives after the page is built, so the buttons are live and have to cope with
  // having no selection.
  List(-1, -1, {});
  EXPECT_FALSE(Page().GetSelection());
  test::Tap(&View().ui.Get("btn_wear"));
  test::Tap(&View().ui.Get("btn_wordrobe_upgrade"));
  EXPECT_THAT(server.Take<CSOpeWordrobe>(), IsEmpty());
  EXPECT_THAT(server.Take<CSUpWordrobe>(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
