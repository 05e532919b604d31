// The growth features against the real server: a special ring is activated and upgraded from its window, and
// runes are worn into their vessel, cut into essence and the essence spent on the vessel's next level.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/expjade/ExpJadeCtrl.h"
#include "client/game/explore/ExploreCtrl.h"
#include "client/game/jifenequipment/JiFenEquipmentCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTipRow.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mars/MarsCtrl.h"
#include "client/game/refiningexp/RefiningExpCtrl.h"
#include "client/game/role/EquipData.h"
#include "client/game/rune/RuneCtrl.h"
#include "client/game/specialring/SpecialRingCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ExplorePort.h"
#include "client/ports/RolePort.h"
#include "e2e/PlayerControls.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

// Runs a real client against a server process and checks six ways in which a role grows, each in a
// test with its own new role. A test logs in, has the server grant levels, coins or items through
// control requests, then acts by tapping widgets or by calling a controller. Answers come back
// over the network, so each step waits until the client's singletons show the result before the
// next one relies on it. EnterWithNewRole must come first, since it creates the client that the
// waits run.
constexpr int MATERIAL = 1227;
constexpr int FIRST_RING = 1177, SECOND_RING = 1178;
constexpr int LEFT_RING_SLOT = 15;
constexpr int RUNE = 2201;      // The new role's own, for hole 0 of vessel 0.
constexpr int CUT_RUNE = 2203;  // 100 essence each.

class GrowthRoadTest : public testing::Test {
 protected:
  static ItemData& items() { return *ItemData::Instance; }
  static uint32_t RoleId() { return GameVoManager::Instance->GetMainRoleVo().RoleId(); }
  // The main screen's notice of a full experience jade, while it stands.
  static const MainUiIcon* JadeNotice() {
    // A missing view, chat strip or tip row counts as no notice, so a wait can call this on every
    // frame while the main screen is still being built.
    const MainuiView* view = MainuiCtrl::Instance->GetView();
    const MainuiTipRow* row =
        view != nullptr && view->GetChat() != nullptr ? view->GetChat()->GetTipRow() : nullptr;
    if (row == nullptr) return nullptr;
    for (const auto& icon : row->GetIcons()) {
      // Both conditions matter: an icon of the right kind that is hidden is passed over and the
      // search goes on.
      if (MainuiTipRow::DataOf(*icon)->kind == MAINUI_TIP_TYPE::EXPBALL && icon->IsVisible())
        return icon.get();
    }
    return nullptr;
  }
  // Gives 0 when the slot holds no item record, so comparing it with a ring's id is just false
  // until the ring is worn.
  static int WornItem(int slot) {
    const AnyValue worn = EquipData::Instance->GetGridData(slot);
    const auto* record = worn.As<ItemRecord>();
    return record != nullptr ? record->item_id : 0;
  }

  // Throws because a fatal gtest assertion would only leave this helper and let the test run on;
  // the exception ends the whole test body.
  static void Require(bool holds, int line) {
    if (!holds) throw std::runtime_error("the growth road got stuck at line " + std::to_string(line));
  }
  // The default argument is evaluated where Await is called, so the error names the step that got
  // stuck and not this helper. A wait inside Give or EnterWithNewRole names its place in that
  // helper.
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }

  // The role name given here must stay the one that SetAttrs and Give send to the server.
  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"), __LINE__);
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  }
  // Does not wait for the client to learn the values; a test that depends on one awaits it itself.
  void SetAttrs(std::initializer_list<std::pair<int, double>> attrs) {
    test::SetAttrs(server, "Hero", attrs);
  }
  void Give(int item_id, int count) {
    server.Control("game/equip/give",
                   Json::Object({{"role", "Hero"}, {"item_id", item_id}, {"count", count}}));
    // Copies already in the bag count too, so the wait proves delivery only for an item the role
    // held none of.
    Await([=] { return items().GetItemNumInBagById(item_id) >= count; });
  }

  // Declared before the client, so that it is destroyed after it and the client never outlives its
  // server.
  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(GrowthRoadTest, ASpecialRingIsActivatedAndUpgradedFromItsWindow) {
  EnterWithNewRole();
  SetAttrs({{OBJ_ATTR::CREATURE_LEVEL, 70}, {OBJ_ATTR::ACTOR_BIND_COIN, 30000}});
  Give(MATERIAL, 10);
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 70; });

  test::OpenByMainScreenIcon(*client, "13", ViewName::SpecialRing);
  SpecialRingView& view = SpecialRingCtrl::Instance->View();
  test::OpenTab(*client, view, view.Tabs(), TabIndex::special_ring_fuhuo);
  // The activate button is null at first, so an open and loaded window is not enough for the tap.
  Await([&view] { return view.IsOpen() && view.IsLoaded() && view.ActivateButton() != nullptr; });
  test::Tap(view.ActivateButton());
  Await([] { return WornItem(LEFT_RING_SLOT) == FIRST_RING; });
  Await([&view] { return view.ui.Button("btn_upgrade").isVisible(); });
  // The wait ends as soon as the button turns visible; a moment more lets the client run on before
  // it is touched.
  client->RunFor(0.1);

  test::Tap(view.ui.Button("btn_upgrade"));
  Await([] { return WornItem(LEFT_RING_SLOT) == SECOND_RING; });
  // Activation and upgrade together use up exactly the 10 materials and the 30000 coins given
  // above.
  EXPECT_EQ(items().GetItemNumInBagById(MATERIAL), 0);
  EXPECT_EQ(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_COIN), 0);
}

