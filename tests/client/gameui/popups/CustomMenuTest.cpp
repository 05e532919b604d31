/*
 * Opens the role menu through its manager, taps entries and checks which feature gets which
 * request. FakeFeatures stands in for five ports and writes each request down as text, with the
 * role's name or id. The rest concerns the order of events around a tap: the entry acts, the menu
 * closes, and the close callback runs. Entries and close callbacks may open the menu again, so the
 * tests check that the new menu survives the end of the old one.
 */
#include <gmock/gmock.h>

#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/ports/ChatPort.h"
#include "client/ports/GuildPort.h"
#include "client/ports/BrowsePort.h"
#include "client/ports/ShopPort.h"
#include "client/ports/SocietyPort.h"
#include "protocolcommon/SocialMaskDef.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum MenuAction;
using namespace SOCIAL_MASK_DEF;

// Writes down what the menu asks of the features.
struct FakeFeatures : BrowsePort, ShopPort, ChatPort, GuildPort, SocietyPort {
  using Name = const std::string&;

  void BrowRoleInfo(Name name, std::function<void()> callback) override {
    Note("browse", name);
    // Kept rather than called, so that a test decides when the role's data has arrived.
    on_browsed = std::move(callback);
  }
  void ApplyExchange(Name name) override { Note("trade", name); }
  void AddPrivateRequset(Name name) override { Note("chat", name); }
  // Operation and list are written as numbers: "operation 0 list 2 7 阿青" is operation 0 on list 2
  // for role 7.
  void AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE operation, SOCIETY_RELATION_TYPE list, int32_t id,
                              Name name) override {
    Note(fmt::format("operation {} list {} {}", static_cast<int>(operation), static_cast<int>(list), id),
         name);
  }
  void SendInviteJoinTeam(Name name) override { Note("team invite", name); }
  void SendApplyJoinTeam(Name name) override { Note("team apply", name); }
  void SendRemoveTeammate(int32_t id) override { Note("team remove", id); }
  void SendSetTeamLeader(int32_t id) override { Note("team leader", id); }
  // An empty value means that the player holds no position.
  std::optional<int> GetSelfGuildPosition() const override { return own_position; }
  void InviteJoinGuildReq(Name name) override { Note("guild invite", name); }
  void GuildExpelMember(int32_t id) override { Note("expel", id); }
  void GuildLeaderYield(int32_t id) override { Note("yield", id); }
  void GuildPositionChange(int32_t id, int position) override {
    Note(fmt::format("position {}", position), id);
  }

  void Note(std::string_view request, const auto& whom) {
    asked.push_back(fmt::format("{} {}", request, whom));
  }

  std::vector<std::string> asked;
  std::function<void()> on_browsed;
  std::optional<int> own_position;
  BrowsePort::Binding browse_binding{*this};
  ShopPort::Binding shop_binding{*this};
  ChatPort::Binding chat_binding{*this};
  GuildPort::Binding guild_binding{*this};
  SocietyPort::Binding society_binding{*this};
};

class CustomMenuTest : public testing::Test {
 protected:
  // Each menu is for role 7 unless a test opens one itself; the short run lets it appear before it
  // is searched or tapped.
  void Open(std::vector<MenuEntry> entries, const std::string& name = "阿青") {
    popups.OpenCustomMenu(std::move(entries), {name, 7});
    ui.RunFor(0.2);
  }

  void Choose(MenuAction action, const std::string& name = "阿青") {
    // The entry brings its own text, so the tap finds it without knowing the default title of the
    // action.
    Open({{action, "选项"}}, name);
    Tap(FindByText("选项"));
  }

  static bool IsMenuShown() { return FindByName("layout_custom_menu") != nullptr; }

  TestUi ui;
  FakeFeatures features;
  UiInstanceMgr popups;
};

