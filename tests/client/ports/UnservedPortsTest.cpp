#include <gmock/gmock.h>

#include <functional>

#include "client/game/vo/BaseVo.h"
#include "client/ports/LoginPort.h"
#include "client/ports/NameBoardPort.h"
#include "client/ports/NoticePort.h"
#include "client/ports/OtherPort.h"
#include "client/ports/ServerClockPort.h"
#include "client/systool/FrameClock.h"
#include "support/LogCapture.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// What shared code asks of a feature that is not there: a request or a notice is logged as an error, never
// lost without a word; a value is the one the feature itself gives before it knows anything.
TEST(UnservedPortsTest, ARequestIsLoggedAsAnErrorAndAValueIsTheFeaturesFirstOne) {
  struct Case {
    const char* request;
    std::function<void()> make;
    const char* logged;
  };
  const RoleVo role;
  const Case cases[] = {
      {"reminder", [] { NoticePort::Get().ShowErrorRemind("背包已满", true); }, "背包已满"},
      {"top-right notice", [] { NoticePort::Get().ShowTopRightText("已达上限"); }, "已达上限"},
      {"channel login", [] { LoginPort::Get().TakeChannelLogin("ann", "s3cret", ""); }, "ann"},
      {"name board",
       [&] { EXPECT_THAT(NameBoardPort::Get().GetRoleNameBoardText(role).name_list, testing::IsEmpty()); },
       "name board"},
  };
  test::LogCapture log;
  for (const Case& one : cases) {
    log.Clear();
    one.make();
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(one.logged))) << one.request;
  }
  EXPECT_FALSE(log.Contains("s3cret"));

  log.Clear();
  EXPECT_FALSE(LoginPort::IsServed());
  EXPECT_EQ(OtherPort::Get().GetOpenServerDays(), 0);
  EXPECT_FALSE(NameBoardPort::Get().IsMaskRoleTitle() || NameBoardPort::Get().IsMaskRoleGuild() ||
               NameBoardPort::Get().IsRoleNameChanged());
  const double frame_time = Status.NowTime;
  Status.NowTime = 1234.5;
  EXPECT_EQ(ServerClockPort::Get().GetServerTime(), 1234.5);  // The frame clock stands in.
  Status.NowTime = frame_time;
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
