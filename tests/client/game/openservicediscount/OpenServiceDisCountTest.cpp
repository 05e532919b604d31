/*
 * Checks the discount window's countdown, its offer data, the rule for showing it, its purchases
 * and its icon, using a small pack table of its own. The window tests set the server day, push an
 * offer message and then read the data object or the window built from it. The fixture's heartbeat
 * must come first, as the time left is counted from its server time. Taps are checked by the
 * requests that reach the fake server. The last test reads the package's manifests instead of
 * client state.
 */
#include "client/game/openservicediscount/OpenServiceDisCountCtrl.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "client/events/LoginEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/openservicediscount/OpenServiceDisCountView.h"
#include "client/game/other/OtherData.h"
#include "client/game/time/TimeCtrl.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/PackageRoots.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Placement.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int64_t NOW = 500'000'000;

// Seven days; day 3 has three packs of one, two and three gifts at 30, 80 and 120 ingots.
OpenServerDiscountCfg Cfg() {
  return OpenServerDiscountCfg::FromJson(*Json::Parse(R"({"openDay": 7, "items": [
    [{"awards": [{"type": 0, "id": 561, "count": 5, "bind": 1}], "nowYb": 10}], [],
    [{"awards": [{"type": 0, "id": 979, "count": 5, "bind": 1}], "nowYb": 30},
     {"awards": [{"type": 0, "id": 1073, "count": 3}, {"type": 0, "id": 561, "count": 1}], "nowYb": 80},
     {"awards": [{"type": 0, "id": 1081, "count": 1}, {"type": 0, "id": 561, "count": 2},
                 {"type": 0, "id": 979, "count": 3}], "nowYb": 120}]]})"));
}

class OpenServiceDisCountTest : public testing::Test {
 protected:
  OpenServiceDisCountTest() { server.Push(SCHeartBeatAck{.server_time = NOW}); }

