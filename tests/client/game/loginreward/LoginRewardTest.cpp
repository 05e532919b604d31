/*
 * Checks the seven-day login reward from the server's message to the drawn page. A pushed message
 * updates the controller's data, from which come the default day, the reminder count and whether
 * everything is claimed; the page inside the welfare window shows that data and sends the claim.
 * Tests of the page push their message before opening it, so that it opens on known days. One test
 * works on data objects of its own, without any message.
 */
#include "client/game/loginreward/LoginRewardCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/funopen/FunOpen.h"
#include "client/game/loginreward/LoginRewardPage.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::SizeIs;

SCSevenDaysLoadingGetInformation Info(int days, std::map<int8_t, uint8_t> flags) {
  return {.add_up_days = static_cast<int16_t>(days), .kind_number_rewards = std::move(flags)};
}

// Turns list positions into days counted from 1: {1, 0, 1} becomes day 1 claimed, day 2 unclaimed,
// day 3 claimed.
std::map<int8_t, uint8_t> Week(std::vector<uint8_t> flags) {
  std::map<int8_t, uint8_t> week;
  for (size_t day = 0; day < flags.size(); ++day) week[static_cast<int8_t>(day + 1)] = flags[day];
  return week;
}

class LoginRewardTest : public testing::Test {
 protected:
  // Runs after all the members below are built, so the controllers already exist when the level is
  // set.
  LoginRewardTest() { role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 10; }
  // The step lets the client handle the message before the test reads the data.
  void Push(const SCSevenDaysLoadingGetInformation& message) {
    server.Push(message);
    ui.Step();
  }
  LoginRewardData& data() { return ctrl.Data(); }
  // Loading is finished by hand and the window then gets 0.2 seconds to run, so the page can be
  // inspected on return. The reference belongs to the welfare view and lasts no longer than it.
  LoginRewardPage& OpenPage() {
    ViewManager::Instance->Open(ViewName::Welfare, TabIndex::welfare_seven_gift);
    ui.FinishLoading(welfare.View());
    ui.RunFor(0.2);
    return welfare.View().GetLoginRewardPage();
  }

  // Members are built from top to bottom and destroyed in reverse: the interface, server and role
  // are there before the controllers and outlive them.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  GameVoManager records;
  RoleData role_data{records};
  FunOpen fun_open;
  WelfareCtrl welfare;
  LoginRewardCtrl ctrl;
};

// The default day is the first one not claimed, even if not reached: after three claimed days it
// is 4, and with all seven claimed it stays at 7. The reminder counts reached days whose flag is
// 0, so 1, 0, 1 after three days gives 1.
TEST_F(LoginRewardTest, TheDefaultDayTheReminderAndAllClaimedFollowTheDaysAndFlags) {
  const struct {
    int days;
    std::vector<uint8_t> flags;
    int shown, remind;
    bool all_claimed;
  } cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0}, 1, 0, false},
      {3, {1, 1, 1, 0, 0, 0, 0}, 4, 0, false},
      {3, {1, 0, 1, 0, 0, 0, 0}, 2, 1, false},
      {3, {1, 2, 1, 0, 0, 0, 0}, 2, 0, false},  // Neither claimed nor counted.
      {7, {1, 1, 1, 1, 1, 1, 1}, 7, 0, true},
  };
  for (const auto& one : cases) {
    // Flags merge into those already held, so each case needs an object of its own.
    LoginRewardData fresh;
    fresh.SetAddLoginTimes(one.days);
    std::map<int, int> flags;
    for (size_t day = 0; day < one.flags.size(); ++day) flags[static_cast<int>(day) + 1] = one.flags[day];
    fresh.MergeFlags(flags);
    EXPECT_EQ(fresh.GetShowIndexFirst(), one.shown) << one.days;
    EXPECT_EQ(fresh.CheckLoginReward(), one.remind) << one.days;
    EXPECT_EQ(fresh.IsReceiveAll(), one.all_claimed) << one.days;
  }
}

TEST_F(LoginRewardTest, AnEmptyFlagMapIsNotAllClaimedAndLaterMessagesMergeIntoTheMap) {
  // With no flags there is no unclaimed day to find, yet that must not count as everything
  // claimed.
  Push(Info(0, {}));
  EXPECT_FALSE(data().IsReceiveAll());
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::LoginReward), 0);
  Push(Info(2, Week({0, 0, 0, 0, 0, 0, 0})));
  // Two days are reached and both are unclaimed; the five later days have flag 0 too but don't
  // count.
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::LoginReward), 2);
  Push(Info(2, {{1, 1}}));  // Day 1 claimed; the other days keep their flags.
  EXPECT_EQ(data().GetLoginRewardFlag(2), 0);
  EXPECT_EQ(data().GetFlags().size(), 7u);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::LoginReward), 1);
}

