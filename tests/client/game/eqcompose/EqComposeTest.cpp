/*
 * Covers equipment composing from the recipe table and the bag to the requests on the wire. A
 * small table feeds a real controller, and bag, role, items and server are fakes that the tests
 * change between steps. Counts are worked out anew at each call, while the window keeps the pages
 * it built at its first opening. In one-key mode a press starts a timed series of requests, so
 * those tests depend on how long the UI has run.
 */
#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/eqcompose/EqComposeCtrl.h"
#include "client/game/eqcompose/EqComposeView.h"
#include "client/game/other/OtherData.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/base/Json.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int MATERIAL = 1073;
constexpr int RESULT = 1074;
constexpr int LATE_RESULT = 1075;

// Group 1: row 1 (10 materials → 1 result for every profession, a later recipe from day 3), row 2 hidden
// (its type is not its key). Group 2 has one row.
EquipSynthesisConfig SmallConfig() {
  // For profession 1, two of item 1073 make a 1074, and from day 3 five of them also make a 1075.
  // Profession 2 uses item 1080 instead, which lets a test change the result by changing the role.
  return EquipSynthesisConfig::Read(*Json::Parse(R"({
    "1": {"1": {"type": 1, "id": 1074, "name": "a", "synthesis": {
                 "1": [{"openday": 0, "consume": [{"id": 1073, "count": 2}], "award": {"id": 1074, "count": 1}},
                       {"openday": 3, "consume": [{"id": 1073, "count": 5}], "award": {"id": 1075, "count": 1}}],
                 "2": [{"openday": 0, "consume": [{"id": 1080, "count": 1}], "award": {"id": 1081, "count": 1}}]}},
          "2": {"type": 1, "id": 1075, "name": "hidden", "synthesis": {
                 "1": [{"openday": 0, "consume": [{"id": 1073, "count": 1}], "award": {"id": 1075, "count": 1}}]}}},
    "2": {"1": {"type": 1, "id": 1080, "name": "m", "synthesis": {
                 "1": [{"openday": 0, "consume": [{"id": 1080, "count": 3}], "award": {"id": 1081, "count": 1}}]}}}})"));
}

class EqComposeTest : public testing::Test {
 protected:
  // Sets profession 1 and delivers the configuration of each item the table names, ahead of any
  // lookup by a test.
  EqComposeTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    for (int id : {MATERIAL, RESULT, LATE_RESULT, 1080, 1081}) items.Deliver(static_cast<uint16_t>(id));
  }

  // Fills one bag slot, replacing what it held. The series is the slot plus one, so slots have
  // different, non-zero identities.
  void Hold(int item_id, int num, int index = 0, uint8_t gem = 0) {
    bag.Put(index, {.series = {static_cast<uint64_t>(index + 1)}, .item_id = static_cast<uint16_t>(item_id),
                    .num = num, .slot_1 = gem});
  }
  void SetOpenDay(int day) { other.SetOpenServerDays(SCOpenServerDays{.open_server_day = static_cast<uint16_t>(day)}); }
  // The cast holds because the controller is given MakeEqComposeView.
  EqComposeView& View() { return static_cast<EqComposeView&>(*ctrl.GetView()); }
  void Open(int page = TabIndex::eqcompose_cl) {
    ViewManager::Instance->Open(ViewName::EqCompose, page);
    ui.FinishLoading(View());
    ui.Step();
  }

  TestUi ui;
  ConnectedGameServer server;
  OtherData other;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  EqComposeCtrl ctrl{SmallConfig(), MakeEqComposeView};
};

// First whole composes, then groups of ten: 25 of 2 gives 12 composes and 2 requests, but 21 of 2
// gives 10 and only 1. A need of 0 gives no request and must not be divided by.
TEST_F(EqComposeTest, OneKeySendsOneRequestPerTenComposesRoundedUp) {
  struct Case {
    int64_t held, need, requests;
  };
  for (const Case& c : {Case{1, 2, 0}, Case{2, 2, 1}, Case{20, 2, 1}, Case{25, 2, 2}, Case{21, 2, 1},
                        Case{0, 2, 0}, Case{5, 0, 0}, Case{100, 1, 10}, Case{101, 1, 11}}) {
    EXPECT_EQ(EqComposeView::OneKeyRequests(c.held, c.need), c.requests) << c.held << " of " << c.need;
  }
}

TEST_F(EqComposeTest, CountsLeaveOutGemInlaidEquipmentAndFollowTheDayAtEachCall) {
  items.configs[MATERIAL].type = 3;  // A helmet, which can carry gems.
  Hold(MATERIAL, 7, 0);
  Hold(MATERIAL, 4, 1, /*gem=*/3);
  // The second stack has a gem, so this count skips its 4 pieces; the plain count by id gives 7 +
  // 4 = 11.
  EXPECT_EQ(EqComposeData::GetBagItemNum(MATERIAL), 7);
  EXPECT_EQ(EqComposeData::GetItemNumInBagById(MATERIAL), 11);
  EXPECT_EQ(ctrl.Data().GetItemNumData(1, 1), 3);  // 7 / 2; the day-3 recipe not yet.
  EXPECT_EQ(ctrl.Data().GetItemNumData(1, 2), 0);  // Not a shown row.
  // Each open recipe is counted against the whole stock, not a shared one: 7 / 2 + 7 / 5 = 3 + 1.
  SetOpenDay(3);
  EXPECT_EQ(ctrl.Data().GetItemNumData(1, 1), 4);  // And 7 / 5.
  EXPECT_EQ(ctrl.GetRemindEqComposeSign(EqComposeCtrl::EQUIP_COMPOSE_REMIND), 1);
  EXPECT_EQ(ctrl.GetRemindEqComposeSign(RemindName::GodEquipmentCompose), 0);
  // The other profession's recipe needs item 1080, of which the bag has none.
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
  EXPECT_EQ(ctrl.Data().GetData(1), 0);
}

