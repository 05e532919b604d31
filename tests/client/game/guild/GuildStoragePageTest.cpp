// The depot page: its grids, filters, cell taps and the coin donation.

#include "client/game/guild/pages/GuildStoragePage.h"

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/gameui/popups/NumKeypad.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"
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
using testing::SizeIs;

// Checks the guild's depot page under this configuration: what the depot and bag grids show, what
// a tapped cell opens, and how many coins a donation sends. Depot contents arrive as a server
// message, while the bag is filled directly. The filters and the keypad bound are static functions
// tested with plain values first and then again through the open page. The fixture's items differ
// in level and profession, so that each filter drops a different one.
constexpr std::string_view GUILD_CONFIG = R"({
  "global": {"donateTimes": 10, "coinLimit": 1000000, "ybLimit": 100},
  "guildDepot": {
    "itemIputIn": [{"itemCircle": 0, "itemLevel": [80, 1], "addGX": {"1": 10}}],
    "itemGetOut": [{"itemCircle": 0, "itemLevel": [80, 50], "addGX": {"1": 40}}]}
})";

class ReadyRole : public FakeRole {
 public:
  // Constantly true, so a check for loaded role data does not hold the page back.
  bool RoleInfoIsOk() const override { return true; }
};

// Fills in the configuration that Deliver returns by reference. The level requirement comes first
// and the professions follow in the order given, which matters because the last one counts.
ItemConfigRecord& Kind(FakeItems& items, uint16_t id, int level, std::vector<int> profs = {}) {
  ItemConfigRecord& config = items.Deliver(id);
  config.type = 1;
  config.conds = {{.cond = UseCondition::ucLevel, .value = level}};
  for (const int prof : profs) config.conds.push_back({.cond = UseCondition::ucJob, .value = prof});
  return config;
}

