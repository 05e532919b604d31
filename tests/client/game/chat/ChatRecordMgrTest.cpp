/*
 * Follows voice messages from arrival through download and conversion to playback, with scripted
 * HTTP replies and a record of the sounds started. A message is known by its file name, which
 * carries the sender's id and the length; the manager keeps a controller per name and a queue for
 * those that must wait. Time moves only when a test steps it, so a message's turn ends when its
 * length has been stepped through. Results are read from the controllers, from the bubbles that
 * show them and from the download and playback lists.
 */
#include "client/game/chat/record/ChatRecordMgr.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

#include "client/Globals.h"
#include "client/audio/AudioManager.h"
#include "client/game/chat/view/ChatMsgItemRecord.h"
#include "client/game/setting/SettingCtrl.h"
#include "client/game/setting/SettingData.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "client/utils/HttpClient.h"
#include "native/PlatformAdapter.h"
#include "native/voice/AmrCodec.h"
#include "support/LogCapture.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint32_t ME = 7;
constexpr uint32_t OTHER = 8;

// The last number is the length in tenths of a second: Name(100, 8, 20) gives sound_100_8_20.amr,
// a message of two seconds from role 8.
std::string Name(int time, uint32_t role_id, int tenths) {
  return "sound_" + std::to_string(time) + "_" + std::to_string(role_id) + "_" + std::to_string(tenths) +
         ".amr";
}

// The sender is always Bob, so what tells the player's own messages from another's is the role id
// in the file name. The default channel is the guild, whose play option the fixture turns on, so a
// bare Voice(name) from another role plays at once or queues.
ChatLine Voice(const std::string& name, int channel = CHANNEL_TYPE::GUILD) {
  return {.channel_type = channel, .name = "Bob", .content = name, .is_voice = true};
}

// Encodes five frames of a constant level, a well-formed clip that serves as the default download
// body. Its real length has no bearing on the tests, which go by the length in the file name.
std::string Clip() {
  return AmrCodec::Encode(std::vector<int16_t>(AmrCodec::FRAME_SAMPLES * 5, 1000));
}

class ChatRecordMgrTest : public testing::Test {
 protected:
  ChatRecordMgrTest() {
    GLOBAL_CONFIG.param_list.Set("upload_url", "http://voice");
    roles.GetMainRoleVo().SetAttr("role_id", VoValue(static_cast<double>(ME)));
    // Guild messages play by themselves and world messages do not, unless a test changes the
    // option.
    Options().ChangeCheckBoxState(CHECK_BOX_TYPE::GUILD_PLAY_SOUND, true);
    Options().ChangeCheckBoxState(CHECK_BOX_TYPE::WORLD_PLAY_SOUND, false);
  }
  SettingData& Options() { return settings.Data(); }
  void Step(double seconds = 0.05) {
    ui.RunFor(seconds);
    http.Update(0);
  }
  // Answers the download of a voice file, then lets the reply arrive.
  void Serve(const std::string& name, const std::string& body = Clip()) {
    ui.http->Reply("spid/1/" + name, body);
    Step();
  }
  std::vector<std::string> Downloads() const { return ui.http->Urls("spid/1/"); }
  static std::string CacheFile(const std::string& name) {
    return PlatformAdapter::Instance->GetCachePath() + "sound/" + name;
  }
  // The voice files the audio manager was asked to play, by name.
  std::vector<std::string> Played() const {
    // Other interface sounds may be started too, so just the paths with a sound folder in them are
    // kept, cut down to the file name.
    std::vector<std::string> names;
    for (const std::string& path : ui.audio.started_effects) {
      if (path.find("/sound/") != std::string::npos) names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
  }

  test::TestUi ui;
  test::LogCapture log;
  AudioManager audio;
  HttpClient http;
  GameVoManager roles;
  SettingCtrl settings;
  ChatRecordMgr records;
};

TEST_F(ChatRecordMgrTest, AFileNameHasOneControllerAndThePlayersOwnIsNeverQueuedOrUnread) {
  const std::string theirs = Name(100, OTHER, 20);
  const std::string mine = Name(101, ME, 20);
  // Team messages do not play by themselves, so the first part looks at the controller alone, with
  // no download or playback in the way.
  records.AddMsg(Voice(theirs, CHANNEL_TYPE::TEAM));
  ChatRecordController* first = records.GetRecord(theirs);
  records.AddMsg(Voice(theirs, CHANNEL_TYPE::TEAM));
  EXPECT_EQ(records.GetRecord(theirs), first);
  // Adding the same message twice returns the same controller and does not raise its reference
  // count. A count of 2 would keep it alive after its single removal.
  EXPECT_EQ(first->GetRef(), 1);
  EXPECT_FALSE(first->IsRead());

  records.AddMsg(Voice(mine));  // The guild's sound option is on: another's would play at once.
  ChatRecordController* own = records.GetRecord(mine);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->IsMe());
  EXPECT_TRUE(own->IsRead());
  EXPECT_FALSE(own->IsPlay());
  EXPECT_THAT(Downloads(), IsEmpty());
}