  void Day(int day) {
    other.SetOpenServerDays(SCOpenServerDays{.open_server_day = static_cast<uint16_t>(day)});
  }
  // The field is named for a duration but carries the end as a server time: with end at NOW + 100
  // the data reports about 100 seconds left. The default leaves an hour.
  void Info(int index, uint32_t end = NOW + 3600) {
    server.Push(SCOpenServiceDisCountInfo{
        .opType = CSReqInfoType::GetInfo, .showIndex = static_cast<uint8_t>(index), .remainTime = end});
  }
  OpenServiceDisCountData& Data() { return ctrl.Data(); }
  OpenServiceDisCountView& View() { return ctrl.View(); }
  void Open() {
    ViewManager::Instance->Open(ViewName::OpenServiceDisCountView);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  int Gifts() { return static_cast<int>(View().GetList()->GetView()->getItemCount()); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  OtherData other;
  // Declared last, so it is built after the fakes and destroyed before them.
  OpenServiceDisCountCtrl ctrl{Cfg()};
};

TEST_F(OpenServiceDisCountTest, TheCountdownShowsTheDaysAndTheHoursOfTheLastDay) {
  struct Case {
    double left;
    int days, hours, minutes, seconds;
  };
  // 26 h and 61.9 s is 93661.9 s: one day takes 86400 and 7261.9 remain, which is 2 h, 1 min and 1
  // s with the fraction dropped. Exactly 24 h already counts as a day, and a negative time gives
  // zeros rather than negative parts.
  for (const Case& c : {Case{26 * 3600 + 61.9, 1, 2, 1, 1}, Case{24 * 3600, 1, 0, 0, 0},
                        Case{23 * 3600 + 59 * 60 + 59, 0, 23, 59, 59}, Case{59.5, 0, 0, 0, 59},
                        Case{0, 0, 0, 0, 0}, Case{-5, 0, 0, 0, 0}}) {
    const auto shown = OpenServiceDisCountView::SplitRemainTime(c.left);
    EXPECT_EQ(shown.days, c.days) << c.left;
    EXPECT_EQ(shown.hours, c.hours) << c.left;
    EXPECT_EQ(shown.minutes, c.minutes) << c.left;
    EXPECT_EQ(shown.seconds, c.seconds) << c.left;
  }
}

TEST_F(OpenServiceDisCountTest, TheOfferIsAskedAtLoginAndAPurchaseKeepsTheEndTime) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(server.Take<CSReqOpenServiceDisCountInfo>(),
              ElementsAre(Field(&CSReqOpenServiceDisCountInfo::opType, CSReqInfoType::GetInfo)));
  EXPECT_EQ(Data().GetShowIndex(), 0);
  Info(2, NOW + 100);
  EXPECT_NEAR(Data().GetRemainTime(), 100, 1);
  // The answer to a purchase sets no remainTime, and the stored end must survive it, or the
  // countdown would be lost.
  server.Push(SCOpenServiceDisCountInfo{.opType = CSReqInfoType::BuyItem, .showIndex = 3});
  EXPECT_EQ(Data().GetShowIndex(), 3);
  EXPECT_EQ(Data().GetEndTime(), NOW + 100);
  Info(1, NOW - 10);
  EXPECT_EQ(Data().GetRemainTime(), 0);
}

TEST_F(OpenServiceDisCountTest, TheWindowMayShowOnTheEventsDaysWhileAPackIsLeft) {
  struct Case {
    int day;
    int index;
    bool open;
  };
  // The index counts from 1, so 0 names no pack. Day 3 has three packs: index 3 is the last that
  // may show and 4 means they are used up. Day 2 has an empty pack list, so even index 1 is too
  // high there. Days 0 and 8 lie outside the table's seven days.
  for (const Case& c : {Case{0, 1, false}, Case{1, 0, false}, Case{1, 1, true}, Case{3, 3, true},
                        Case{3, 4, false}, Case{2, 1, false}, Case{8, 1, false}}) {
    Day(c.day);
    Info(c.index);
    EXPECT_EQ(Data().GetIsOpenInfo(), c.open) << c.day << "/" << c.index;
  }
}

TEST_F(OpenServiceDisCountTest, TheWindowShowsTheNextPackAndBuysIt) {
  Day(3);
  Info(2);
  Open();
  EXPECT_THAT(server.Take<CSReqOpenServiceDisCountInfo>(),
              ElementsAre(Field(&CSReqOpenServiceDisCountInfo::opType, CSReqInfoType::GetInfo)));
  EXPECT_EQ(Gifts(), 2);
  EXPECT_EQ(View().ui.Text("lbl_consume_yb").getString(), "仅需80元宝即可购买第2个礼包");
  // The end is 3600 s after NOW, but some frames have run, so slightly less than an hour is left
  // and the hour part is already 0.
  EXPECT_TRUE(ShowsText("0天0时59分"));
  Info(2, NOW + 26 * 3600 + 121);  // More than a day: the day is told, not dropped.
  // 93721 s were left; once a little over a second has passed, under 93720 remain, so the minutes
  // read 1 instead of 2.
  ui.RunFor(1.1);
  EXPECT_TRUE(ShowsText("1天2时1分"));
  Tap(FindByName("btn_draw_btn"));
  const auto sent = server.Take<CSReqOpenServiceDisCountInfo>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].opType, CSReqInfoType::BuyItem);
  EXPECT_EQ(sent[0].showIndex, 2);

  // Once the last pack is bought, it stays on show as bought and nothing more is sent.
  server.Push(SCOpenServiceDisCountInfo{.opType = CSReqInfoType::BuyItem, .showIndex = 4});
  // Index 4 lies past the three packs of the day, so the window falls back to pack 3, whose price
  // is 120.
  ui.RunFor(0.1);
  EXPECT_EQ(Gifts(), 3);
  EXPECT_EQ(View().ui.Text("lbl_consume_yb").getString(), "仅需120元宝即可购买第3个礼包");
  EXPECT_EQ(View().ui.Button("btn_draw_btn").getTitleText(), "已购买");
  EXPECT_FALSE(Data().GetIsOpenInfo());
  Tap(FindByName("btn_draw_btn"));
  EXPECT_THAT(server.Take<CSReqOpenServiceDisCountInfo>(), IsEmpty());
}