TEST_F(EqComposeTest, ThePagesAreBuiltAtTheFirstOpeningForThatDayAndProfession) {
  Open();
  ASSERT_EQ(View().GetTree(1).size(), 1u);  // The hidden row is left out.
  EXPECT_EQ(View().GetTree(1)[0].name, "a");
  ASSERT_EQ(View().GetRecipes(1, 1).size(), 1u);
  const EqComposeRecipeEntry& recipe = View().GetRecipes(1, 1)[0];
  EXPECT_EQ(recipe.item_id, RESULT);
  EXPECT_EQ(recipe.current_item_index, 1);
  View().ChangeToIndex(2);  // Another page lists its own recipes.
  ui.RunFor(0.5);
  ASSERT_NE(View().GetRecipeList()->GetItemAt(1), nullptr);
  EXPECT_EQ(View().GetRecipeList()->GetItemAt(1)->Data()->current_index, 2);
  View().Close();
  SetOpenDay(5);
  Open();
  // On day 5 the later recipe is open, yet the page keeps the single one it was built with.
  EXPECT_EQ(View().GetRecipes(1, 1).size(), 1u);  // Until the next start of the client.
}

TEST_F(EqComposeTest, APressSendsOneRequestOrATimedSeriesThatEndsWhenTheTickGoesOff) {
  Hold(MATERIAL, 25);
  Open();
  ASSERT_NE(View().GetRecipeList(), nullptr);
  EqComposeChildItem* row = View().GetRecipeList()->GetItemAt(1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->CanCompose());
  test::Tap(row->ui.Get("btn_compose"));
  auto sent = server.Take<CSComposeEquipGem>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].compose_type, 1);
  EXPECT_EQ(sent[0].compose_index, 1);
  EXPECT_EQ(sent[0].item_index, 1);
  EXPECT_EQ(sent[0].item_id, RESULT);
  EXPECT_EQ(sent[0].is_onekey_compose, 0);

  // Switches one-key mode over; the later calls switch it off and on again.
  View().OnClickOneKey();
  EXPECT_EQ(ctrl.Data().GetKeyCompose(), 1);
  View().ClickComposeHander(*row->Data());  // 25 of 2: two requests.
  EXPECT_EQ(server.Take<CSComposeEquipGem>().size(), 1u);
  // Ten composes of 2 use 20 of the 25. The second request is due between 0.1 and 0.25 s after the
  // first, and this bag change must neither drop nor hasten it.
  Hold(MATERIAL, 5);  // The first request's compose: the refresh keeps the series going.
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSComposeEquipGem>(), IsEmpty());
  ui.RunFor(0.15);
  sent = server.Take<CSComposeEquipGem>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].is_onekey_compose, 1);
  // The number of requests was fixed at the press, so the 5 still in the bag bring no third one.
  ui.RunFor(1);
  EXPECT_THAT(server.Take<CSComposeEquipGem>(), IsEmpty());

  // 60 of 2 is 30 composes.
  Hold(MATERIAL, 60);  // Three requests, but the tick goes off after the first.
  View().ClickComposeHander(*row->Data());
  View().OnClickOneKey();
  ui.RunFor(1);
  EXPECT_EQ(server.Take<CSComposeEquipGem>().size(), 1u);
  View().OnClickOneKey();
  View().ClickComposeHander(*row->Data());
  View().Close();  // Closing ends it at once.
  ui.RunFor(1);
  EXPECT_EQ(server.Take<CSComposeEquipGem>().size(), 1u);
}

TEST_F(EqComposeTest, TheProfessionReachesTheWireOnlyForTheMaterialGroup) {
  EqComposeCtrl::SendComposeEquipGem(2, 1, 1, 3, 1081, 0);
  EqComposeCtrl::SendComposeEquipGem(1, 1, 1, 3, 1074, 1);
  // Read from the back, so frames sent earlier do not matter. The first call, for group 2, makes a
  // frame one byte longer than the second, for group 1: the profession's byte.
  const auto& frames = server.Sent();
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[frames.size() - 2].body.size(), frames.back().body.size() + 1);
  server.Push(SCComposeEquipResult{.item_id = 1074, .item_type = 2, .result = 1});
  EXPECT_EQ(ctrl.Data().GetItemId(), 1074);
  EXPECT_EQ(ctrl.Data().GetComposeResult(), 1);
}

}  // namespace
}  // namespace ostrel::test