// No download is answered here. IsPlay already holds once a message has been given its turn,
// before any sound starts.
TEST_F(ChatRecordMgrTest, OnlyTheChannelsWhoseOptionIsOnPlayByThemselves) {
  Options().ChangeCheckBoxState(CHECK_BOX_TYPE::WORLD_PLAY_SOUND, true);
  const struct {
    int channel;
    bool world_on;
    bool plays;
  } cases[] = {
      {CHANNEL_TYPE::GUILD, true, true},    {CHANNEL_TYPE::WORLD, true, true},
      {CHANNEL_TYPE::WORLD, false, false},  {CHANNEL_TYPE::TEAM, true, false},
      {CHANNEL_TYPE::PRIVATE, true, false},
  };
  int time = 100;
  for (const auto& c : cases) {
    Options().ChangeCheckBoxState(CHECK_BOX_TYPE::WORLD_PLAY_SOUND, c.world_on);
    const std::string name = Name(++time, OTHER, 10);
    records.AddMsg(Voice(name, c.channel));
    EXPECT_EQ(records.GetRecord(name)->IsPlay(), c.plays) << c.channel << " " << c.world_on;
    // Without this, a message from the next case would find the previous one still holding the
    // turn and would be queued, so its own channel's rule would not be seen.
    records.SetCurPlayRecord({});  // Stops everything between the cases.
  }
}

TEST_F(ChatRecordMgrTest, MessagesThatArriveWhileOneSoundsPlayAfterItInArrivalOrder) {
  const std::string a = Name(1, OTHER, 10), b = Name(2, OTHER, 10), c = Name(3, OTHER, 10);
  records.AddMsg(Voice(a));
  ASSERT_THAT(Downloads(), ElementsAre("http://voice/spid/1/" + a));
  Serve(a);
  EXPECT_THAT(Played(), ElementsAre(a));
  // While a has the turn, new messages have to be queued, as the next two are.
  EXPECT_FALSE(records.CanAutoPlay());

  records.AddMsg(Voice(b));
  records.AddMsg(Voice(c));
  EXPECT_EQ(records.GetAutoPlayQueue().size(), 2u);
  EXPECT_TRUE(records.GetRecord(b)->IsWaitForPlay());
  EXPECT_EQ(Downloads().size(), 1u);  // Fetched only when their turn comes.

  Step(1.1);  // a's second runs out.
  // The end of a starts the second download with no further call from the test, and b sounds once
  // that file is served.
  ASSERT_EQ(Downloads().size(), 2u);
  Serve(b);
  EXPECT_THAT(Played(), ElementsAre(a, b));
  Step(1.1);
  Serve(c);
  EXPECT_THAT(Played(), ElementsAre(a, b, c));
  EXPECT_TRUE(records.GetRecord(a)->IsRead());
}