TEST_F(LoginRewardTest, AllClaimedIsWorkedOutAtEveryMessageAndHidesTheTab) {
  // Seven claimed days also close the window to the player, which the next checks show.
  Push(Info(7, Week({1, 1, 1, 1, 1, 1, 1})));
  EXPECT_TRUE(data().IsReceiveAll());
  EXPECT_FALSE(ViewManager::Instance->CanShowUi(ViewName::LoginReward));
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::LoginReward), 0);
  // A day the server lists anew is worked out though the function is closed.
  Push(Info(7, {{8, 0}}));
  EXPECT_FALSE(data().IsReceiveAll());
}

TEST_F(LoginRewardTest, ThePageShowsTheDefaultDayAndClaimsAReachedOne) {
  Push(Info(3, Week({1, 0, 1, 0, 0, 0, 0})));
  LoginRewardPage& page = OpenPage();
  ASSERT_TRUE(welfare.View().IsOpen());
  ASSERT_EQ(welfare.View().GetShowIndex(), TabIndex::welfare_seven_gift);
  ASSERT_TRUE(welfare.View().ui.Has("layout_login_reward"));
  ASSERT_TRUE(page.IsBuilt());
  EXPECT_EQ(page.GetShownDay(), 2);
  ASSERT_EQ(page.GetDayItems().size(), 7u);
  // The items are indexed from 0, so day 2 is item 1.
  EXPECT_TRUE(page.GetDayItems()[1]->IsShownSelected());
  XButton& button = welfare.View().ui.Button("btn_receive");
  EXPECT_TRUE(button.isEnabled());
  EXPECT_EQ(button.getTitleText(), Language::Text("LoginReward", "noGet"));
  // The click passes no day: the request takes the one shown, here the default day 2.
  page.OnClickReceive();
  EXPECT_THAT(server.Take<CSGetSevenDaysLoadingRewardsReq>(),
              ElementsAre(Field(&CSGetSevenDaysLoadingRewardsReq::days_id, 2)));
  page.SelectRewardIndex(5);  // Not reached.
  EXPECT_FALSE(button.isEnabled());
  // Day 1 is reached but already claimed, so the button changes its title as well as being
  // disabled.
  page.SelectRewardIndex(1);
  EXPECT_EQ(button.getTitleText(), Language::Text("LoginReward", "hasGet"));
  EXPECT_FALSE(button.isEnabled());
  page.SelectRewardIndex(9);  // No such day: the day before stays.
  EXPECT_EQ(page.GetShownDay(), 1);
  // Choosing a day that doesn't exist still clears the highlight: day 1 remains the shown day, but
  // its item is no longer marked.
  EXPECT_FALSE(page.GetDayItems()[0]->IsShownSelected());
}

// The day title reads 第, the shown day's digits, then 天, all on top of the page's pictures.
TEST_F(LoginRewardTest, TheTitleShowsTheDayBetweenItsWords) {
  Push(Info(3, Week({1, 0, 1, 0, 0, 0, 0})));
  const LoginRewardPage& page = OpenPage();
  // Stops the test before the pointer is dereferenced below.
  ASSERT_NE(page.GetDayNumber(), nullptr);
  const Node& number = *page.GetDayNumber()->GetView();
  const auto digits = FindAll<XImage>(&number);
  // Day 2 has a single digit, hence one picture, whose file name ends in that digit.
  ASSERT_THAT(digits, SizeIs(1));
  EXPECT_THAT(digits[0]->getTexturePath(), EndsWith("num_112_2.png"));
  EXPECT_TRUE(PictureShowsOnTop(*digits[0], number));
  EXPECT_TRUE(ShowsOnTop("第"));
  EXPECT_TRUE(ShowsOnTop("天"));
  const auto words = RecordingCanvas::Capture();
  // Dereferences the search result at once, so the text asked for must be among the captured
  // records.
  const auto bounds_of = [&words](std::string_view text) {
    return std::ranges::find_if(words, [text](const auto& record) { return record.content == text; })->bounds;
  };
  const Rect digit = ScreenBox(*digits[0]);
  // Screen boxes settle the order: the digit begins no further left than the right edge of the
  // first word and ends no further right than the left edge of the last. The third check puts them
  // on one line, as the first word's middle height must fall within the digit.
  EXPECT_GE(digit.x, bounds_of("第").maxX());
  EXPECT_LE(digit.maxX(), bounds_of("天").x);
  EXPECT_TRUE(digit.containsPoint({digit.center().x, bounds_of("第").center().y}));
  // The shown day's gifts, in the page's cells.
  ASSERT_NE(data().GetLoginRewardData(2), nullptr);
  // Equal counts make sure that the loop below, which would pass on an empty map, really looks at
  // the day's gifts.
  ASSERT_EQ(page.GetCells().size(), data().GetLoginRewardData(2)->size());
  for (const auto& [place, cell] : page.GetCells()) EXPECT_TRUE(IsReachable(*cell.GetView())) << place;
}

}  // namespace
}  // namespace ostrel::test
