// The chat input's record button and the record panel: what each refuses, how far a slide cancels, what a
// sent recording says and the cooldown it starts.
#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/audio/AudioManager.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/game/chat/view/ChatRecordView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/XUI.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "client/utils/HttpClient.h"
#include "engine/base/Files.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Member order matters: the recording's path is built from the UI's data folder, so it has to be
// declared after the UI. The constructor body runs once all members exist and can use the path.
class ChatRecordFrontsTest : public testing::Test {
 protected:
  ChatRecordFrontsTest() {
    GLOBAL_CONFIG.param_list.Set("upload_url", "http://voice");
    // The platform's answers are set beforehand: starting a recording succeeds, and stopping one
    // returns the path of the file written on the next line.
    ui.binder.answers = {{"call_start_media_record", "true"}, {"call_stop_media_record", recorded}};
    WriteFileAtomic(recorded, "amr bytes");
    // This id turns up again in the name of the sent file, as the 42 in the pattern of the panel
    // test.
    roles.GetMainRoleVo().SetAttr("role_id", VoValue(42.0));
  }
  void Step(double seconds) {
    ui.RunFor(seconds);
    // Running the UI does not replace this call: the HTTP client is a separate member, and this is
    // where the fixture updates it.
    http.Update(0);
  }
  // Holds the recorder's button for 2 s at `y` in its own points, releases there and answers the upload.
  void Record(VoiceRecorder& recorder, int channel, double y) {
    recorder.OnTouch(channel, XuiTouchEventType::Began, y);
    Step(2);
    recorder.OnTouch(channel, XuiTouchEventType::Ended, y);
    // A refused or cancelled recording never reaches the upload state, so there is no request to
    // answer. Tests can therefore use the same helper for recordings that are sent and for those
    // that are not.
    if (recorder.GetState() != RecordState::Uploading) return;
    ui.http->Reply("upVoice.php", "ok");
    Step(0.1);
  }
  // Taking the requests also removes them from the server, so a second call sees just what was
  // sent since the first. Voice messages are reported by channel number and other content types
  // are skipped.
  std::vector<std::string> Said() {
    std::vector<std::string> said;
    for (const CSChatReq& req : server.Take<CSChatReq>()) {
      if (req.content_type == CHAT_CONTENT_TYPE::AUDIO) said.push_back(std::to_string(req.channel_type));
    }
    return said;
  }

  test::TestUi ui;
  test::Notices notices;
  test::ConnectedGameServer server;
  test::FakeRole role;
  AudioManager audio;
  HttpClient http;
  TimeCtrl time;
  GameVoManager roles;
  ChatCtrl chat;
  const std::string recorded = ui.data_dir.path() + "recorded.amr";
};

TEST_F(ChatRecordFrontsTest, TheInputBoxRefusesPrivateAndWaitingChannelsAndStartsTheWorldsCooldown) {
  ChatMsgInput input;
  input.CreateRecordBtn();
  EXPECT_FALSE(input.GetRecordBtn()->isVisible());  // Text mode at start.
  input.SetIsInputText(false);
  EXPECT_TRUE(input.GetRecordBtn()->isVisible());
  EXPECT_FALSE(input.GetInputEdit().isVisible());

  // The cancel distance is measured from the button's middle, so the heights below are offsets
  // from it.
  const double middle = ChatMsgInput::RECORD_BUTTON_HEIGHT / 2;
  input.SetChannel(CHANNEL_TYPE::PRIVATE);
  Record(input.GetRecorder(), CHANNEL_TYPE::PRIVATE, middle);
  EXPECT_THAT(notices.Shown(), ElementsAre("私聊频道不能发送语音"));

  input.SetChannel(CHANNEL_TYPE::WORLD);
  Record(input.GetRecorder(), CHANNEL_TYPE::WORLD, middle + 101);  // Released too far: dropped.
  // Exactly 100 points from the middle still sends, while 101 on the other side did not. The
  // single entry in the next check belongs to this recording.
  Record(input.GetRecorder(), CHANNEL_TYPE::WORLD, middle - 100);
  EXPECT_THAT(Said(), ElementsAre(std::to_string(CHANNEL_TYPE::WORLD)));
  EXPECT_GT(input.GetCdTime(), 0);
  Record(input.GetRecorder(), CHANNEL_TYPE::WORLD, middle);  // Quietly, while the cooldown runs.
  EXPECT_THAT(Said(), IsEmpty());
  EXPECT_EQ(input.GetRecorder().GetState(), RecordState::Free);
}

TEST_F(ChatRecordFrontsTest, ThePanelCancelsPastItsOwnDistanceAndRestsItsButtonAfterAWorldSend) {
  auto button = XUI::CreateButton(0, 0, 120, 60, false, "");
  // With a height of 60 the middle lies at 30, the height used for the touches below.
  button->setContentSize({120, 60});
  std::vector<std::string> sent;
  ChatRecordView panel(
      button, [&](const std::string& name) { sent.push_back(name); }, 0, 0);
  panel.SetChannel(CHANNEL_TYPE::WORLD);
  EXPECT_EQ(panel.GetState(), ChatRecordView::STATE_IDLE);

  panel.GetRecorder().OnTouch(CHANNEL_TYPE::WORLD, XuiTouchEventType::Began, 30);
  EXPECT_EQ(panel.GetState(), ChatRecordView::STATE_RECORDING);
  // The panel allows 150 points where the input box allows 100. At 150 it goes on recording, and
  // one point more cancels during the move, before the finger is lifted.
  panel.GetRecorder().OnTouch(CHANNEL_TYPE::WORLD, XuiTouchEventType::Moved, 30 + 150);
  EXPECT_EQ(panel.GetState(), ChatRecordView::STATE_RECORDING);
  panel.GetRecorder().OnTouch(CHANNEL_TYPE::WORLD, XuiTouchEventType::Moved, 30 + 151);
  EXPECT_EQ(panel.GetState(), ChatRecordView::STATE_IDLE);

  Record(panel.GetRecorder(), CHANNEL_TYPE::WORLD, 30);
  ASSERT_EQ(sent.size(), 1u);
  // The name ends in the length in tenths of a second. A hold of 2 s gives 20, and 21 is accepted
  // for the step at which the clock is read.
  EXPECT_THAT(sent[0], testing::MatchesRegex(R"(sound_[0-9]+_42_2[01]\.amr)"));
  EXPECT_THAT(Said(), IsEmpty());  // The callback says it, not the panel.
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(panel.GetCooldownText(), "(10)");
  // Roughly four and a half seconds of the ten remain, and the label shows 5. The next five
  // seconds carry it past the end, when the button works again and the label is empty.
  Step(5.5);
  EXPECT_EQ(panel.GetCooldownText(), "(5)");
  Step(5);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(panel.GetCooldownText(), "");
}

}  // namespace
}  // namespace ostrel