TEST_F(ChatRecordMgrTest, AQueuedMessageWhoseFileNeverComesGivesItsTurnToTheNext) {
  const std::string a = Name(1, OTHER, 10), lost = Name(2, OTHER, 10), c = Name(3, OTHER, 10);
  records.AddMsg(Voice(a));
  Serve(a);
  records.AddMsg(Voice(lost));
  records.AddMsg(Voice(c));
  Step(1.1);
  // The transfer itself succeeds, but the body is no voice file. The failure has to pass the turn
  // on, since c's download is answered right after with no time stepped for the lost message's
  // length.
  Serve(lost, "<html>404</html>");
  EXPECT_EQ(records.GetRecord(lost)->GetDownloadState(), DownloadState::FAIL);
  EXPECT_FALSE(records.GetRecord(lost)->IsPlay());
  Serve(c);
  EXPECT_THAT(Played(), ElementsAre(a, c));
}

TEST_F(ChatRecordMgrTest, TappingABubbleEmptiesTheQueueAndPlaysItsMessage) {
  const std::string a = Name(1, OTHER, 10), b = Name(2, OTHER, 10), tapped = Name(3, OTHER, 30);
  records.AddMsg(Voice(a));
  Serve(a);
  records.AddMsg(Voice(b));
  // On the team channel this message is known to the manager but not queued, so b alone is
  // waiting.
  records.AddMsg(Voice(tapped, CHANNEL_TYPE::TEAM));
  ChatMsgItemRecord bubble;
  bubble.SetData(Voice(tapped, CHANNEL_TYPE::TEAM));
  // Thirty tenths are shown as three seconds.
  EXPECT_EQ(bubble.GetTimeText(), "3〃");
  EXPECT_TRUE(bubble.IsUnreadShown());

  // Stands for the tap. It cuts a off before its second is over, and b must lose its waiting mark
  // as well as its place in the queue.
  records.SetCurPlayRecord(tapped);
  EXPECT_THAT(records.GetAutoPlayQueue(), IsEmpty());
  EXPECT_FALSE(records.GetRecord(b)->IsWaitForPlay());
  Serve(tapped);
  EXPECT_THAT(Played(), ElementsAre(a, tapped));
  // The bubble was given its data before playback, so these checks show that it follows the
  // controller's changes without being set again.
  EXPECT_FALSE(bubble.IsUnreadShown());
  EXPECT_TRUE(bubble.IsPlayEffectShown());
  Step(3.1);
  EXPECT_FALSE(bubble.IsPlayEffectShown());
  EXPECT_THAT(Played(), ElementsAre(a, tapped));  // b was taken off the queue.
}

TEST_F(ChatRecordMgrTest, APushedOutMessageLivesWhileABubbleHoldsItAndDiesWithItsCacheFile) {
  const std::string name = Name(1, OTHER, 10);
  records.AddMsg(Voice(name));
  Serve(name);
  Step(1.1);
  ASSERT_TRUE(std::filesystem::exists(CacheFile(name)));
  auto bubble = std::make_unique<ChatMsgItemRecord>();
  // Setting the data makes the bubble a second holder of the controller, beside the manager.
  bubble->SetData(Voice(name));

  records.RemoveMsg(Voice(name));
  // The name can no longer be looked up, yet the cached file stays because the bubble may still
  // play it.
  EXPECT_EQ(records.GetRecord(name), nullptr);
  EXPECT_TRUE(std::filesystem::exists(CacheFile(name)));
  bubble.reset();
  // Destroying the last holder deletes the file at once. The count of live controllers is read
  // after a further step.
  EXPECT_FALSE(std::filesystem::exists(CacheFile(name)));
  Step();
  EXPECT_EQ(records.GetLiveCount(), 0u);
}

