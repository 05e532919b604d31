// The red-envelope page: the running envelope and its countdown, the send keypads and the log.

#include "client/game/guild/pages/GuildRedEnvelopePage.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string_view>

#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/popups/NumKeypad.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// Checks the guild's red-envelope page against a server clock that starts at this value. An
// envelope reaches the page as a server message with an end time; the page counts down to it and
// asks the server again when the time is up, and the tests let UI time run to see both. Amount and
// shares are typed on keypads, held within the configured limits and sent after a dialog is
// confirmed. Since taking messages empties their queue, each count covers the time since the
// previous one.
constexpr uint32_t NOW = 500'000'000;  // A mini time.

class ReadyRole : public FakeRole {
 public:
  // Constantly true, so a check for loaded role data does not hold the page back.
  bool RoleInfoIsOk() const override { return true; }
};

class GuildRedEnvelopePageTest : public testing::Test {
 protected:
  GuildRedEnvelopePageTest() {
    // The limits have to be written before the page opens. Their lower ends, 100 gold and 5
    // shares, are also the values the page starts with.
    ui.WriteModule("config/server/config/guild/GuildConfig",
                   R"({"guildRed": {"gold_limite": [100, 100000], "count_limite": [5, 50]}})");
    role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
    role.attrs[OBJ_ATTR::ACTOR_GOLD] = 3000;
    // Sets the server time that the tests read back to build their end times.
    server.Push(SCHeartBeatAck{.server_time = NOW});
  }
  GuildView& View() { return *guild.GetView(); }
  GuildRedEnvelopePage& Page() { return *View().red_envelope_page; }
  std::string Label(std::string_view name) { return View().ui.Text(name).getString(); }
  // An empty answer is pushed once the view has loaded, so a test starts with no envelope. Its end
  // time is 0, so the countdown it starts is over at the first tick.
  void Open() {
    View().Open(TabIndex::guild_rob_red_envelope);
    ui.FinishLoading(View());
    Envelope({});
  }
  void Envelope(SCGuildRedEnvelopeInfo info) {
    server.Push(info);
    ui.RunFor(0.05);
  }
  // Counts the requests since the previous call and removes them; a call whose result is unused
  // just clears the queue.
  size_t Asks() { return server.Take<CSGetGuildRedEnvelopeInfo>().size(); }
  // Deletes `deletes` digits of what the keypad shows, types `digits` and confirms.
  std::string Type(NumKeypad& keypad, std::string_view digits, int deletes = 0) {
    // The keypad must have loaded before its keys can be found. Deleting comes before typing,
    // since the digits are added to what is already shown; the result is the pair of labels after
    // confirming, such as "100/5".
    ui.FinishLoading(keypad);
    for (int i = 0; i < deletes; ++i) Tap(FindByName("btn_num_del"));
    for (const char digit : digits) Tap(FindByName(std::string("layout_num_") + digit));
    Tap(FindByName("btn_num_ok"));
    ui.Step();
    return Label("label_send_gold") + "/" + Label("label_send_num");
  }

  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  ReadyRole role;
  GuildCtrl guild;
};

// Whether the scene draws `value` on top just right of its caption, on the caption's line: a number a player
// can tell the meaning of.
bool ReadsBeside(std::string_view caption, std::string_view value) {
  // One captured frame, in drawing order: a record that comes later can cover an earlier one,
  // which is what IsCoveredLater looks for.
  const drawn::Records records = RecordingCanvas::Capture();
  const auto is_text = [](const RecordingCanvas::Record& record, std::string_view text) {
    return record.kind == RecordingCanvas::Kind::TEXT && record.content == text;
  };
  // The same text can be drawn several times, so each visible caption is tried with each visible
  // value until one pair fits.
  for (auto label = records.begin(); label != records.end(); ++label) {
    if (!is_text(*label, caption) || drawn::IsCoveredLater(records, label, drawn::Touch)) continue;
    for (auto number = records.begin(); number != records.end(); ++number) {
      if (!is_text(*number, value) || drawn::IsCoveredLater(records, number, drawn::Touch)) continue;
      // The gap runs from the caption's right edge to the value's left edge. With a caption ending
      // at 100, a value may start from 99 up to just under 140, and the centres must be less than
      // 6 apart in height.
      const double gap = number->bounds.x - label->bounds.maxX();
      if (std::abs(number->bounds.center().y - label->bounds.center().y) < 6 && gap >= -1 && gap < 40)
        return true;
    }
  }
  return false;
}

