/*
 * Draws links in a rich text, taps them and checks what the rest of the client or the server is
 * asked to do. One fake stands in for five feature ports and writes their calls into a single
 * string, so the order of the calls is checked along with their values. Requests to the server are
 * taken from a fake connection, and links that open windows are tested with real or minimal views.
 * The last test runs through the configuration tables themselves.
 */
#include "client/gameui/richtext/Links.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ChatPort.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RechargePort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::RichTextUtil {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

struct FakeFeatures : ChatPort, CombatPort, ItemPort, RechargePort, ScenePort {
  void OnOpenAlert(int link_type) override { calls += fmt::format("marry {};", link_type); }
  void MoveToPos(int scene, int x, int y, int range, int offset) override {
    calls += fmt::format("walk {} {},{} {} {};", scene, x, y, range, offset);
  }
  void SetMoveEndType(MoveEndType type) override {
    // Any type other than Normal is written as "fight".
    calls += type == MoveEndType::Normal ? "no act;" : "fight;";
  }
  void SetMoveParam1(int id) override { calls += fmt::format("target {};", id); }
  void SetMoveTaskId(int id) override { calls += fmt::format("task {};", id); }
  void OpenItem(const CellItem& opened, ItemTipFrom from, const AnyValue&) override {
    // The cell must carry an ItemRecord. It is copied so that the test can compare it after the
    // tap.
    item = *opened.source.As<ItemRecord>();
    calls += fmt::format("item from {};", static_cast<int>(from));
  }
  bool GetFirstChargeIconOpen() const override { return is_first_charge_open; }
  int GetSceneId() const override { return scene_id; }
  void FlyTo(int kind, int npc, int scene) override {
    calls += fmt::format("fly {} {} {};", kind, npc, scene);
  }
  void ContinueEscort() override { calls += "escort;"; }

  std::string calls;
  ItemRecord item;
  bool is_first_charge_open = true;
  int scene_id = 5;
  ChatPort::Binding chat{*this};
  CombatPort::Binding combat{*this};
  ItemPort::Binding items{*this};
  RechargePort::Binding recharge{*this};
  ScenePort::Binding scene{*this};
};

class LinksTest : public testing::Test {
 protected:
  // The UI is the first member and the rich text the last, so both exist by the time this body
  // uses them.
  LinksTest() { HandleRenderUnit->AddUi(rich_, -1); }

  // Draws one link and taps it; answers what the features were asked.
  std::string Tap(std::string_view mark) {
    ParseRichText(*rich_, mark);
    // The link's node is created by the refresh; without it, at(0) in TapAgain would find no child
    // and throw.
    rich_->refreshView();
    return TapAgain();
  }
  std::string TapAgain() {
    test::Tap(rich_->getChildren().at(0));
    // Emptying the string on return means each tap reports only its own calls.
    return std::exchange(features_.calls, {});
  }

  test::TestUi ui_;
  test::ConnectedGameServer server_;
  FakeFeatures features_;
  std::shared_ptr<XRichText> rich_ = XUI::CreateRichText(200, 100, 300, 40);
};

TEST_F(LinksTest, ATapReachesTheFeatureBehindTheLink) {
  // The x in the second mark shows that an unreadable coordinate counts as 0. The extra 1 at the
  // end of the fourth makes the link continue the escort instead of walking. A type without a row,
  // such as 999, calls no feature and is logged.
  const std::pair<const char*, const char*> cases[] = {
      {"{point;a;12;34;2}", "task 0;walk 2 12,34 0 0;"},
      {"{point;a;x;34;2}", "task 0;walk 2 0,34 0 0;"},
      {"{autoFindLink;3;7;8;a}", "fight;target 0;walk 3 7,8 1 0;"},
      {"{autoFindLink;3;7;8;a;1}", "escort;"},
      {"{openLink;801;a}", "marry 801;"},
      {"{openLink;805;a}", "no act;fly 1 82 3;"},
      {"{openLink;999;a}", ""},
      {"{team;a;1}", ""},
  };
  for (const auto& [mark, calls] : cases) EXPECT_EQ(Tap(mark), calls) << mark;
  EXPECT_EQ(ui_.log.Count("请先配置\t999"), 1);
}

TEST_F(LinksTest, AnAutoFindLinkWithoutASceneUsesThatOfEachTap) {
  EXPECT_EQ(Tap("{autoFindLink;-1;7;8;a}"), "fight;target 0;walk 5 7,8 1 0;");
  // The link is not drawn again, so the scene for -1 has to be looked up at the tap: 5 the first
  // time, 6 now.
  features_.scene_id = 6;
  EXPECT_EQ(TapAgain(), "fight;target 0;walk 6 7,8 1 0;");
}