TEST_F(ChatRecordMgrTest, ADownloadThatIsNoVoiceFailsAndIsNeitherConvertedNorPlayed) {
  // The first 40 bytes keep the start of a real clip, so this body passes the checks that turn the
  // others away and fails later, in the conversion.
  const std::string truncated = Clip().substr(0, 40);
  const struct {
    const char* what;
    std::optional<std::string> body;  // None: the transfer fails.
    bool converted;
  } cases[] = {
      {"an error page", "<html>503</html>", false},
      {"too large", std::string(AmrCodec::MAGIC) + std::string(ChatVoiceFile::MAX_DOWNLOAD_BYTES, '\x3c'),
       false},
      {"a failed transfer", std::nullopt, false},
      {"a truncated clip", truncated, true},
  };
  int time = 10;
  for (const auto& c : cases) {
    const std::string name = Name(++time, OTHER, 10);
    // The platform calls are counted before each case, and growth by its end shows that a
    // conversion was asked for. Comparing with zero would let one case's calls count for the next.
    const size_t calls = ui.binder.calls.size();
    records.AddMsg(Voice(name, CHANNEL_TYPE::TEAM));
    // Team messages wait for a tap, so it is this call that starts the download.
    records.SetCurPlayRecord(name);
    if (c.body) {
      Serve(name, *c.body);
    } else {
      ui.http->Fail("spid/1/" + name);
      Step();
    }
    ChatRecordController* controller = records.GetRecord(name);
    EXPECT_EQ(controller->GetDownloadState(), DownloadState::FAIL) << c.what;
    EXPECT_EQ(ui.binder.calls.size() > calls, c.converted) << c.what;
    EXPECT_THAT(Played(), IsEmpty()) << c.what;
  }
  // The next tap tries again.
  records.SetCurPlayRecord(Name(11, OTHER, 10));
  // Number 11 is the first case, the error page. Its failed state is not final: playing it again
  // puts it back into download.
  EXPECT_EQ(records.GetRecord(Name(11, OTHER, 10))->GetDownloadState(), DownloadState::DOWNLOAD);
}

TEST_F(ChatRecordMgrTest, ANameOfAForeignFormIsNeverFetchedAndALengthIsCappedForTheMusicPause) {
  // Both names contain a well-formed one, with a path after it or before it. The whole name must
  // match, otherwise the extra part would end up in the URL and the cache path. A rejected name
  // gets no controller at all.
  records.AddMsg(Voice("sound_1_8_10.amr/../../etc"));
  records.AddMsg(Voice("../sound_1_8_10.amr"));
  EXPECT_EQ(records.GetLiveCount(), 0u);
  EXPECT_THAT(Downloads(), IsEmpty());
  EXPECT_EQ(ChatRecordMgr::GetSoundURL("x/../sound_1_8_10.amr"), "");

  const struct {
    std::string name;
    // The number after the last underscore is the length, so sound_1_2.amr gives 2 although a
    // field is absent. Text that is not a number, or a name with no underscore, gives 0.
    int tenths;
  } lengths[] = {{"sound_1_2_85.amr", 85}, {"sound_1_2_x.amr", 0}, {"sound_1_2.amr", 2}, {"noname", 0}};
  for (const auto& l : lengths)
    EXPECT_EQ(ChatRecordController::CalcDuration(Voice(l.name)), l.tenths) << l.name;

  // 9999 tenths is over sixteen minutes, a length any sender could write into a name. The music
  // must come back long before that.
  const std::string long_one = Name(1, OTHER, 9999);
  records.AddMsg(Voice(long_one));
  Serve(long_one);
  ASSERT_THAT(Played(), ElementsAre(long_one));
  EXPECT_TRUE(audio.IsPause());
  Step(9.1);  // Held back for nine seconds at the most.
  EXPECT_FALSE(audio.IsPause());
}

}  // namespace
}  // namespace ostrel
