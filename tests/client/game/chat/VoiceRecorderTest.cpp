/*
 * Drives a voice recording from the press of the button to the chat line, with the platform calls,
 * the web server and the chat port faked. OnTouch brings in the press, the moves and the release;
 * the recorder then goes from Free to Recording to Uploading and back to Free. The file name is
 * said in chat after the upload has been answered. What the player would see comes out through the
 * panel callback, and the tests have to run time with Step for the countdown and the replies to
 * move on.
 */
#include "client/game/chat/record/VoiceRecorder.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/audio/AudioManager.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/ChatPort.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "client/utils/HttpClient.h"
#include "engine/base/Files.h"
#include "native/PlatformAdapter.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr double NEAR = 32;  // The chat strip's button middle.
// Just over 100 away from the button's middle, at 133, where a move or a release cancels the
// recording.
constexpr double FAR = NEAR + 100 + 1;

// The voice lines said, as "channel name".
class VoiceChat : public ChatPort {
 public:
  // Answers for all channels alike; with may_speak off a press starts no recording.
  bool ExamineChannelRule(int /*channel_type*/) override { return may_speak; }
  void SendVoiceChat(int channel_type, const std::string& file_name) override {
    said.push_back(std::to_string(channel_type) + " " + file_name);
  }

  bool may_speak = true;
  std::vector<std::string> said;
  Binding binding{*this};
};

class VoiceRecorderTest : public testing::Test {
 protected:
  VoiceRecorderTest() {
    // Set without a slash at the end, while the upload address expected below has one after the
    // host, so it is added on the way.
    GLOBAL_CONFIG.param_list.Set("upload_url", "http://voice");
    // The platform calls are answered with text: starting gives true or false, stopping gives the
    // path of the recorded file. An empty path stands for a failed recording.
    ui.binder.answers = {{"call_start_media_record", "true"}, {"call_stop_media_record", recorded}};
    WriteFileAtomic(recorded, "amr bytes");
    // The id comes back as the middle field of the uploaded file's name.
    records.GetMainRoleVo().SetAttr("role_id", VoValue(123456789.0));
  }
  void Press(int channel = CHANNEL_TYPE::WORLD) { recorder.OnTouch(channel, XuiTouchEventType::Began, NEAR); }
  void Release(double y = NEAR) { recorder.OnTouch(CHANNEL_TYPE::WORLD, XuiTouchEventType::Ended, y); }
  // Runs the clock first and then the HTTP client, so that a reply or failure given to the fake is
  // handed to the recorder.
  void Step(double seconds) {
    ui.RunFor(seconds);
    http.Update(0);
  }

  test::TestUi ui;
  test::Notices notices;
  AudioManager audio;
  HttpClient http;
  TimeCtrl time;
  GameVoManager records;
  VoiceChat chat;
  // Uses ui.data_dir, so ui has to be declared above it.
  const std::string recorded = ui.data_dir.path() + "recorded.amr";
  std::vector<VoiceRecorder::Panel> panels;
  // The callback writes into panels, which is therefore declared first. Each change of the panel
  // is kept in order for the test of the bars.
  VoiceRecorder recorder{[this](const VoiceRecorder::Panel& panel) { panels.push_back(panel); }};
};