TEST_F(GrowthRoadTest, RunesAreWornUpgradedAndCut) {
  EnterWithNewRole();
  Await([] { return items().GetItemNumInBagById(RUNE) == 1; });
  RuneData& runes = RuneCtrl::Instance->Data();
  EXPECT_EQ(runes.GetIsCanWear(), 1);

  // The request names the rune by its series, which belongs to this one item, and not by its item
  // id.
  RuneCtrl::WearOneRune(items().GetItem(RUNE)->series);
  // This getter counts vessels from 1, so vessel 0 is read with 1, while its holes are counted
  // from 0.
  Await([&runes] { return runes.GetOneVesselInfo(1).holeList[0] == RUNE; });
  Await([] { return items().GetItemNumInBagById(RUNE) == 0; });

  Give(CUT_RUNE, 5);
  runes.InitBagAndStorage();
  // Loops over a copy, because putting a rune in the cut list may change the list it was picked
  // from.
  for (const ItemRecord& rune : std::vector(runes.GetRuneBag_CutOut())) {
    RuneCtrl::Instance->PutOneRuneDataInCutUpList(rune);
  }
  // Five runes at 100 each, counted before any cut has been requested.
  EXPECT_EQ(runes.GetCutEssence(), 500);
  // One request goes out for each rune, so the wait below is for the total and not for the first
  // change.
  for (const ItemRecord& rune : runes.GetRuneStorage()) RuneCtrl::CutOutOneRune(rune);
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_RUNE_ESSENCE) == 500; });
  Await([] { return items().GetItemNumInBagById(CUT_RUNE) == 0; });

  RuneCtrl::UpgradeOneRune(2, 0);  // Vessel 0 needs 400 essence to rise.
  Await([&runes] { return runes.GetOneVesselInfo(1).vesselLevel == 1; });
  // 500 gained less the 400 for the level leaves 100.
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_RUNE_ESSENCE) == 100; });
  EXPECT_EQ(runes.GetOneVesselInfo(1).holeList[0], RUNE);
}