TEST_F(GuildRedEnvelopePageTest, EveryNumberReadsBesideWhatItIs) {
  Open();
  // The end time is built from the current server time, because the clock has moved on from NOW
  // while the view was loading.
  const auto now = static_cast<uint32_t>(time.GetServerMiniTime());
  Envelope({.index = 1, .id = 8, .left_num = 3, .over_time = now + 75, .sender_name = "ann"});
  ui.RunFor(1);
  EXPECT_TRUE(ReadsBeside("发红包者：", "ann"));
  EXPECT_TRUE(ReadsBeside("剩余份数：", "3"));
  // 75 seconds were given and a little over one has passed, which leaves 1 minute 14.
  EXPECT_TRUE(ReadsBeside("剩余时间：", "00:01:14"));
  // Nothing has been typed, so these are the least amount and the least number of shares.
  EXPECT_TRUE(ReadsBeside("红包元宝：", "100"));
  EXPECT_TRUE(ReadsBeside("红包份数：", "5"));
  EXPECT_TRUE(ShowsOnTop("红包记录"));
}

// The page's controls as a player finds them: the grab button shows while shares are left and grabs, the
// button that reads "发红包" sends, and the window's × closes the window without sending.
TEST_F(GuildRedEnvelopePageTest, TheGrabAndSendButtonsSayWhatTheyDoAndTheCrossCloses) {
  Open();
  EXPECT_FALSE(ShowsOnTop("抢红包"));
  const auto now = static_cast<uint32_t>(time.GetServerMiniTime());
  Envelope({.index = 1, .id = 8, .left_num = 3, .over_time = now + 75, .sender_name = "ann"});
  ASSERT_TRUE(ShowsOnTop("抢红包"));
  Tap(FindByText("抢红包"));
  ui.RunFor(0.1);
  // The request carries the envelope's id, 8, and not its index, 1.
  EXPECT_THAT(server.Take<CSRobRedEnvelope>(), ElementsAre(Field(&CSRobRedEnvelope::red_id, 8U)));

  XButton& send = View().ui.Button("btn_send_envelope");
  EXPECT_TRUE(LabelShowsOnTop(*send.getTitleLabel(), "发红包"));
  Tap(send);
  ui.RunFor(0.1);
  // Nothing leaves before the player confirms the amount and the shares the dialog names.
  EXPECT_THAT(server.Take<CSSentRedEnvelope>(), IsEmpty());
  // The alert is reached through the page and must have loaded before its texts and its button can
  // be used.
  Alert& confirm = *Page().GetSendAlert();
  ui.FinishLoading(confirm);
  EXPECT_TRUE(ShowsText("100元宝", confirm.GetRootNode()));
  EXPECT_TRUE(ShowsText("5份", confirm.GetRootNode()));
  Tap(*confirm.GetOkBtn());
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSSentRedEnvelope>(), ElementsAre(AllOf(Field(&CSSentRedEnvelope::gold_num, 100U),
                                                                  Field(&CSSentRedEnvelope::num, 5))));

  Tap(View().ui.Get("btn_close_window"));
  ui.RunFor(0.2);
  EXPECT_FALSE(View().IsOpen());
  // The confirmed sending was already taken above, so anything found here would come from the
  // cross.
  EXPECT_THAT(server.Take<CSSentRedEnvelope>(), IsEmpty());
}

