#include "client/game/setting/SettingProtectCtrl.h"

#include <gmock/gmock.h>

#include <optional>

#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagFixture.h"
#include "client/game/common/MoneyType.h"
#include "client/game/setting/SettingCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/vo/BaseVo.h"
#include "client/game/zhanjiang/ZhanjiangData.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/HeroMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int HEALING = 561;      // Row 1's default entry, a new role's potion; 2 s between uses.
constexpr int SUN_WATER = 979;    // Row 2, entry 1; may be bought.
constexpr int TOWN_SCROLL = 992;  // Row 3, entry 1; once per fall of health.

class SettingProtectCtrlTest : public testing::Test {
 protected:
  SettingProtectCtrlTest() {
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10;
    role.attrs[OBJ_ATTR::CREATURE_MAX_HP] = 100;
    role.attrs[OBJ_ATTR::CREATURE_HP] = 100;
    server.Push(SCHeartBeatAck{.server_time = 1000});
    protect->SetSoldCheck([](int item_id) { return item_id == SUN_WATER; });
  }
  void Hold(std::vector<ItemRecord> items) { server.Push(SCRoleBagItemList{.item_list = std::move(items)}); }
  void SetHp(double hp) { role.SetAttr(OBJ_ATTR::CREATURE_HP, hp); }
  // Only the given recovery rows in use.
  void UseRows(std::initializer_list<int> rows) {
    for (int row = 1; row <= 3; ++row)
      options().ChangeCheckBoxState(14 + row, std::ranges::count(rows, row) > 0);
  }
  SettingData& options() { return settings->Data(); }
  std::vector<CSUseItemReq> Uses() { return server.Take<CSUseItemReq>(); }
  std::vector<CSNpcShopBuy> Buys() { return server.Take<CSNpcShopBuy>(); }
  // Past the request window, so the next change checks at once.
  void Wait(double seconds = SettingProtectCtrl::REQUEST_WINDOW + 0.05) { ui.RunFor(seconds); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  std::optional<TimeCtrl> time{std::in_place};
  BagCtrl bag;
  std::optional<SettingCtrl> settings{std::in_place};
  std::optional<SettingProtectCtrl> protect{std::in_place};
};

TEST_F(SettingProtectCtrlTest, TheNearestThresholdAtOrAboveTheHealthActs) {
  struct Case {
    double hp;
    std::vector<ItemRecord> bag;
    bool used;
    bool bought;
  };
  const Case cases[] = {
      {45, {Item(5, SUN_WATER)}, true, false},  // Rows 80 and 50: row 2 by the smaller margin.
      {45, {}, false, true},                    // Not held, but it can be bought.
      {50, {Item(5, SUN_WATER)}, true, false},  // Margin 0 acts.
      {85, {Item(5, SUN_WATER), Item(6, HEALING)}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    Hold(c.bag);
    SetHp(c.hp);
    const auto uses = Uses();
    EXPECT_THAT(uses, SizeIs(c.used ? 1 : 0));
    if (c.used) EXPECT_EQ(uses[0].series, Identity{5});
    EXPECT_THAT(Buys(), SizeIs(c.bought ? 1 : 0));
    SetHp(100);
    Wait(3);  // Past every cooldown and the wait for a purchase's answer.
    Uses();
    Buys();
  }
}

TEST_F(SettingProtectCtrlTest, ARowWhoseItemIsNeitherHeldNorBuyableIsPassedOver) {
  UseRows({1, 2, 3});
  Hold({Item(5, SUN_WATER)});
  SetHp(25);  // Row 3 (30 %) is nearer, but its scroll is not held.
  EXPECT_THAT(Uses(), ElementsAre(Field(&CSUseItemReq::series, Identity{5})));
  EXPECT_THAT(Buys(), IsEmpty());
}

TEST_F(SettingProtectCtrlTest, AnItemWaitsForItsCooldownAndNoOtherRowIsTried) {
  UseRows({1, 2});
  Hold({Item(6, HEALING), Item(5, SUN_WATER)});
  SetHp(70);
  EXPECT_THAT(Uses(), SizeIs(1));
  Wait();
  SetHp(69);  // Row 1 again, within its 2 s.
  EXPECT_THAT(Uses(), IsEmpty());
  Wait(1.6);
  SetHp(68);
  EXPECT_THAT(Uses(), ElementsAre(Field(&CSUseItemReq::series, Identity{6})));
}

TEST_F(SettingProtectCtrlTest, AOncePerFallItemWaitsForALossOfHealth) {
  UseRows({3});
  Hold({Item(7, TOWN_SCROLL)});
  SetHp(20);  // The attribute store alone: the scene has not told of a loss.
  EXPECT_THAT(Uses(), IsEmpty());
  HpChangePort::Get().OnMainRoleHpDropped();
  Wait();
  SetHp(19);
  EXPECT_THAT(Uses(), SizeIs(1));
  EXPECT_FALSE(protect->reduce_hp_flag);
  Wait(1.5);  // Past its 1 s cooldown.
  SetHp(18);
  EXPECT_THAT(Uses(), IsEmpty());
}

TEST_F(SettingProtectCtrlTest, ManyChangesInAWindowMakeOneCheckAndOneMore) {
  Config::SettingDefaults defaults = options().Defaults();
  defaults.recovery_lines[1].items[0].cdTime = 0;
  settings.reset();  // Options whose row 2 item has no cooldown.
  settings.emplace(defaults);
  Hold({Item(5, SUN_WATER)});
  for (int change = 0; change < 10; ++change) {
    SetHp(45 - change);
    ui.RunFor(0.02);
  }
  EXPECT_THAT(Uses(), SizeIs(1));
  ui.RunFor(0.4);  // The window of the first check ends: one more.
  EXPECT_THAT(Uses(), SizeIs(1));
  Wait(1);  // Nothing was asked during the second window.
  EXPECT_THAT(Uses(), IsEmpty());
}

TEST_F(SettingProtectCtrlTest, APurchaseIsNotRepeatedWhileItsAnswerIsAwaited) {
  SetHp(45);
  EXPECT_THAT(Buys(), ElementsAre(Field(&CSNpcShopBuy::item_id, SUN_WATER)));
  Wait();
  SetHp(44);  // The answer has not come yet.
  EXPECT_THAT(Buys(), IsEmpty());
  server.Push(SCAddOneItemToBag{.equip = Item(9, SUN_WATER), .reason = ItemGetType::OtherGetItem});
  Wait();
  SetHp(43);
  EXPECT_THAT(Uses(), ElementsAre(Field(&CSUseItemReq::series, Identity{9})));

  // A purchase that brings nothing was refused: it is not made again in a loop, only once the refusal's wait
  // is over. The periodic check may come first; either way one purchase goes out in each stretch.
  Hold({});
  Wait(2.1);  // Past the use's cooldown.
  SetHp(42);
  Wait();
  EXPECT_THAT(Buys(), SizeIs(1));
  for (int check = 0; check < 10; ++check) {
    Wait(SettingProtectCtrl::BUY_ANSWER_WAIT + 0.1);
    SetHp(41 - check);
  }
  EXPECT_THAT(Buys(), IsEmpty());
  Wait(SettingProtectCtrl::BUY_REFUSED_WAIT);
  SetHp(30);
  Wait();
  EXPECT_THAT(Buys(), SizeIs(1));
}

// A new role starts with the healing potion that the first row holds; with none left the player is told once
// why nothing heals, and again once the bag has had one.
TEST_F(SettingProtectCtrlTest, ANewRolesPotionHealsAndWithoutOneThePlayerIsToldOnce) {
  protect.reset();
  Notices notices;
  protect.emplace();
  options().ChangeCheckBoxState(CHECK_BOX_TYPE::AUTO_SHOP_DRUGS, false);
  Hold({Item(4, HEALING)});
  SetHp(64);  // Only row 1 (80 %) is in reach.
  EXPECT_THAT(Uses(), ElementsAre(Field(&CSUseItemReq::series, Identity{4})));
  Hold({});
  Wait(3);
  SetHp(63);
  EXPECT_THAT(Uses(), IsEmpty());
  EXPECT_THAT(notices.Shown(), ElementsAre("背包中没有回春药，无法自动补血"));
  Wait(5);
  SetHp(62);
  Wait(3);
  EXPECT_THAT(notices.Shown(), IsEmpty());
}

TEST_F(SettingProtectCtrlTest, ADeadRoleDrinksNothing) {
  Hold({Item(4, HEALING)});
  SetHp(0);
  Wait(3);
  EXPECT_THAT(Uses(), IsEmpty());
}

// The recovery table may name an item that the bag shop does not sell: it is never asked for, and the player
// is told once why the row's potion is not bought.
TEST_F(SettingProtectCtrlTest, AnItemTheShopDoesNotSellIsNotBoughtAndThePlayerIsToldOnce) {
  protect.reset();
  Notices notices;
  protect.emplace();
  protect->SetSoldCheck([](int) { return false; });
  SetHp(45);
  EXPECT_THAT(notices.Shown(), ElementsAre("商店不出售太阳水，无法自动购买"));
  Wait(5);  // The notice has gone.
  for (const double hp : {44, 43, 42}) {
    SetHp(hp);
    Wait(3);
    EXPECT_THAT(notices.Shown(), IsEmpty()) << hp;
  }
  EXPECT_THAT(Buys(), IsEmpty());
}

// A potion used at full health and inner power would be spent for nothing: it is kept and the player told;
// once either is below its maximum it goes out, and other items go out whatever the health.
TEST_F(SettingProtectCtrlTest, APotionUsedAtFullHealthIsKeptAndThePlayerIsTold) {
  Notices notices;
  server.Push(SCRoleBagItemList{.item_list = {Item(1, SUN_WATER), Item(2, 601)}});
  server.Push(SCItemConfig{.item_list = {Config(SUN_WATER, itMedicaments), Config(601, itItemDiamond)}});
  role.attrs[OBJ_ATTR::CREATURE_MAX_HP] = 100;
  role.attrs[OBJ_ATTR::CREATURE_MAX_MP] = 50;
  struct Case {
    Identity series;
    double hp, mp;
    bool sent;
  };
  for (const Case& c : {Case{{1}, 100, 50, false}, Case{{1}, 99, 50, true}, Case{{1}, 100, 10, true},
                        Case{{2}, 100, 50, true}}) {
    role.attrs[OBJ_ATTR::CREATURE_HP] = c.hp;
    role.attrs[OBJ_ATTR::CREATURE_MP] = c.mp;
    BagCtrl::SendUseItem(c.series);
    EXPECT_THAT(server.Take<CSUseItemReq>(), SizeIs(c.sent ? 1 : 0)) << c.series.bits << " " << c.hp << " " << c.mp;
  }
  EXPECT_THAT(notices.Shown(), ElementsAre("生命值已满，无需使用"));
}

TEST_F(SettingProtectCtrlTest, NothingIsBoughtWithoutTheShoppingBoxOrBeforeTheServersClock) {
  options().ChangeCheckBoxState(25, false);
  SetHp(45);
  EXPECT_THAT(Buys(), IsEmpty());
  options().ChangeCheckBoxState(25, true);
  time.reset();
  time.emplace();  // No heartbeat answer yet.
  Wait();
  Hold({Item(5, SUN_WATER)});
  SetHp(44);
  EXPECT_THAT(Uses(), IsEmpty());
  EXPECT_THAT(Buys(), IsEmpty());
}

TEST_F(SettingProtectCtrlTest, ThePeriodicCheckComesEveryThreeSeconds) {
  Hold({Item(5, SUN_WATER)});
  role.attrs[OBJ_ATTR::CREATURE_HP] = 45;  // Unannounced.
  ui.RunFor(SettingProtectCtrl::CHECK_INTERVAL + 0.1);
  EXPECT_THAT(Uses(), SizeIs(1));
  ui.RunFor(SettingProtectCtrl::CHECK_INTERVAL);
  EXPECT_THAT(Uses(), SizeIs(1));
}

TEST_F(SettingProtectCtrlTest, HealthNumbersAreHandedOnToTheProviderBefore) {
  protect.reset();
  struct Numbers final : HpChangePort {
    void OnChangeHp(Vec2, int value, int, bool) override { values.push_back(value); }
    std::vector<int> values;
    Binding binding{*this};
  } numbers;
  protect.emplace();
  HpChangePort::Get().OnChangeHp({}, 12, 0, true);
  HpChangePort::Get().OnMainRoleHpDropped();
  EXPECT_THAT(numbers.values, ElementsAre(12));
  EXPECT_TRUE(protect->reduce_hp_flag);
  protect.reset();  // Before the provider it hands on to.
}

FallItemVo Drop(int item_id, std::optional<int64_t> type, std::optional<int64_t> level = {}) {
  FallItemVo drop;
  drop.item_id = item_id;
  drop.item_type = type;
  drop.level = level;
  return drop;
}

TEST_F(SettingProtectCtrlTest, ThePickUpFilter) {
  struct Case {
    const char* what;
    FallItemVo drop;
    int cells;
    bool expected;
  };
  const Case cases[] = {
      {"ingots into a full bag", Drop(0, EMONEYTYPE::MTYUANBAO), 0, true},
      {"coins with box 19 off", Drop(0, 0), 10, false},
      {"a level-45 weapon", Drop(101, itWeapon, 45), 10, false},
      {"a level-60 weapon", Drop(102, itWeapon, 60), 10, true},
      {"a level-60 weapon into a full bag", Drop(102, itWeapon, 60), 0, false},
      {"a material (box 20 on)", Drop(103, itFunctionItem), 10, true},
      {"a drug (box 18 off)", Drop(104, itMedicaments), 10, false},
      {"anything else (box 21 off)", Drop(105, {}), 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = c.cells;
    EXPECT_EQ(SettingProtectData::CheckPickFallItemSetting(&c.drop), c.expected);
  }
  EXPECT_FALSE(SettingProtectData::CheckPickFallItemSetting(nullptr));
  options().ChangeCheckBoxState(19, true);
  const FallItemVo coins = Drop(0, 0);
  EXPECT_TRUE(SettingProtectData::CheckPickFallItemSetting(&coins));
  options().SetDownBoxData(14, 3, 0);  // 70 and above.
  const FallItemVo weapon = Drop(102, itWeapon, 60);
  EXPECT_FALSE(SettingProtectData::CheckPickFallItemSetting(&weapon));
}

TEST_F(SettingProtectCtrlTest, VoiceMessagesPlayAtOnceOnlyOnTheWorldAndGuildChannels) {
  EXPECT_FALSE(SettingProtectData::SettingPlayNow(CHANNEL_TYPE::TEAM));
  EXPECT_TRUE(SettingProtectData::SettingPlayNow(CHANNEL_TYPE::WORLD));
  EXPECT_TRUE(SettingProtectData::SettingPlayNow(CHANNEL_TYPE::GUILD));
  options().ChangeCheckBoxState(9, false);
  EXPECT_FALSE(SettingProtectData::SettingPlayNow(CHANNEL_TYPE::WORLD));
  EXPECT_TRUE(SettingProtectData::SettingPlayNow(CHANNEL_TYPE::GUILD));
}

}  // namespace
}  // namespace ostrel::test

namespace ostrel::test {
namespace {

TEST_F(SettingProtectCtrlTest, TheHeroCallSendsARestingHeroOutWhenTheBoundCoinsCoverIt) {
  EXPECT_FALSE(protect->CheckCallHeroSetting());  // Its option is held by no slot.
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = ZhanjiangData::EXPENDMONEY - 1;
  EXPECT_FALSE(SettingProtectCtrl::CallHero());
  EXPECT_THAT(server.Take<CSSetHeroStateReq>(), IsEmpty());
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = ZhanjiangData::EXPENDMONEY;
  EXPECT_TRUE(SettingProtectCtrl::CallHero());  // No hero data: it rests.
  EXPECT_THAT(server.Take<CSSetHeroStateReq>(),
              ElementsAre(Field(&CSSetHeroStateReq::hero_state, HERO_STATE::SHOW)));
  ZhanjiangData hero;
  hero.SetHeroState(SCIssueHeroState{.hero_state = 1});
  EXPECT_FALSE(SettingProtectCtrl::CallHero());  // Out already.
  EXPECT_THAT(server.Take<CSSetHeroStateReq>(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
