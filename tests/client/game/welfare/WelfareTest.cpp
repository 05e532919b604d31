/*
 * Checks the sign-in calendar from the role's attributes through to the requests a tapped day
 * sends. Tests write attribute bits into the role's record, have WelfareData rebuild its sign-in
 * data for a chosen moment, and read back the state of each day. The page tests then hand single
 * days to SignInPage and look at what reaches the fake server. Writing the record is not enough by
 * itself in these tests, so each one calls the matching update before it reads. The last test goes
 * through RoleData instead and expects the rebuild to happen without such a call.
 */
#include "client/game/welfare/WelfareCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/SignInPage.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Noon of the server's zone (UTC+8) on some days.
constexpr int64_t FEB_10_2026 = 1770696000;
// A leap day, for a February of 29 days.
constexpr int64_t FEB_29_2024 = 1709179200;
// The last day of a year. The next constant is only 12.5 hours later but falls in another month
// and year, which a calendar built in UTC would miss.
constexpr int64_t DEC_31_2026 = 1798689600;
// 00:30 of 2027-01-01 in the server's zone, still 2026-12-31 in UTC.
constexpr int64_t JAN_1_2027_SERVER = 1798734600;

// Day N is bit N, so bit 0 belongs to no day. Day 31 is the top bit of 32, which is why the
// constant is unsigned.
uint32_t Bit(int day) {
  return 1U << day;
}

class WelfareTest : public testing::Test {
 protected:
  void Set(int slot, double value) { records.GetMainRoleVo().attr.Set(slot, value); }
  // The states in calendar order. Day N is at index N - 1.
  std::vector<int> States() {
    std::vector<int> states;
    for (const SignInDay& day : data().GetSignInData().day_datas) states.push_back(day.status);
    return states;
  }
  WelfareData& data() { return ctrl.Data(); }

  TestUi ui;
  ConnectedGameServer server;
  GameVoManager records;
  RoleData role{records};
  WelfareCtrl ctrl;
};

TEST_F(WelfareTest, TheCalendarHoldsTheMonthsDaysOnTheServersCalendar) {
  const struct {
    int64_t now;
    int month, day, days;
  } cases[] = {
      {FEB_10_2026, 2, 10, 28},
      {FEB_29_2024, 2, 29, 29},
      {DEC_31_2026, 12, 31, 31},
      {JAN_1_2027_SERVER, 1, 1, 31},
  };
  for (const auto& c : cases) {
    data().UpdateSignInData(c.now);
    const SignInData& sign = data().GetSignInData();
    EXPECT_EQ(sign.cur_month, c.month) << c.now;
    EXPECT_EQ(sign.cur_day, c.day) << c.now;
    EXPECT_THAT(sign.day_datas, SizeIs(c.days)) << c.now;
    // Five days make a row and a partly filled row counts whole: 28 days give (28 + 4) / 5 = 6
    // rows and 31 give 7.
    EXPECT_EQ(SignInPage::Rows(c.days), (c.days + 4) / 5);
  }
  EXPECT_EQ(SignInPage::Rows(31), 7);
  EXPECT_EQ(SignInPage::Rows(28), 6);
}

TEST_F(WelfareTest, EachDayTakesItsStateFromItsBitAndToday) {
  // Days 1 and 3 signed, a bit of a later day and one past the month's end set.
  Set(OBJ_ATTR::ACTOR_ACTOR_SIGNIN, Bit(1) | Bit(3) | Bit(12) | Bit(30));
  data().UpdateSignInData(FEB_10_2026);
  const std::vector<int> states = States();
  // The month's length alone sets the number of days, so the bit for day 30 adds nothing to a
  // February of 28.
  ASSERT_THAT(states, SizeIs(28));
  // Days 2 and 4 are past and have no bit, so they can still be made up.
  EXPECT_THAT(std::vector<int>(states.begin(), states.begin() + 4),
              ElementsAre(ALREADYGET, BACK, ALREADYGET, BACK));
  // Day 10 is today and unsigned. It is the one day the red dot counts; the missed days before it
  // are not added.
  EXPECT_EQ(states[9], SIGN_IN);
  EXPECT_EQ(states[11], WAIT);  // Set, but later than today.
  EXPECT_EQ(data().GetRemindNum("SignInReward"), 1);

  // With today signed no red dot, though earlier days are missed.
  Set(OBJ_ATTR::ACTOR_ACTOR_SIGNIN, Bit(10));
  data().UpdateSignInData(FEB_10_2026);
  EXPECT_EQ(States()[9], ALREADYGET);
  EXPECT_EQ(data().GetRemindNum("SignInReward"), 0);
}

