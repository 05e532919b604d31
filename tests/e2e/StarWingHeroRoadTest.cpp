// The dormant star wing and hero companion windows against the real server, with the controllers a test
// builds (nothing in the game creates them): the wing is activated and upgraded automatically until a
// refusal; the hero is activated, upgraded, exercised and sent to the field; both outlive a server restart.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/game/wing/older/WingView.h"
#include "client/game/zhanjiang/ZhanjiangCtrl.h"
#include "client/game/zhanjiang/ZhanjiangView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Winged";
constexpr int FIRST_WING = 8101;
constexpr int WING_MATERIAL = 8200;

class StarWingHeroRoadTest : public test::StoreRoadFixture {
 protected:
  // The controllers go before the client they live on.
  void NewClient() override {
    wing_.reset();
    hero_.reset();
    StoreRoadFixture::NewClient();
  }
  void GiveItem(int item_id, int num) {
    server->Control("game/give_item",
                    Json::Object({{"role_id", GameVoManager::Instance->GetMainRoleVo().RoleId()},
                                  {"item_id", item_id},
                                  {"num", num}}));
  }
  static int Attr(int slot) { return static_cast<int>(RoleData::Instance->GetAttr(slot)); }
  WingView& Wing() { return wing_->View(); }
  Node* WingButton(std::string_view name) {
    return Wing().IsLoaded() && Wing().ui.Has(name) ? &Wing().ui.Button(name) : nullptr;
  }
  // No control of the game opens the dormant window; the test opens it through the registry.
  void OpenWing() {
    wing_.emplace();
    ViewManager::Instance->Open(ViewName::Wing);
    Await([this] { return Wing().IsOpen() && Wing().IsLoaded(); });
  }

  std::optional<WingCtrl> wing_;
  std::optional<ZhanjiangCtrl> hero_;

  ZhanjiangView& Hero() { return hero_->View(); }
  const ZhanjiangData::HeroData& HeroData() { return hero_->Data().GetHeroData(); }
  Node* HeroNode(std::string_view name) {
    return Hero().IsLoaded() && Hero().ui.Has(name) ? &Hero().ui.Get(name) : nullptr;
  }
  // No control of the game opens the dormant window either.
  void OpenHero() {
    hero_.emplace();
    ViewManager::Instance->Open(ViewName::Zhanjiang);
    Await([this] { return Hero().IsOpen() && Hero().IsLoaded(); });
  }
  void SetBindCoins(double value) {
    server->Control(
        "game/set_attrs",
        Json::Object(
            {{"role", ROLE}, {"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_BIND_COIN), value}})}}));
    Await([&] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == value; });
  }
};

TEST_F(StarWingHeroRoadTest, AWingIsActivatedUpgradedAutomaticallyUntilARefusalAndKeepsItsStar) {
  StartServer();
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  OpenWing();
  TapWhenReachable([this] { return WingButton("btn_activate"); });
  Await([] { return Attr(OBJ_ATTR::ACTOR_SWING_ID) == FIRST_WING; });
  Await([this] { return !Wing().ui.Button("btn_activate").isVisible(); });

  GiveItem(WING_MATERIAL, 20);
  Await([] { return ItemData::Instance->GetItemNumInBagById(WING_MATERIAL) == 20; });
  TapWhenReachable([this] { return WingButton("btn_auto_peiyang"); });
  EXPECT_TRUE(Wing().IsAutoUp());
  Await([] { return Attr(OBJ_ATTR::ACTOR_SWING_EXP) >= 2; });
  server->Control("game/star_wing/refuse_next", Json::Object({{"role", ROLE}}));
  Await([this] { return !Wing().IsAutoUp(); });
  // The refusal ends the run: nothing more is asked for and taken.
  client->RunFor(1);
  const int64_t left = ItemData::Instance->GetItemNumInBagById(WING_MATERIAL);
  const int star = Attr(OBJ_ATTR::ACTOR_SWING_EXP);
  const int progress = WingStarData::Instance->GetWingStar();
  client->RunFor(1);
  EXPECT_GT(left, 0);
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(WING_MATERIAL), left);
  EXPECT_FALSE(Wing().IsUpgradePending());
  EXPECT_EQ(Wing().LitStars(), star);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: the wing keeps its star and its progress.
  RestartServerAndEnterAgain();
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_SWING_ID), FIRST_WING);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_SWING_EXP), star);
  EXPECT_EQ(server->Control("game/star_wing/progress", Json::Object({{"role", ROLE}}))["progress"].AsInt(),
            progress);
}

TEST_F(StarWingHeroRoadTest, AHeroIsActivatedUpgradedExercisedSentToTheFieldAndKeepsItsLevel) {
  StartServer();
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  OpenHero();
  ASSERT_NE(Hero().ActivateButton(), nullptr);
  TapWhenReachable([this] { return Hero().ActivateButton(); });
  Await([] { return ZhanjiangData::IsActivatedSucc(); });
  Await([this] { return !Hero().ActivateButton()->isVisible(); });

  // One upgrade for the bound coins of level 1.
  SetBindCoins(150'000);
  TapWhenReachable([this] { return HeroNode("btn_begin_up"); });
  Await([this] { return HeroData().level == 2; });
  Await([this] { return HeroData().bind_gold == 50'000; });

  // One exercise for spirit.
  TapWhenReachable([this] { return HeroNode("layout_lianti_icon"); });
  EXPECT_EQ(Hero().GetMode(), ZhanjiangView::Mode::EXERCISE);
  server->Control("game/hero/set_spirit", Json::Object({{"role", ROLE}, {"spirit", 200'000}}));
  Await([this] { return HeroData().spirit_value == 200'000; });
  TapWhenReachable([this] { return HeroNode("btn_begin_up"); });
  Await([this] { return HeroData().exer_ener_lev == 2; });
  EXPECT_EQ(HeroData().spirit_value, 200'000 - 160'000);  // Row 2 of the exercise table.

  // To the field.
  TapWhenReachable([this] { return HeroNode("btn_is_fight"); });
  Await([] { return ZhanjiangData::GetHeroState() == static_cast<int>(HERO_STATE::SHOW); });
  Await([this] { return test::TextOf(*HeroNode("btn_is_fight")) == "休息"; });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: the hero keeps its levels.
  RestartServerAndEnterAgain();
  hero_.emplace();
  ZhanjiangCtrl::GetHeroesList();
  Await([this] { return ZhanjiangData::IsActivatedSucc() && HeroData().level == 2; });
  EXPECT_EQ(HeroData().exer_ener_lev, 2);
  EXPECT_EQ(server->Control("game/hero/level", Json::Object({{"role", ROLE}}))["level"].AsInt(), 2);
}

}  // namespace
}  // namespace ostrel