// The widest pack's gifts stand inside the window, as the texts above and below them do.
TEST_F(OpenServiceDisCountTest, TheGiftsStandInsideTheWindow) {
  Day(3);
  Info(3);
  Open();
  // Stops here if the gifts are missing, as the loop below would pass with nothing to check.
  ASSERT_EQ(Gifts(), 3);
  const Node* window = View().GetRootNode();
  ASSERT_NE(window, nullptr);
  for (const NodePtr& gift : View().GetList()->GetView()->getItems()) EXPECT_TRUE(LiesWithin(*gift, *window));
  EXPECT_TRUE(LiesWithin(*View().GetList()->GetView(), *window));
}

TEST_F(OpenServiceDisCountTest, AfterTheLastDayTheWindowIsLeftAsItWas) {
  Day(8);
  Info(1);
  Open();
  EXPECT_EQ(Gifts(), 0);
  EXPECT_EQ(View().ui.Text("lbl_consume_yb").getString(), "");
}

TEST_F(OpenServiceDisCountTest, TheIconTakesThePictureOfTheDay) {
  struct Case {
    int day;
    std::string_view code;
  };
  for (const Case& c : {Case{1, "74"}, Case{2, "75"}, Case{3, "77"}, Case{4, "71"}, Case{5, "72"},
                        Case{6, "76"}, Case{7, "71"}, Case{0, "71"}}) {
    EXPECT_EQ(OpenServiceDisCountCtrl::IconCodeOfDay(c.day), c.code) << c.day;
  }
}

// The label that the placeholder art writes on a main-screen icon's picture: the first manifest line that
// names the picture, whose brace list of codes may hold it; "@1" is the name of the icon table's row.
std::string IconPictureLabel(std::string_view code) {
  const std::string root = FindPackageRoot();
  std::vector<std::filesystem::path> manifests;
  for (const auto& file : std::filesystem::directory_iterator(root + "res/manifest/"))
    manifests.push_back(file.path());
  // The directory is listed in no set order, so sorting makes the first match repeatable.
  std::ranges::sort(manifests);
  // A line such as "frame xui/mainui/icon_{74,75}_img.png a b c Label" gives {74,75} as group 1
  // and Label as group 2. A single code without braces fits too.
  const std::regex line_form(R"(frame xui/mainui/icon_(\{[^}]*\}|\w+)_img\.png \S+ \S+ \S+ (\S+))");
  for (const auto& manifest : manifests) {
    std::istringstream lines(ReadFile(manifest.string()).value_or(""));
    for (std::string line; std::getline(lines, line);) {
      std::smatch match;
      if (!std::regex_match(line, match, line_form)) continue;
      const std::string codes = match[1];
      // A brace that starts with @ refers to the icon table: the row whose res equals the code
      // decides. With no such row the search goes on to the next line.
      if (codes.starts_with("{@")) {
        const Json table = Json::Parse(ReadFile(root + "data/config/mainui_icons.json").value_or("")).value();
        for (const Json& row : table["icons"].Items())
          if (row["res"].AsString() == code)
            return match[2] == "@1" ? row["name"].AsString() : match[2].str();
        continue;
      }
      // {74,75} becomes 74,75 and is then split at the commas; a bare code makes a list of one.
      // Items are compared whole, so 7 does not match 74.
      const std::string list = codes.starts_with("{") ? codes.substr(1, codes.size() - 2) : codes;
      std::istringstream items(list);
      for (std::string item; std::getline(items, item, ',');)
        if (item == code) return match[2];
    }
  }
  // Differs from the expected label, so a missing picture fails the comparison and the failure
  // says why.
  return "(no picture)";
}

TEST_F(OpenServiceDisCountTest, EachDaysIconPictureCarriesTheFeaturesName) {
  for (int day = 1; day <= 7; ++day) {
    EXPECT_EQ(IconPictureLabel(OpenServiceDisCountCtrl::IconCodeOfDay(day)), "开服折扣") << day;
  }
}

}  // namespace
}  // namespace ostrel::test
