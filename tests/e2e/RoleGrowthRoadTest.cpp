// The role's growth against the real server: reincarnating and exchanging soul, activating and feeding the
// wings, gaining fashions and a title by using their items from the bag, wearing a fashion of the wardrobe
// and wearing the title, each through its window's buttons.

#include <gmock/gmock.h>

#include <optional>
#include <source_location>
#include <string>

#include "client/game/bag/ItemData.h"
#include "client/game/common/InnerLayerType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/KeyEquipView.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/IntroPage.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/role/view/TitlePage.h"
#include "client/game/role/view/WordrobePage.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/title/TitleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/wing/WingNewCtrl.h"
#include "client/game/wing/WingNewView.h"
#include "client/game/wordrobe/WordrobeCtrl.h"
#include "client/gameui/widgets/TabbarBtn.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Grower";

class RoleGrowthRoadTest : public test::WorldRoadFixture {
 protected:
  void SetAttrs(std::initializer_list<std::pair<int, double>> attrs) {
    test::SetAttrs(server, ROLE, attrs);
    const auto settled = attrs;
    Await([settled] {
      for (const auto& [slot, value] : settled) {
        if (Attr(slot) != value) return false;
      }
      return true;
    });
  }
  static double Attr(int slot) { return RoleData::Instance->GetAttr(slot); }
  static RoleNewView& View() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  // A test item in the bag, used through its detail window's use button.
  void GiveAndUse(int item_id) {
    server.Control(
        "game/give_item",
        Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                      {"item_id", item_id}}));
    ItemData& items = *ItemData::Instance;
    Await([&items, item_id] {
      return items.GetItem(item_id) != nullptr && items.GetItemConfig(item_id) != nullptr;
    });
    ItemTipsView& tip = TipsCtrl::Instance->GetItemTip();
    ItemPort::Get().OpenItem(CellItem{.item_id = item_id, .source = AnyValue(items.GetItem(item_id))},
                             ItemTipFrom::FROM_BAG, {});
    Await([&tip] { return tip.IsOpen() && tip.IsLoaded(); });
    client->RunFor(0.1);
    test::Tap(tip.ui.Get("btn_operate_2"));  // Use.
    Await([&items, item_id] { return items.GetItem(item_id) == nullptr; });
  }
  // The sheet that the main role's wings play on its figure, on whichever of their layers; "" for none.
  static std::string WingSheet() {
    MainRole* role = Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
    if (role == nullptr) return "";
    for (const int layer : {InnerLayerType::ChibangUp, InnerLayerType::ChibangDown}) {
      const auto sprite =
          std::dynamic_pointer_cast<AnimateSprite>(role->GetModel().GetLayerNode(GRQ_SCENE_OBJ, layer));
      if (sprite && sprite->isVisible() && sprite->isPlaying()) return sprite->getAnimatePath();
    }
    return "";
  }
  void OpenRole(int page) {
    Await([] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen");
    test::OpenBy(*client, *MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role,
                 "the role's head");
    test::OpenTab(*client, View(), View().GetTabbar(), page);
    Await([page] { return View().IsPageBuilt(page) && View().GetShowIndex() == page; });
  }
};

TEST_F(RoleGrowthRoadTest, ReincarnatesForSoulAndExchangesExperienceAndCoinsForSoul) {
  EnterWithNewRole(ROLE);
  SetAttrs({{OBJ_ATTR::CREATURE_LEVEL, 85},
            {OBJ_ATTR::ACTOR_CIRCLE_SOUL, 2000},
            {OBJ_ATTR::ACTOR_EXP_L, 200000},
            {OBJ_ATTR::ACTOR_COIN, 50000}});
  OpenRole(TabIndex::role_zhuansheng);
  Await([] { return test::TextOf(View().ui.Get("lbl_zs_exchange_count")) == "5"; });
  test::Tap(View().ui.Get("btn_zhuansheng"));
  Await([] { return Attr(OBJ_ATTR::ACTOR_CIRCLE) == 1; });
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 1000);
  test::Tap(View().ui.Get("btn_zs_exchange"));
  Await([] { return test::TextOf(View().ui.Get("lbl_zs_exchange_count")) == "4"; });
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 1200);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), 30000);
  Await([] { return test::TextOf(View().ui.Get("lbl_zs_soul")) == "1200 / 3000"; });
}

TEST_F(RoleGrowthRoadTest, ASoulItemBoughtForUseAtOnceAddsItsSoul) {
  EnterWithNewRole(ROLE);
  SetAttrs({{OBJ_ATTR::ACTOR_GOLD, 50}});
  CSBuyItemFromStore{.buy_id = 101, .buy_count = 2, .auto_use = 1}.EncodeAndSend();  // 20 ingots a piece.
  Await([] { return Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL) == 200; });
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 10);
  CSBuyItemFromStore{.buy_id = 101, .buy_count = 1, .auto_use = 1}.EncodeAndSend();  // Too few ingots.
  const auto answers = [this] { return test::RequestsSeen<CSBuyItemFromStore>(server).size(); };
  Await([&answers] { return answers() == 2; });
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 200);
}