TEST_F(VoiceRecorderTest, AReleaseAfterASecondUploadsSaysTheFileNameAndKeepsTheFileInTheCache) {
  Press(CHANNEL_TYPE::GUILD);
  ASSERT_EQ(recorder.GetState(), RecordState::Recording);
  EXPECT_TRUE(recorder.GetPanel().shown);
  EXPECT_EQ(recorder.GetPanel().seconds_left, 8);
  Step(1.5);
  // One full second of the eight has passed after 1.5, so seven are left.
  EXPECT_EQ(recorder.GetPanel().seconds_left, 7);
  recorder.OnTouch(CHANNEL_TYPE::GUILD, XuiTouchEventType::Ended, NEAR);
  EXPECT_EQ(recorder.GetState(), RecordState::Uploading);
  EXPECT_FALSE(recorder.GetPanel().shown);
  Press();  // Nothing while the upload runs.
  EXPECT_EQ(recorder.GetState(), RecordState::Uploading);

  const std::vector<std::string> urls = ui.http->Urls("upVoice.php");
  ASSERT_THAT(urls, SizeIs(1));
  // The last field is the length in tenths of a second. For 1.5 seconds held either 14 or 15 is
  // accepted.
  EXPECT_THAT(urls[0], testing::MatchesRegex(
                           R"(http://voice/upVoice\.php\?spid=1&name=sound_[0-9]+_123456789_1[45]\.amr)"));
  const std::string name = urls[0].substr(urls[0].find("sound_"));
  ui.http->Reply("upVoice.php", "ok");
  Step(0.1);
  EXPECT_EQ(recorder.GetState(), RecordState::Free);
  EXPECT_THAT(chat.said, ElementsAre("3 " + name));
  // The recording is kept under the name that was said, so it can be found again from the chat
  // line.
  EXPECT_EQ(ReadFile(PlatformAdapter::Instance->GetCachePath() + "sound/" + name), "amr bytes");
  EXPECT_THAT(notices.Shown(), IsEmpty());
}

TEST_F(VoiceRecorderTest, ShortFailedAndCancelledRecordingsSendNothing) {
  Press();
  EXPECT_EQ(recorder.GetState(), RecordState::Recording);
  // Just under the one second needed, so the release gives a notice and no upload.
  Step(0.9);
  EXPECT_EQ(recorder.GetState(), RecordState::Recording);
  Release();
  EXPECT_THAT(notices.Shown(), ElementsAre("录音时间太短"));

  Press();
  Step(2);
  recorder.OnTouch(CHANNEL_TYPE::WORLD, XuiTouchEventType::Moved, FAR);  // Cancelled at once.
  EXPECT_EQ(recorder.GetState(), RecordState::Free);
  // The recording was cancelled by the move, so this release has nothing to send even though it is
  // back on the button.
  Release(NEAR);
  Press();
  Step(2);
  // Here the finger is far away only at the release, which cancels as well.
  Release(FAR);

  ui.binder.answers["call_stop_media_record"] = "";
  Press();
  Step(2);
  Release();
  EXPECT_THAT(notices.Shown(), testing::Contains("录音失败"));

  ui.binder.answers["call_start_media_record"] = "false";
  Step(5);  // The notices fade.
  Press();
  EXPECT_EQ(recorder.GetState(), RecordState::Free);
  EXPECT_THAT(notices.Shown(), ElementsAre("录音失败"));
  chat.may_speak = false;
  ui.binder.answers["call_start_media_record"] = "true";
  Press();
  EXPECT_EQ(recorder.GetState(), RecordState::Free);
  // Covers all the cases above at once: none of them reached the upload or the chat.
  EXPECT_THAT(ui.http->Urls("upVoice.php"), IsEmpty());
  EXPECT_THAT(chat.said, IsEmpty());
}

TEST_F(VoiceRecorderTest, ARecordingHeldForEightSecondsIsSentByItselfAndAFailedUploadSaysNothing) {
  Press();
  // No release is sent: passing the limit of eight seconds ends the recording and starts the
  // upload.
  Step(8.1);
  EXPECT_EQ(recorder.GetState(), RecordState::Uploading);
  std::vector<int> bars;
  for (const auto& panel : panels) bars.push_back(panel.bars);
  // The bars climb from 1 to 4 and start over while recording; the 0 at the end comes with the
  // hidden panel.
  EXPECT_THAT(bars, ElementsAre(1, 2, 3, 4, 1, 2, 3, 4, 1, 0));
  const std::string url = ui.http->Urls("upVoice.php").at(0);
  // Eight seconds are 80 tenths.
  EXPECT_THAT(url, testing::EndsWith("_80.amr"));
  // A failed upload frees the recorder for the next press, with neither a chat line nor a notice.
  ui.http->Fail("upVoice.php");
  Step(0.1);
  EXPECT_EQ(recorder.GetState(), RecordState::Free);
  EXPECT_THAT(chat.said, IsEmpty());
  EXPECT_THAT(notices.Shown(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