TEST_F(GuildRedEnvelopePageTest, TheLeftTimeShowsHoursMinutesAndSeconds) {
  // Hours do not wrap at a day: 90061 seconds are 25 hours, 1 minute and 1 second. A negative time
  // reads as zero.
  const std::pair<int64_t, std::string> cases[] = {
      {0, "00:00:00"}, {-5, "00:00:00"}, {75, "00:01:15"}, {90061, "25:01:01"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GuildRedEnvelopePage::FormatLeftTime(seconds), text);
}

TEST_F(GuildRedEnvelopePageTest, WithoutAnEnvelopeThePageAsksOnceASecondOnlyWhileShown) {
  Open();
  EXPECT_FALSE(View().ui.Layout("layout_rob_red_envelope").isVisible());
  // Discards the requests made while opening, so the loop counts its own seconds only.
  Asks();
  for (int second = 0; second < 3; ++second) {
    // Half a second must not be enough for a request; 0.55 more passes the full second and must
    // bring exactly one.
    ui.RunFor(0.5);
    EXPECT_EQ(Asks(), 0U);
    ui.RunFor(0.55);
    EXPECT_EQ(Asks(), 1U) << second;
    EXPECT_EQ(Label("label_envelope_time"), "00:00:00");
    Envelope({});  // The answer refreshes the tab, which starts the countdown again.
  }
  // On another tab even a fresh answer must not start the countdown, so three seconds pass without
  // a request.
  View().ChangeToIndex(TabIndex::guild_info);
  ui.RunFor(0.1);
  Asks();
  Envelope({});
  ui.RunFor(3);
  EXPECT_EQ(Asks(), 0U);
}

TEST_F(GuildRedEnvelopePageTest, ARunningEnvelopeCountsDownAndIsAskedForWhenItEnds) {
  Open();
  ui.RunFor(1.05);  // The empty envelope's countdown ends at once.
  EXPECT_FALSE(Page().IsTimerRunning());
  const auto now = static_cast<uint32_t>(time.GetServerMiniTime());
  Envelope({.index = 1, .id = 8, .left_num = 3, .over_time = now + 75, .sender_name = "ann"});
  // Clears the requests made for the empty envelope, so the zero expected after 71 seconds
  // concerns this envelope.
  Asks();
  EXPECT_TRUE(View().ui.Layout("layout_rob_red_envelope").isVisible());
  EXPECT_EQ(Label("label_envelope_sender"), "ann");
  EXPECT_EQ(Label("label_envelope_left"), "3");
  ui.RunFor(1);
  EXPECT_EQ(Label("label_envelope_time"), "00:01:14");
  ui.RunFor(70);
  EXPECT_EQ(Asks(), 0U);
  // Now about 76 seconds have passed, more than the 75 given: the time stays at zero, one request
  // is sent and the timer stops.
  ui.RunFor(5);
  EXPECT_EQ(Label("label_envelope_time"), "00:00:00");
  EXPECT_EQ(Asks(), 1U);
  EXPECT_FALSE(Page().IsTimerRunning());

  Page().OnClickRobRedEnvelope();
  EXPECT_THAT(server.Take<CSRobRedEnvelope>(), ElementsAre(Field(&CSRobRedEnvelope::red_id, 8U)));
  // The result of a grab asks for the envelope again at once, without any time passing; the timer
  // has stopped, so the request cannot come from it.
  server.Push(SCRobGuildEnvelopeResult{.result = 1});
  EXPECT_EQ(Asks(), 1U);
}

TEST_F(GuildRedEnvelopePageTest, TheKeypadsHoldTheAmountAndSharesWithinTheLimits) {
  role.attrs[OBJ_ATTR::ACTOR_GOLD] = 50;  // Less than the least amount.
  Open();
  EXPECT_EQ(Label("label_send_gold") + "/" + Label("label_send_num"), "100/5");
  // The keypad opens with the current 100, so 999 is added behind it before the limits apply.
  Page().OpenKeypadByGoldNum();
  EXPECT_EQ(Type(*Page().GetGoldKeypad(), "999"), "100/5");  // Cut to 50, then raised to the least.
  role.attrs[OBJ_ATTR::ACTOR_GOLD] = 300'000;
  Page().OpenKeypadByGoldNum();
  // Three deletions remove the 100. The typed 999999 exceeds both the gold held, 300000, and the
  // configured 100000, and the smaller of the two wins.
  EXPECT_EQ(Type(*Page().GetGoldKeypad(), "999999", 3), "100000/5");  // The greatest amount.
  Page().OpenKeypadByNum();
  // The 5 is deleted and 0 typed, which is raised to the least of 5 shares; the amount is left
  // alone.
  EXPECT_EQ(Type(*Page().GetNumKeypad(), "0", 1), "100000/5");
  Page().OpenKeypadByNum();
  // 12 lies between 5 and 50 and is kept as typed.
  EXPECT_EQ(Type(*Page().GetNumKeypad(), "12", 1), "100000/12");
  for (int sent = 0; sent < 2; ++sent) {  // The values stay.
    Page().OnClickSendRedEnvelope();
    Page().GetSendAlert()->OnClickOK();
  }
  // Two elements mean exactly two messages; the amount is checked on the first and the shares on
  // the second.
  EXPECT_THAT(server.Take<CSSentRedEnvelope>(),
              ElementsAre(Field(&CSSentRedEnvelope::gold_num, 100000U), Field(&CSSentRedEnvelope::num, 12)));
}

TEST_F(GuildRedEnvelopePageTest, TheLogShowsEscapedNamesAndGrowsAtTheEnd) {
  Open();
  // The first name looks like rich-text markup and must appear letter for letter. Log type 0 reads
  // as sending an envelope, type 1 as grabbing from one.
  server.Push(SCSentRedAllLog{.red_log_list = {{.log_type = 0, .money = 500, .name = "{image;x}"},
                                               {.log_type = 1, .money = 100, .name = "bob"}}});
  SCSentRedSingleLog single;
  single.log_type = 1;
  single.money = 100;
  single.name = "cat";
  // A single log is added to the two already there, which makes three, and it must come last.
  server.Push(single);
  ui.RunFor(0.5);
  ASSERT_NE(Page().GetRecordList(), nullptr);
  EXPECT_THAT(Page().GetRecordList()->GetDataList(), SizeIs(3));
  std::vector<std::string> rows;
  for (EnvelopeRecordListItem* item : Page().GetRecordList()->GetAllItems()) {
    // Row items without a text, or with an empty one, are skipped, so only filled rows are
    // compared.
    if (item->GetText() != nullptr && !item->GetText()->getString().empty())
      rows.push_back(item->GetText()->getString());
  }
  EXPECT_THAT(rows, ElementsAre("{image;x}发了500元宝的红包", "bob抢到了100元宝", "cat抢到了100元宝"));
}

}  // namespace
}  // namespace ostrel::test