TEST_F(CustomMenuTest, EachEntryAsksItsFeatureAndClosesTheMenu) {
  const auto position = [](int value) { return fmt::format("position {} 7", value); };
  // The actions are given as numbers, so the test also fails if an enumerator is moved to another
  // value.
  const std::pair<int, std::string> cases[] = {{0, "browse 阿青"},
                                               {2, "trade 阿青"},
                                               {3, "chat 阿青"},
                                               {4, "operation 0 list 0 7 阿青"},
                                               {5, "team invite 阿青"},
                                               {6, "team apply 阿青"},
                                               {10, "guild invite 阿青"},
                                               {15, "team remove 7"},
                                               {16, "team leader 7"},
                                               {17, "operation 1 list 0 7 阿青"},
                                               {18, "operation 1 list 2 7 阿青"},
                                               {19, "operation 0 list 2 7 阿青"},
                                               {32, "operation 1 list 1 7 阿青"},
                                               {38, position(GUILD_ASSIST_LEADER)},
                                               {39, position(GUILD_TANGEZHU)},
                                               {40, position(GUILD_ELITE)},
                                               {41, position(GUILD_TANGZHU_SRC)},
                                               {42, position(GUILD_TANGZHU_FOU)},
                                               {43, position(GUILD_COMMON)}};
  for (const auto& [index, request] : cases) {
    Choose(static_cast<MenuAction>(index));
    // The exchange empties the list, so each round sees its own request alone; a leftover from an
    // earlier round would fail the match.
    EXPECT_THAT(std::exchange(features.asked, {}), ElementsAre(request));
    EXPECT_FALSE(IsMenuShown());
  }

  OwnedView<XuiBaseView> browse{ViewName::Browse};
  // The callback was stored by the first case. The browse view opens when it runs, not when the
  // entry is tapped.
  features.on_browsed();
  EXPECT_TRUE(browse.IsOpen());
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(CustomMenuTest, ASecondOpeningReplacesEntriesPlaceRoleAndCloseCallback) {
  std::vector<std::string> calls;
  popups.OpenCustomMenu({}, {"无人"});
  ui.RunFor(0.2);
  // A menu without entries is not shown at all.
  EXPECT_FALSE(IsMenuShown());

  popups.OpenCustomMenu({{TRADE}, {ADD_FRIEND}}, {"阿青"}, Vec2{100, 500},
                        [&] { calls.push_back("first closed"); });
  ui.RunFor(0.2);
  // Entries given without a text get the default title of their action.
  EXPECT_THAT(VisibleTexts(), ElementsAre("阿青", "发起交易", "加为好友"));
  const NodePtr body = FindByName("layout_custom_menu");
  // With y pointing up, (0, height) is the top left corner of the menu, and it sits at the
  // requested point.
  EXPECT_EQ(body->convertToWorldSpace({0, body->getContentSize().height}), Vec2(100, 500));

  // This replaces the open menu. With an empty name the guild's name becomes the heading, and
  // without a position the menu is centred.
  popups.OpenCustomMenu({{MenuAction{1}, "自定", [&] { calls.push_back("chosen"); }}},
                        {.name = "", .guild_name = "青帮"}, {}, [&] { calls.push_back("second closed"); });
  ui.RunFor(0.2);
  EXPECT_THAT(VisibleTexts(), ElementsAre("青帮", "自定"));
  EXPECT_EQ(ScreenCenterOf(*body), HandleRenderUnit->GetSize().center());
  Tap(FindByText("自定"));
  // Replacing a menu does not run its close callback, so "first closed" is missing. The entry's
  // own callback runs before the closing one.
  EXPECT_THAT(calls, ElementsAre("chosen", "second closed"));
  EXPECT_THAT(features.asked, IsEmpty());
}

TEST_F(CustomMenuTest, AnEntryThatOpensTheMenuAgainLeavesTheNewMenuOpen) {
  std::vector<std::string> calls;
  popups.OpenCustomMenu(
      {{MenuAction{1}, "更多",
        [&] {
          // This runs while the tap on the first menu is still being handled. The closing that
          // follows a tap must not hit the menu opened here.
          popups.OpenCustomMenu({{TRADE}}, {"阿青", 7}, {}, [&] { calls.push_back("second closed"); });
        }}},
      {"阿青", 7}, {}, [&] { calls.push_back("first closed"); });
  ui.RunFor(0.2);
  Tap(FindByText("更多"));
  ui.RunFor(0.2);
  EXPECT_THAT(VisibleTexts(), ElementsAre("阿青", "发起交易"));
  // Neither callback has run: the first menu was replaced, and the second is still open.
  EXPECT_THAT(calls, IsEmpty());

  Tap(FindByText("发起交易"));
  EXPECT_FALSE(IsMenuShown());
  EXPECT_THAT(calls, ElementsAre("second closed"));
  EXPECT_THAT(features.asked, ElementsAre("trade 阿青"));
}

TEST_F(CustomMenuTest, ACloseCallbackThatOpensTheMenuAgainShowsTheNewEntries) {
  int closes = 0;
  popups.OpenCustomMenu({{TRADE}}, {"阿青", 7}, {}, [&] {
    // The count lets the first closing alone open another menu, for role 8. Closing that one
    // raises the count to 2 through its own callback.
    if (++closes == 1) popups.OpenCustomMenu({{ADD_FRIEND}}, {"阿紫", 8}, {}, [&] { ++closes; });
  });
  ui.RunFor(0.2);
  Tap(FindByText("发起交易"));
  ui.RunFor(0.2);
  EXPECT_THAT(VisibleTexts(), ElementsAre("阿紫", "加为好友"));
  Tap(FindByText("加为好友"));
  EXPECT_FALSE(IsMenuShown());
  EXPECT_EQ(closes, 2);
  // The requests carry different roles, which shows that the second menu did not keep the role of
  // the first.
  EXPECT_THAT(features.asked, ElementsAre("trade 阿青", "operation 0 list 0 8 阿紫"));
}

TEST_F(CustomMenuTest, OnlyTheLeaderIsOfferedToHandTheGuildOver) {
  features.own_position = GUILD_ASSIST_LEADER;
  Choose(GUILD_APPOINTMENTS);
  ui.RunFor(0.2);
  // Choosing the appointments entry opens a second menu with the positions. An assistant leader is
  // not offered the handover.
  EXPECT_THAT(VisibleTexts(), ElementsAre("阿青", "任命副会长", "任命堂主", "降为成员"));

  features.own_position = GUILD_LEADER;
  Choose(GUILD_APPOINTMENTS);
  ui.RunFor(0.2);
  Tap(FindByText("转让会长"));
  EXPECT_FALSE(IsMenuShown());
  // The handover waits for a confirmation: the menu is already closed, but the request goes out
  // with this button.
  Tap(FindByName("btn_OK"));
  EXPECT_THAT(features.asked, ElementsAre("yield 7"));
}

TEST_F(CustomMenuTest, TheQuestionBeforeExpellingShowsTheNameAsTextAndOutlastsTheMenu) {
  // The name looks like colour markup on purpose. The question has to show it letter by letter
  // instead of colouring a part of it.
  const std::string name = "{wordcolor;ff0000;阿青}";
  Choose(EXPEL_FROM_GUILD, name);
  EXPECT_TRUE(ShowsText("确定将" + name + "逐出行会吗？"));
  Tap(FindByName("btn_cancel"));
  EXPECT_THAT(features.asked, IsEmpty());

  Choose(EXPEL_FROM_GUILD);
  // Waits until the closed menu has had time to be released, to show that the question does not
  // depend on it and still knows role 7.
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  Tap(FindByName("btn_OK"));
  EXPECT_THAT(features.asked, ElementsAre("expel 7"));
}

}  // namespace
}  // namespace ostrel::test