TEST_F(WelfareTest, TheFreeMakeUpsFollowTheBoughtGradeAndNotATrial) {
  Set(OBJ_ATTR::ACTOR_VIP_GRADE, 0);
  Set(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, 3600);
  EXPECT_EQ(WelfareData::getHasBackCount(), 0);
  Set(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, 0);
  Set(OBJ_ATTR::ACTOR_VIP_GRADE, 3);
  EXPECT_EQ(WelfareData::getHasBackCount(), 2);
  // The upper 16 bits hold the number of make-ups used, here 2. The low bits are flags, one for
  // each entry of total_sign_info, so 0b101 sets entries 0 and 2.
  Set(OBJ_ATTR::ACTOR_CHECKINS_VALUE, (2U << 16) | 0b101U);
  data().setSignInfoForActor();
  EXPECT_EQ(data().GetSignInData().backCount, 2);
  EXPECT_EQ(data().GetSignInData().total_sign_info[0], 1);
  EXPECT_EQ(data().GetSignInData().total_sign_info[1], 0);
  EXPECT_EQ(data().GetSignInData().total_sign_info[2], 1);
}

TEST_F(WelfareTest, AMissedDayIsMadeUpAtOnceWhileFreeAndAfterAConfirmWhenNot) {
  SignInPage page;
  Set(OBJ_ATTR::ACTOR_VIP_GRADE, 1);  // One free make-up.
  data().setSignInfoForActor();
  page.OnClickDay({.day = 2, .status = BACK});
  EXPECT_THAT(server.Take<CSOnSign>(), ElementsAre(testing::Field(&CSOnSign::sign_day, 2)));

  // One make-up used against the one that grade 1 gives: none is free any more, so the next missed
  // day has to be confirmed.
  Set(OBJ_ATTR::ACTOR_CHECKINS_VALUE, 1U << 16);
  data().setSignInfoForActor();
  page.OnClickDay({.day = 3, .status = BACK});
  EXPECT_THAT(server.Take<CSOnSign>(), IsEmpty());  // The confirm asks first.

  // Signing today is sent at once even with no free make-up left, and a day still to come sends
  // nothing.
  page.OnClickDay({.day = 10, .status = SIGN_IN});
  EXPECT_THAT(server.Take<CSOnSign>(), ElementsAre(testing::Field(&CSOnSign::sign_day, 10)));
  page.OnClickDay({.day = 12, .status = WAIT});
  EXPECT_THAT(server.Take<CSOnSign>(), IsEmpty());
}

TEST_F(WelfareTest, ASignAttributeRebuildsTheCalendar) {
  // Takes the day from the controller instead of a fixed one, so the bit set below belongs to the
  // day the calendar was built for.
  data().UpdateSignInData(WelfareCtrl::Today());
  const int today = data().GetSignInData().cur_day;
  EXPECT_EQ(data().GetSignInData().day_datas[static_cast<size_t>(today) - 1].status, SIGN_IN);
  // Goes through RoleData, and no update is called afterwards: the change itself must turn today
  // from SIGN_IN to ALREADYGET.
  RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_ACTOR_SIGNIN, Bit(today));
  EXPECT_EQ(data().GetSignInData().day_datas[static_cast<size_t>(today) - 1].status, ALREADYGET);
}

}  // namespace
}  // namespace ostrel::test