TEST_F(RoleGrowthRoadTest, ActivatesTheWingsAndFeedsThemWithIngotsForTheMissingFeathers) {
  EnterWithNewRole(ROLE);
  SetAttrs(
      {{OBJ_ATTR::ACTOR_GOLD, 1000}, {OBJ_ATTR::CREATURE_LEVEL, 55}});  // The wings' icon takes taps from 55.
  test::OpenByMainScreenIcon(*client, "05", ViewName::WingNew);
  WingNewView& wings = WingNewCtrl::Instance->View();
  Await([] { return WingNewData::Instance->GetWingLevel() == 0; });
  Await([&wings] { return wings.IsLoaded() && wings.ui.Button("btn_active").isVisible(); });
  EXPECT_EQ(WingSheet(), "");
  test::Tap(wings.ui.Get("btn_active"));
  Await([] { return WingNewData::Instance->GetWingLevel() == 1; });
  Await([] { return WingSheet().starts_with("res/chibang/1/"); });  // The first form, on the role.
  test::Tap(wings.ui.Get("btn_use_gold"));
  EXPECT_TRUE(wings.IsUseGold());
  test::Tap(wings.ui.Get("btn_upgrade"));
  Await([] { return WingNewData::Instance->GetWingExp() == 1; });
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == 900; });  // Five feathers at 20 ingots.
}

TEST_F(RoleGrowthRoadTest, GainsFashionsFromTheirItemsWearsOneAndCountsATimedOneDown) {
  EnterWithNewRole(ROLE);
  GiveAndUse(7001);  // A weapon fashion for good.
  GiveAndUse(7102);  // A clothes fashion for an hour.
  OpenRole(TabIndex::role_wordrobe);
  auto& page = static_cast<WordrobePage&>(*View().GetPage(TabIndex::role_wordrobe));
  Await([&page] { return page.GetSelection() && page.GetSelection()->itemId == 7001; });
  test::Tap(View().ui.Get("btn_wear"));
  Await([] { return WordrobeCtrl::Instance->armIndex == 1; });
  Await([] { return View().ui.Button("btn_wear").getTitleText() == "卸下"; });
  Await([] { return Attr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE) == 1; });  // The fashion's look.
  page.ShowWordrobeByType(WordrobePage::TIMED_GROUP);
  Await([&page] { return page.GetSelection() && page.GetSelection()->itemId == 7102; });
  ASSERT_TRUE(page.GetTimeLeft());
  EXPECT_NEAR(*page.GetTimeLeft(), 3600, 5);  // The heartbeat's clock may trail the server's by a second.
}

TEST_F(RoleGrowthRoadTest, TheIntroPageNamesTheGuildThatTheServerTells) {
  server.Control("game/guild/name", Json::Object({{"role", ROLE}, {"guild_name", "青云"}}));
  EnterWithNewRole(ROLE);
  OpenRole(TabIndex::role_intro);
  EXPECT_THAT(test::TextOf(View().ui.Get("rich_role_guild")), testing::HasSubstr("青云"));
}

TEST_F(RoleGrowthRoadTest, GainsATimedTitleFromItsItemAndWearsIt) {
  EnterWithNewRole(ROLE);
  Await([] { return TitleData::Instance != nullptr; });
  GiveAndUse(7201);
  Await([] { return TitleData::Instance->GetTitleActive(3); });
  OpenRole(TabIndex::role_title);
  auto& page = static_cast<TitlePage&>(*View().GetPage(TabIndex::role_title));
  Await([&page] { return page.GetChosen() == 3; });
  // The role's model wears the chosen title over its head.
  Await(
      [] {
        const auto records = test::CaptureOf(View().ui.Layout("layout_title_model"));
        const auto drawn = [&](std::string_view part) {
          return std::ranges::any_of(records, [&](const RecordingCanvas::Record& record) {
            return test::PictureName(record).find(part) != std::string::npos;
          });
        };
        return drawn("big/role/") && drawn("effect_ui/8103");
      },
      "the model with its title");
  EXPECT_GT(TitleData::Instance->GetTimeDesc(3), 604800 - 10);  // The title table's week.
  test::Tap(View().ui.Get("btn_title_right"));
  Await([] { return Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE) == 3; });
  // Worn, its button says so.
  Await([] { return test::LabelShowsOnTop(View().ui.Get("btn_title_right"), "已佩戴"); },
        "已佩戴 on the button");
}