TEST_F(GrowthRoadTest, ExperienceIsRefinedUntilTheServerClockEndsThePeriod) {
  EnterWithNewRole();
  SetAttrs({{OBJ_ATTR::ACTOR_GOLD, 1000}});
  RefiningExpData& refining = RefiningExpCtrl::Instance->Data();
  // The server's time is read further down, so the first heartbeat's answer is awaited along with
  // the icon.
  Await([&refining] { return refining.GetIconIsOpen() && TimeCtrl::Instance->HeartBeatAckHasSend(); });
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) == 1000; });

  test::OpenByMainScreenIcon(*client, "41", ViewName::RefiningExp);
  RefiningExpView& view = RefiningExpCtrl::Instance->View();
  Await([&view] { return view.IsOpen() && view.IsLoaded() && view.IsCountingDown(); });
  client->RunFor(0.1);
  test::Tap(view.ui.Button("btn_get_exp"));
  // The count runs downwards: one use leaves the day's maximum less one.
  Await([&refining] { return refining.GetNowCount() == refining.GetMaxCountDay() - 1; });
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) < 1000; });

  // Past the period on the server's clock, which the client learns at its next heartbeat.
  const double later = TimeCtrl::Instance->GetServerTime() + 8 * 86400.0;
  server.Control("game/clock", Json::Object({{"unix_time", later}}));
  // Setting the server's clock does not move the client's at once; the period can be judged only
  // when the client's time has caught up.
  Await([later] { return TimeCtrl::Instance->GetServerTime() >= later; });
  EXPECT_FALSE(refining.GetIconIsOpen());
  RefiningExpCtrl::SendRefiningExpReq(0);
  Await([&view] { return !view.IsOpen(); });
}

TEST_F(GrowthRoadTest, TreasurePointsWonInTheHuntAreExchangedInTheWindowThatAnItemTipLinksTo) {
  constexpr int OIL = 507;      // Row 6 of the materials group: 2 points.
  constexpr int TEN_DRAWS = 2;  // 900 ingots, 10 treasure points a prize.
  EnterWithNewRole();
  SetAttrs({{OBJ_ATTR::ACTOR_GOLD, 1000}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) == 1000; });
  ExploreCtrl::SendXunbaoReq(TEN_DRAWS);
  // Ten prizes at 10 points each make 100.
  Await([] { return ExplorePort::Get().GetTreasureJifen() == 100; });

  // A flask of oil in the bag: its detail window tells where more comes from, with a link there.
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", OIL}}));
  Await([] { return items().GetItemNumInBagById(OIL) == 1 && items().GetItemConfig(OIL) != nullptr; });
  ItemTipsView& tip = TipsCtrl::Instance->GetItemTip();
  ItemPort::Get().OpenItem(CellItem{.item_id = OIL, .source = AnyValue(items().GetItem(OIL))},
                           ItemTipFrom::FROM_BAG, {});
  // The link's text is awaited by itself, as an open and loaded tip may not show it yet.
  Await([&tip] { return tip.IsOpen() && tip.IsLoaded() && test::FindByText("寻宝积分兑换") != nullptr; });
  client->RunFor(0.1);
  // Looked up again, because the client has run since the wait found it.
  test::Tap(test::FindByText("寻宝积分兑换"));

  JiFenEquipmentView& window = JiFenEquipmentCtrl::Instance->View();
  Await([&window] { return window.IsOpen() && window.IsLoaded(); });
  Await([&window] { return window.ui.Text("txt_count").getString() == "100"; });
  window.ChangeToIndex(TreasureIntegral::MATERIALS);
  constexpr int OIL_ROW = 6;
  // Returns null while the list, the row or the row's data is missing, so the waits can call it
  // before the list is filled.
  const auto button_of = [&window](int row) -> Node* {
    ListOf<ExchangeItemRender>* list = window.ExchangeList();
    ExchangeItemRender* render = list != nullptr ? list->GetItemAt(row) : nullptr;
    if (render == nullptr || render->Data() == nullptr) return nullptr;
    return render->ui.Find("btn_item_duihuan");
  };
  // Visible is not enough: the widget hit at the button's centre must be the button itself, which
  // fails when the row is clipped or something covers it.
  const auto reachable = [&button_of](int row) {
    Node* button = button_of(row);
    return button != nullptr && button->isVisibleInTree() &&
           Director::Instance->getInput().WidgetAt(test::ScreenCenterOf(*button)).get() == button;
  };
  // Row 1 being reachable shows that the list takes touches. The oil's row needs only its data and
  // an enabled button here, since it is not yet in view.
  Await([&] {
    const ExchangeItemRender* row = window.ExchangeList()->GetItemAt(OIL_ROW);
    return reachable(1) && row != nullptr && row->Data() != nullptr && row->Data()->entry.item_id == OIL &&
           row->ui.Button("btn_item_duihuan").isEnabled();
  });
  // The oil's row stands below the list's fold: the player scrolls up to it.
  test::ScrollIntoView(*client, *window.ExchangeList()->GetView(), [&] { return button_of(OIL_ROW); });
  Await([&] { return reachable(OIL_ROW); });
  test::Tap(button_of(OIL_ROW));
  Await([] { return items().GetItemNumInBagById(OIL) == 2; });
  // 100 points less the 2 for the oil.
  Await([] { return ExplorePort::Get().GetTreasureJifen() == 98; });
  const JiFenEquipmentData& data = JiFenEquipmentCtrl::Instance->Data();
  // The list must hold an entry before front() may be called on it.
  Await([&data] { return !data.GetInfo().empty(); });
  EXPECT_THAT(data.GetInfo().front(), testing::HasSubstr("Hero"));
}