class GuildStoragePageTest : public testing::Test {
 protected:
  GuildStoragePageTest() {
    ui.WriteModule("config/server/config/guild/GuildConfig", GUILD_CONFIG);
    role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 20;
    Kind(items, 10, 10);          // Costs nothing to take out.
    // Level 60 lies between the 50 and 80 of itemGetOut, whose addGX gives 40; the level 10 of the
    // other items lies below that range.
    Kind(items, 11, 60);          // Costs 40.
    Kind(items, 12, 10, {2});     // For profession 2.
    Kind(items, 13, 10, {2, 1});  // For profession 1: the last requirement counts.
  }
  GuildView& View() { return *guild.GetView(); }
  GuildStoragePage& Page() { return *View().storage_page; }
  void Open() {
    View().Open(TabIndex::guild_storage);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  void Depot(std::vector<ItemRecord> list) {
    server.Push(SCGuildStorageItem{.item_list = std::move(list)});
    ui.RunFor(0.1);
  }
  // Lists the shown items by series number, in the order of the grid's data; entries that hold no
  // item record are left out.
  std::vector<uint64_t> Shown() {
    std::vector<uint64_t> series;
    for (const auto& [index, record] : Page().GetStorageGrid()->GetDataList()) {
      if (const auto* item = record.As<ItemRecord>()) series.push_back(item->series.bits);
    }
    return series;
  }

  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  ItemData bag;
  // Has to stay below the bag: members are constructed in order of declaration, and these
  // configurations are to take the place of the bag's.
  FakeItems items;  // Serves the item configurations over the bag's.
  GuildCtrl guild;
};

const std::vector<ItemRecord> DEPOT = {{.series = {1}, .item_id = 10},
                                       {.series = {2}, .item_id = 11},
                                       {.series = {3}, .item_id = 12},
                                       {.series = {4}, .item_id = 13},
                                       {.series = {5}, .item_id = 99}};  // 99: its configuration is unknown.

// With 0 contribution the affordable filter drops series 2, which costs 40; with exactly 40 it is
// kept. The profession filter drops series 3. Together they leave 1, 4 and 5, and series 5, whose
// configuration is unknown, passes in each case.
TEST_F(GuildStoragePageTest, TheFiltersKeepWhatThePlayerCanPayForAndUse) {
  struct Case {
    int64_t contribution;
    bool affordable;
    bool own_prof;
    std::vector<uint64_t> kept;
  };
  const Case cases[] = {{0, false, false, {1, 2, 3, 4, 5}},
                        {0, true, false, {1, 3, 4, 5}},
                        {40, true, false, {1, 2, 3, 4, 5}},
                        {0, false, true, {1, 2, 4, 5}},
                        {0, true, true, {1, 4, 5}}};
  for (const Case& c : cases) {
    std::vector<uint64_t> kept;
    for (const ItemRecord& item :
         GuildStoragePage::FilterStorage(DEPOT, c.contribution, 1, c.affordable, c.own_prof))
      kept.push_back(item.series.bits);
    EXPECT_EQ(kept, c.kept) << c.contribution << c.affordable << c.own_prof;
  }
}

TEST_F(GuildStoragePageTest, AnEmptyDepotShowsTenPagesOfEmptyCellsThatOpenNothing) {
  Open();
  ASSERT_NE(Page().GetStorageGrid(), nullptr);
  ui.RunFor(1);
  // 160 cells on 10 pages are 16 to a page. The count does not depend on the contents, as the
  // depot is empty here.
  EXPECT_EQ(Page().GetStorageGrid()->GetMaxCellCount(), 160);
  EXPECT_EQ(Page().GetStorageGrid()->GetPageCount(), 10);
  EXPECT_EQ(Page().GetBagGrid()->GetMaxCellCount(), 160);
  EXPECT_EQ(View().ui.Text("label_storage_page").getString(), "1/10");
  // The callback is called directly with an empty cell, and no item tip may open.
  Page().SelectCellCallBack(ItemTipFrom::FROM_STORAGE_ON_GUILD_STORAGE, *Page().GetStorageGrid()->GetCell(0));
  EXPECT_THAT(items.tips, IsEmpty());
}

TEST_F(GuildStoragePageTest, TickingAFilterRedrawsTheDepotWithoutGaps) {
  // 7 is less than the 40 that item 11 costs, so the first filter will hide it.
  role.attrs[OBJ_ATTR::ACTOR_GUILD_CON] = 7;
  Open();
  Depot(DEPOT);  // Kept by item id, highest first.
  EXPECT_THAT(Shown(), ElementsAre(5, 4, 3, 2, 1));
  EXPECT_EQ(View().ui.Text("label_my_contribution").getString(), "7");
  View().OnClickSelectBoxHandler("show_exchange");
  ui.RunFor(0.1);
  EXPECT_THAT(Shown(), ElementsAre(5, 4, 3, 1));
  EXPECT_THAT(Page().GetStorageGrid()->GetDataList(), SizeIs(4));
  // Four entries with index 3 among them show that the later items moved up: with a hole left at
  // series 2, the last index would be 4.
  EXPECT_TRUE(Page().GetStorageGrid()->GetDataList().contains(3));
  View().OnClickSelectBoxHandler("show_self_prof");
  ui.RunFor(0.1);
  // The first filter is still on, so both apply: series 2 is too dear and series 3 is for another
  // profession.
  EXPECT_THAT(Shown(), ElementsAre(5, 4, 1));
  // The new contribution has to redraw the grid by itself, with no message from the depot and no
  // filter touched. Series 3 stays hidden by the profession filter.
  role.SetAttr(OBJ_ATTR::ACTOR_GUILD_CON, 40);  // Enough for item 11 again.
  ui.RunFor(0.1);
  EXPECT_THAT(Shown(), ElementsAre(5, 4, 2, 1));
}

TEST_F(GuildStoragePageTest, CellsOpenTheirItemWithTheGridsOrigin) {
  bag.AddOneItem({.series = {21}, .item_id = 10}, ItemGetType::OtherGetItem);
  // Same item id as the one before but bound, so the binding alone explains why it is missing from
  // the grid.
  bag.AddOneItem({.series = {22}, .item_id = 10, .is_bind = 1}, ItemGetType::OtherGetItem);
  Open();
  Depot(DEPOT);
  EXPECT_THAT(Page().GetBagGrid()->GetDataList(), SizeIs(1));  // The bound one is not offered.
  Page().SelectCellCallBack(ItemTipFrom::FROM_BAG_ON_GUILD_STORAGE, *Page().GetBagGrid()->GetCell(0));
  Page().SelectCellCallBack(ItemTipFrom::FROM_STORAGE_ON_GUILD_STORAGE, *Page().GetStorageGrid()->GetCell(1));
  ASSERT_THAT(items.tips, SizeIs(2));
  EXPECT_EQ(items.tips[0].item.source.As<ItemRecord>()->series.bits, 21U);
  EXPECT_EQ(items.tips[0].from, ItemTipFrom::FROM_BAG_ON_GUILD_STORAGE);
  // The depot stands with the highest item id first: 99 is in cell 0 and 13, which is series 4, in
  // cell 1.
  EXPECT_EQ(items.tips[1].item.source.As<ItemRecord>()->series.bits, 4U);  // The second by item id.
  EXPECT_EQ(items.tips[1].from, ItemTipFrom::FROM_STORAGE_ON_GUILD_STORAGE);
}

// The bound is the smaller of the allowance left and the coins held, in whole units of 10000 and
// not below zero: 25000 coins give 2, and an allowance of 9999 gives 0.
TEST_F(GuildStoragePageTest, TheKeypadBoundIsTheAllowanceLeftCappedByTheCoinsHeld) {
  struct Case {
    int64_t remaining, coins, bound;
  };
  const Case cases[] = {{10'000'000, 5'000'000, 500},  // Nothing donated yet: the coins bound it.
                        {10'000, 5'000'000, 1},
                        {10'000'000, 25'000, 2},
                        {9'999, 5'000'000, 0},
                        {-30'000, 5'000'000, 0}};  // More was given than the allowance.
  for (const Case& c : cases) {
    EXPECT_EQ(GuildStoragePage::CoinKeypadBound(c.remaining, c.coins), c.bound)
        << c.remaining << " " << c.coins;
  }
}

TEST_F(GuildStoragePageTest, TheKeypadStopsAtTheBoundFromTodaysDonationAndTheCoins) {
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 9'000'000;
  role.attrs[OBJ_ATTR::ACTOR_COIN] = 3'000'000;
  Open();
  // The allowance is 10 times 1000000 from the configuration. With 30000 left the bound is 3, so a
  // typed 9 is cut to 3.
  server.Push(SCTodayMyDonateCount{.today_donate_val = 9'970'000});  // 30000 left of 10000000.
  Page().OnClickEdit();
  ASSERT_NE(Page().GetKeypad(), nullptr);
  ui.FinishLoading(*Page().GetKeypad());
  for (const char digit : std::string("9")) Tap(FindByName(std::string("layout_num_") + digit));
  ui.Step();
  EXPECT_EQ(Page().GetKeypad()->GetNum(), 3);

  server.Push(SCTodayMyDonateCount{.today_donate_val = 0});  // Nobody is barred before donating.
  // The editor is opened again because the bound is taken when it opens; 99 now lies within it and
  // stays as typed.
  Page().OnClickEdit();
  for (const char digit : std::string("99")) Tap(FindByName(std::string("layout_num_") + digit));
  ui.Step();
  EXPECT_EQ(Page().GetKeypad()->GetNum(), 99);
}

TEST_F(GuildStoragePageTest, DonatingSendsTheConfirmedAmountInCoinsEveryTap) {
  Open();
  // Nothing has been confirmed yet, so the tap sends no message.
  Page().OnClickDonateEvent();
  EXPECT_THAT(server.Take<CSDonateGuildBankroll>(), IsEmpty());
  // The keypad counts in units of 10000 coins: the label keeps the 3, while the amount to send is
  // 30000.
  Page().OnOKCallBack(3);
  EXPECT_EQ(View().ui.Text("label_donate_coin").getString(), "3");
  EXPECT_EQ(Page().GetDonateCount(), 30000);
  Page().OnClickDonateEvent();
  // The amount is kept after sending, so a second tap donates the same again.
  Page().OnClickDonateEvent();
  const auto sent = server.Take<CSDonateGuildBankroll>();
  EXPECT_THAT(sent, ElementsAre(Field(&CSDonateGuildBankroll::donate_num, 30000U),
                                Field(&CSDonateGuildBankroll::donate_num, 30000U)));
  EXPECT_EQ(sent.at(0).opt_type, GUILD_DONATE_OPT::BIND_COIN);
}

// The page's controls read what they are: the filters and the player's contribution by their captions, and
// the button that reads "捐献" donates what was confirmed.
TEST_F(GuildStoragePageTest, TheControlsReadWhatTheyAreAndTheDonateButtonDonates) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_CON] = 70;
  Open();
  // Captions are searched for within this page only, so that equal words on other parts of the
  // view do not count.
  const Node& page = View().ui.Layout("layout_guild_storage");
  for (const char* caption : {"只显示可兑换", "只显示本职业", "我的贡献：", "捐献金币："})
    EXPECT_TRUE(ShowsText(caption, &page)) << caption;
  EXPECT_TRUE(ShowsText("70", &page));
  XButton& donate = View().ui.Button("btn_donate_coin");
  EXPECT_EQ(donate.getTitleText(), "捐献");
  // An amount has to be confirmed before the tap, as the button sends nothing without one.
  Page().OnOKCallBack(2);
  Tap(donate);
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSDonateGuildBankroll>(),
              ElementsAre(Field(&CSDonateGuildBankroll::donate_num, 20000U)));
}

TEST_F(GuildStoragePageTest, AReleasedLayoutDropsTheGridsAndANewOneStartsClean) {
  Open();
  // An amount and a ticked filter are left behind on purpose, to see that neither outlives the
  // layout.
  Page().OnOKCallBack(2);
  View().OnClickSelectBoxHandler("show_exchange");
  View().Close();
  // The layout is released some time after closing, so the test waits one second beyond that
  // delay.
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  // The page object outlives its layout, so its grid pointer and the view's must both be cleared,
  // or they would point at released grids.
  EXPECT_EQ(Page().GetStorageGrid(), nullptr);
  EXPECT_EQ(View().bag_grid, nullptr);
  Open();
  EXPECT_EQ(Page().GetDonateCount(), 0);
  EXPECT_FALSE(View().GetCheckBoxStatus("show_exchange"));
  ASSERT_NE(Page().GetStorageGrid(), nullptr);
  // The view and the page share one bag grid, so after reopening both pointers must name the same
  // new object.
  EXPECT_EQ(View().bag_grid, Page().GetBagGrid());
}

}  // namespace
}  // namespace ostrel::test