// A week on, the timed title ends on the server: it comes off the role's head, loses its worn mark and is
// greyed in the list, though the client's own clock has not moved a week.
TEST_F(RoleGrowthRoadTest, ATimedTitleThatEndsComesOffTheHeadAndIsGreyed) {
  EnterWithNewRole(ROLE);
  Await([] { return TitleData::Instance != nullptr; });
  GiveAndUse(7201);
  Await([] { return TitleData::Instance->GetTitleActive(3); });
  OpenRole(TabIndex::role_title);
  test::Tap(View().ui.Get("btn_title_right"));
  auto& page = static_cast<TitlePage&>(*View().GetPage(TabIndex::role_title));
  const auto row_of_title = [&page]() -> const TitleListRender* {
    if (page.GetList() == nullptr) return nullptr;
    for (const TitleListRender* row : page.GetList()->GetAllItems())
      if (row->Data() != nullptr && row->Data()->id == 3) return row;
    return nullptr;
  };
  // The first slot over the head plays the title's effect; an empty slot stays visible and draws nothing.
  const auto head_shows_title = [] {
    const RoleTitleBoard* board = Scene::Instance->GetMainRole()->GetTitleBoard();
    return board != nullptr && board->GetSlot(0) != nullptr && board->GetSlot(0)->GetView()->isVisible() &&
           board->GetSlot(0)->GetView()->getChildrenCount() > 0;
  };
  // The row draws the title's picture: in colour while the title lasts, greyed once it has ended.
  const auto picture_grey = [](const TitleListRender* row) -> std::optional<bool> {
    for (const RecordingCanvas::Record& record : test::CaptureOf(*row->GetView())) {
      if (record.kind == RecordingCanvas::Kind::IMAGE &&
          test::PictureName(record).find("effect_ui/8103") != std::string::npos)
        return record.paint.grey;
    }
    return std::nullopt;
  };
  Await([&] {
    const TitleListRender* row = row_of_title();
    return row != nullptr && row->ui.Image("img_wear").isVisible() && picture_grey(row) == false &&
           head_shows_title();
  });

  server.Control("game/clock",
                 Json::Object({{"unix_time", test::ServerNow(server) + 604860}, {"hold", true}}));
  Await([&] {
    const TitleListRender* row = row_of_title();
    return row != nullptr && !row->ui.Image("img_wear").isVisible() && picture_grey(row) == true &&
           !head_shows_title();
  });
}

// The big inner pill, offered for use as it comes into the bag, gives 1000 experience, which lights the inner
// tab's red dot and buys the first level, whose maximum inner power the tab names and the intro page's inner
// row shows full.
TEST_F(RoleGrowthRoadTest, AnInnerPillLightsTheInnerTabAndBuysALevelWithFullInnerPower) {
  constexpr int BIG_INNER_PILL = 1957;
  EnterWithNewRole(ROLE);
  GuideCtrl::Instance->SetKeyEquipOffers(true);  // The entry switches them off for the other roads.
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", BIG_INNER_PILL}}));
  KeyEquipView& offer = GuideCtrl::Instance->KeyEquipPopup();
  Await([&offer] {
    return offer.IsOpen() && offer.Offer() && offer.Offer()->equip_data.item_id == BIG_INNER_PILL;
  });
  TapWhenReachable(offer.ui.Get("btn_equip"), "the offer's use button");
  Await([] { return Attr(OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP) == 1000; });
  Await([] { return ItemData::Instance->GetItem(BIG_INNER_PILL) == nullptr; });
  GuideCtrl::Instance->SetKeyEquipOffers(false);  // The beginner's sword would be offered next.
  Await([] { return !GuideCtrl::Instance->KeyEquip().IsViewOpen(); });
  OpenRole(TabIndex::role_inner);
  Await([] { return test::TextOf(View().ui.Get("lbl_role_inner")) == "1000/100"; });
  Await([] {
    const auto* tab =
        dynamic_cast<const TabbarBtn*>(View().GetTabbar().GetToggleByIndex(TabIndex::role_inner).node);
    return tab != nullptr && tab->HasRemind();
  });
  test::Tap(View().ui.Get("btn_inner_uplevel"));
  Await([] { return test::TextOf(View().ui.Get("lbl_role_inner")) == "900/200"; });
  EXPECT_EQ(test::TextOf(View().ui.Get("rich_inner_value")), "内力上限：500");

  test::OpenTab(*client, View(), View().GetTabbar(), TabIndex::role_intro);
  Await([] { return View().IsPageBuilt(TabIndex::role_intro); });
  const auto& intro = static_cast<const IntroPage&>(*View().GetPage(TabIndex::role_intro));
  const auto inner_row = [&intro](std::string_view label) {
    if (intro.GetMainList() == nullptr) return std::string();
    const auto items = intro.GetMainList()->GetAllItems();  // Hit points, magic, then inner power.
    const auto* text = items.size() > 2 ? items[2]->ui.Find<XRichText>(label) : nullptr;
    return text != nullptr ? test::TextOf(*text) : std::string();
  };
  Await([&inner_row] { return inner_row("lbl_attr_value") == "500/500"; });
  EXPECT_THAT(inner_row("lbl_attr_name"), testing::HasSubstr("内功"));
}

}  // namespace
}  // namespace ostrel