TEST_F(GrowthRoadTest, AWarPetIsActivatedAndSentToFight) {
  EnterWithNewRole();
  SetAttrs({{OBJ_ATTR::CREATURE_LEVEL, 70}});  // The first pet asks for level 50.
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 70; });
  MarsData& pets = MarsCtrl::Instance->Data();
  MarsCtrl::GetMarsList();
  Await([&pets] { return pets.GetPetData() && !pets.GetPetData()->empty(); });
  EXPECT_EQ(pets.HasActiveMars(), 1);
  // Reads the list afresh on each call, so an update that replaces it is seen.
  const auto state = [&pets] { return pets.GetPetData()->front().state; };

  MarsCtrl::SetMarsState(1);
  // The same request moves the pet on by one step, first to rest and then to fight, so the first
  // answer must be in before it is sent again.
  Await([&] { return state() == Mars_state::REST; });
  MarsCtrl::SetMarsState(1);
  Await([&] { return state() == Mars_state::FIGHT; });
  // Two requests were sent but only the second put the pet in a fight, so the count is 1.
  EXPECT_EQ(pets.GetPetData()->front().fight_times, 1);
}

// A full jade puts up the main screen's notice, which opens the jade's window, where its experience is taken.
TEST_F(GrowthRoadTest, AFullJadesNoticeOpensItsWindowWhereItsExperienceIsTaken) {
  constexpr int JADE =
      1320;  // The new role's own holds nothing yet; its free option gives 100000 experience.
  EnterWithNewRole();
  Await([] { return items().GetItem(JADE) != nullptr && items().GetItemConfig(JADE) != nullptr; });
  EXPECT_EQ(JadeNotice(), nullptr);  // The new role's jade is empty.
  // Read before the gain: the level sums at the end hold only if the role starts from 0.
  const double experience = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_EXP_L);
  // A full jade of the test control's, as a hundred thousand experience of kills would fill one.
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(RoleId())}, {"item_id", JADE}, {"exp_jade", 100000}}));
  // Two jades are the role's own empty one and the full one just given.
  Await([] { return items().GetItemNumInBagById(JADE) == 2 && JadeNotice() != nullptr; });
  test::OpenBy(*client, JadeNotice()->GetView()->TextureLayout(), ViewName::ExpJadeView,
               "the full jade's notice");
  ExpJadeView& view = ExpJadeCtrl::Instance->View();
  Await(
      [&view] { return view.IsOpen() && view.IsLoaded() && view.ui.Button("btn_get_jingyan").isEnabled(); });
  EXPECT_EQ(view.ui.Text("lab_cur_exp").getString(), "100000/100000");
  client->RunFor(0.1);
  test::Tap(view.ui.Button("btn_get_jingyan"));
  Await([] { return ExpJadeCtrl::Instance->Data().GetExpJadeDayCount(JADE) == 1; });
  Await([] { return items().GetItemNumInBagById(JADE) == 1; });  // The full one is used up.
  // The 100000 level the new role by the level table: 85500 to level 10, 14500 held.
  EXPECT_EQ(experience, 0);
  // Level 10 takes 85500 of the 100000, and the remaining 14500 is the experience still held.
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 10; });
  EXPECT_EQ(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_EXP_L), 14500);
  EXPECT_FALSE(view.IsOpen());
  // The jade left in the bag is the empty one, so no notice may stand.
  EXPECT_EQ(JadeNotice(), nullptr);
}

}  // namespace
}  // namespace ostrel