TEST_F(LinksTest, AnItemLinkCarriesSixteenNumbers) {
  // The numbers do not follow the order of the fields: the 7th is the flag, the 8th the hand
  // position, the 9th to 13th the slots, and the 14th to 16th use time, luck and sharpness.
  EXPECT_EQ(Tap("{i;ff0000;a;1:2:3:4:5:6:7:8:9:10:11:12:13:14:-15:16}"), "item from 6;");
  EXPECT_EQ(features_.item, (ItemRecord{.series = {},
                                        .item_id = 1,
                                        .quality = 2,
                                        .strengthen_level = 3,
                                        .durability = 4,
                                        .durability_max = 5,
                                        .num = 6,
                                        .use_time = 14,
                                        .lucky_value = -15,
                                        .hand_pos = 8,
                                        .sharp = 16,
                                        .flag = 7,
                                        .slot_1 = 9,
                                        .slot_2 = 10,
                                        .slot_3 = 11,
                                        .slot_4 = 12,
                                        .slot_5 = 13}));
  // Neither the x nor 300, which is too large for its field, is stored, and the missing numbers
  // are left out too. The 4 still lands in its own place, so one bad number does not shift the
  // rest.
  Tap("{i;ff0000;a;1:x:300:4}");
  EXPECT_EQ(features_.item, (ItemRecord{.series = {}, .item_id = 1, .durability = 4}));
}

TEST_F(LinksTest, FunctionAndTeleportLinksAskTheServer) {
  // A function link without a parameter sends 0, and one without a name sends nothing. Only one of
  // the two moveto links leads to a request.
  for (const char* mark : {"{funcLink;f|5}", "{funcLink;g}", "{funcLink}", "{moveto;1;a}", "{moveto;2;a}"})
    Tap(mark);
  std::vector<std::pair<std::string, int>> functions;
  for (const auto& request : server_.Take<CSOnClickFuncLink>())
    functions.emplace_back(request.funcName, request.param);
  EXPECT_THAT(functions, ElementsAre(FieldsAre("f", 5), FieldsAre("g", 0)));
  const auto teleports = server_.Take<CSCommonTelePort>();
  ASSERT_EQ(teleports.size(), 1U);
  EXPECT_EQ(std::tuple(teleports[0].transmit_type, teleports[0].param_value_1, teleports[0].param_value_2),
            std::tuple(2U, 21U, uint8_t{2}));
}

TEST_F(LinksTest, TheDailyRechargeLinkLeadsToTheFirstRechargeUntilThatIsClaimed) {
  OwnedView<XuiBaseView> first(ViewName::ChargeFirst), daily(ViewName::ChargeEveryDay);
  // The same link serves both halves of the test. Its target is chosen at the tap, so the second
  // tap needs no new drawing.
  Tap("{openLink;256}");
  EXPECT_TRUE(first.IsOpen() && !daily.IsOpen());
  features_.is_first_charge_open = false;
  TapAgain();
  EXPECT_TRUE(daily.IsOpen());
}

TEST_F(LinksTest, AWindowCanReadWhyItOpensWhileItDoes) {
  struct GuildView : XuiBaseView {
    using XuiBaseView::XuiBaseView;
    // Runs while the window is opening, so the link has to set openViewType before it opens the
    // window.
    void OpenCallBack() override { reason = openViewType; }
    std::optional<std::string> reason;
  };
  OwnedView<GuildView> guild(ViewName::Guild);
  DoByLinkType(509);
  EXPECT_EQ(guild.GetShowIndex(), TabIndex::guild_activity);
  EXPECT_EQ(guild.reason, "GuildBossOpenTeamView");
  DoByLinkType(510);
  // After this link the global is empty, so the earlier reason cannot reach a window opened later.
  EXPECT_EQ(openViewType, std::nullopt);
}

TEST_F(LinksTest, TheMarriageLinkShowsItsRulesUnderTheirTitle) {
  // The link shows its text through this tip, so one has to exist before the tap.
  OwnedView<DescTip> tip;
  Tap("{openLink;700;a}");
  ui_.FinishLoading(tip);
  ui_.RunFor(0.1);
  const NodePtr title = test::FindByText(Language::Text("Marry", "MarryTitle"));
  const NodePtr rules = test::FindByText(Language::Text("Marry", "Marrydesc"));
  ASSERT_TRUE(title && rules);
  // Screen y grows upward, so the greater value is the higher text.
  EXPECT_GT(test::ScreenCenterOf(*title).y, test::ScreenCenterOf(*rules).y);
}

TEST_F(LinksTest, EveryRowFindsItsTexts) {
  // Types without a row are skipped. The results of the other two lookups are dropped because only
  // their errors matter: a text missing for any row would show in the log checked at the end.
  for (int type = 0; type < 1000; ++type) {
    if (const auto row = GetOpenLinkCfg(type)) EXPECT_NE(row->name, "") << type;
    GetSpecialLinkCfg(type);
    GetClickNpcOpenViewCfg(type);
  }
  EXPECT_THAT(ui_.log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel::RichTextUtil
