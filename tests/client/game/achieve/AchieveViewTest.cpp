/*
 * Drives the achievement window through its controller, with a fake server and role behind it.
 * Statuses and claim results are pushed from the server side, buttons are tapped, and the requests
 * that leave are taken from the server for comparison. Frames have to run after a push or an
 * attribute change before the widgets are read. One test follows a claim from request to answer,
 * the other follows the medal page from activation to upgrade.
 */
#include <gmock/gmock.h>

#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/achieve/AchieveView.h"
#include "client/game/common/TabIndex.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// Four groups of two achievements (ids 2g and 2g + 1), and a medal of two levels.
AchieveTables Tables() {
  AchieveTables tables{.max = 7, .group_names = {"g0", "g1", "g2", "g3"}};
  // Integer division pairs the ids: 6 and 7 both fall into group 3.
  for (int id = 0; id <= 7; ++id) {
    tables.records.push_back({.id = id,
                              .name = "成就" + std::to_string(id),
                              .groupId = id / 2,
                              .event_id = id,
                              .count = 10,
                              .awards = {{.type = 0, .id = 228, .count = 2}}});
  }
  tables.badge = {.openLvl = 35, .starToLvl = 5, .medal = {{"青铜", 9990}, {"白银", 9991}}};
  // Two medals of five stars make ten positions. They share one price, 50 points and 100 coins, so
  // the position has no influence on what is affordable.
  for (int k = 1; k <= 10; ++k)
    tables.badge.leveldetail.push_back({.needcoin = 100, .needexp = 50, .level = 40});
  return tables;
}

class AchieveViewTest : public testing::Test {
 protected:
  AchieveViewTest() { role.SetAttr(OBJ_ATTR::ACTOR_PROF, 1); }

  // Widgets can be looked up only after the layout has loaded, hence the forced loading before the
  // frames run.
  void Open(int tab = TabIndex::achieve_achievement) {
    ctrl.View().Open(tab);
    ui.FinishLoading(ctrl.View());
    ui.RunFor(0.1);
  }
  // A status in which only these achievements are finished.
  void Finished(std::initializer_list<int> ids) {
    // Sets finish bits and leaves the claim bits at zero. For id 7 this is bit 2 * 3 = 6 of byte
    // 1.
    SCAchieveInfo info;
    for (int id : ids)
      info.reward_flag_t[static_cast<size_t>(id / 4)] |= static_cast<int8_t>(1 << (2 * (id % 4)));
    info.type_flag_t.push_back({1, 4});
    server.Push(info);
    ui.RunFor(0.1);
  }
  // List positions start at 1, unlike the ids and groups.
  const AchieveEntry* Row(int k) { return ctrl.View().AchieveList()->GetItemAt(k)->GetData<AchieveEntry>(); }

  // Members are built in this order and destroyed in reverse, so the controller comes last and the
  // fakes outlive it. role_data takes a reference to records, which must therefore stand before
  // it.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  GameVoManager records;
  RoleData role_data{records};
  AchieveCtrl ctrl{Tables()};
};

TEST_F(AchieveViewTest, TheWindowMovesToTheOnlyGroupWithAClaimAndTheClaimWaitsForTheServer) {
  // Achievement 7 belongs to group 3, which is tab 4 because tabs count from 1. The window was
  // asked for its default page, so the move to that tab comes from the claim.
  Finished({7});
  Open();
  AchieveView& view = ctrl.View();
  EXPECT_EQ(view.CurrentGroup(), 4);
  EXPECT_EQ(view.GroupTabs()->GetCurSelectIndex(), 4);
  ASSERT_EQ(view.AchieveList()->GetCount(), 2);
  EXPECT_EQ(Row(1)->index_id, 7) << "the claimable one first";
  BaseRender* first = view.AchieveList()->GetItemAt(1);
  EXPECT_TRUE(first->ui.Button("btn_get").isEnabled());
  EXPECT_EQ(TextOf(first->ui.Text("lbl_reward_1")), "x2");
  EXPECT_FALSE(view.AchieveList()->GetItemAt(2)->ui.Button("btn_get").isEnabled());
  Tap(first->ui.Button("btn_get"));
  EXPECT_THAT(server.Take<CSAchieveRewardReq>(), ElementsAre(Field(&CSAchieveRewardReq::achieve_id, 7)));
  // The tap has sent a request but the stored state is untouched; it changes when the server
  // grants the claim.
  EXPECT_EQ(ctrl.Data().GetAwardType(7).reward, 0);

  // A refusal changes nothing; the claim moves nothing else, as no other group has one.
  server.Push(SCAchieveRewardResult{.achieve_id = 7, .result = 0});
  ui.RunFor(0.1);
  EXPECT_EQ(ctrl.Data().GetSignNum().at(3), 1);
  server.Push(SCAchieveRewardResult{.achieve_id = 7, .result = 1});
  ui.RunFor(0.1);
  EXPECT_EQ(view.CurrentGroup(), 4);
  EXPECT_EQ(Row(2)->index_id, 7) << "claimed ones last";
  EXPECT_FALSE(view.AchieveList()->GetItemAt(2)->ui.Button("btn_get").isVisible());
  EXPECT_TRUE(view.AchieveList()->GetItemAt(2)->ui.Image("img_got").isVisible());
}

TEST_F(AchieveViewTest, TheMedalPageOffersActivationAndThenTheNextStep) {
  // Exactly the opening level, with no medal yet: the page offers activation and no upgrade.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 35);
  Open(TabIndex::achieve_medal);
  AchieveView& view = ctrl.View();
  EXPECT_TRUE(view.ui.Button("btn_activate").isVisible());
  EXPECT_FALSE(view.ui.Button("btn_upgrade").isVisible());
  // The opening level 35 is shown as circle 0 and level 35.
  EXPECT_EQ(TextOf(view.ui.Text("lbl_need_level")), "0转35级");
  Tap(view.ui.Button("btn_activate"));
  EXPECT_EQ(server.Take<CSAchieveUpgradeMedal>().size(), 1U);

  role.SetAttr(OBJ_ATTR::ACTOR_ACHIEVE_VALUE, 50);
  role.SetAttr(OBJ_ATTR::ACTOR_COIN, 99);
  role.SetAttr(OBJ_ATTR::ACTOR_MEDAL_LEVEL, 1 << 16 | 3);
  ui.RunFor(0.1);
  EXPECT_FALSE(view.ui.Button("btn_activate").isVisible());
  EXPECT_TRUE(view.ui.Button("btn_upgrade").isVisible());
  EXPECT_FALSE(view.ui.Button("btn_upgrade").isEnabled()) << "a coin short";
  EXPECT_EQ(view.MedalEffects(), 1);
  // 99 free coins and one bound coin together meet the price of 100.
  role.SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 1);
  ui.RunFor(0.1);
  EXPECT_TRUE(view.ui.Button("btn_upgrade").isEnabled());
  // The first medal's stars: three of five lit.
  ListView* previews = view.PreviewList();
  ASSERT_EQ(previews->GetCount(), 2);
  EXPECT_EQ(previews->GetItemAt(1)->GetData<MedalRecord>()->star, 3);
  EXPECT_EQ(previews->GetItemAt(2)->GetData<MedalRecord>()->star, 0);
  // The second medal stands for position 10, its fifth star: 5 + 5.
  EXPECT_EQ(previews->GetItemAt(2)->GetData<MedalRecord>()->index, 10);
}

}  // namespace
}  // namespace ostrel::test
