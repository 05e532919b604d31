// The chat strip of the whole client against the real server, with a second player on a raw connection.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "client/game/chat/record/ChatRecordMgr.h"
#include "client/game/chat/view/ChatMsgItemRecord.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/setting/SettingData.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "engine/Director.h"
#include "engine/base/Files.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/net/SocketNetManager.h"
#include "native/voice/AmrCodec.h"
#include "support/GameControl.h"
#include "support/ServerLogin.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Follows chat lines and voice messages from the server to the chat strip, the horn banner and the
// sound output. The client plays Hero; a second player, Bob, is a bare socket connection that logs
// in and sends his lines by itself once connected. Await drives both sides, so nothing Bob does
// may be expected without it. Voice messages travel as two parts, a clip on the upload server and
// a chat line whose content is the clip's file name. StripLines turns the visible rows into text
// the tests can compare.
class MainuiChatRoadTest : public testing::Test {
 protected:
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the chat road got stuck");
  }
  void Await(const std::function<bool()>& done) {
    Require(client->RunUntil([&] {
      // Bob's connection does not belong to the client, so running the client alone would not move
      // it on. Tests without Bob leave `other` empty.
      if (other) other->Poll();
      return done();
    }));
  }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  }

  // A second player enters the world and says these lines, in order; a voice line without content names
  // his file "sound_1700000000_<his id>_85.amr". `prepare` is told his role id before he logs in.
  void OtherSays(const std::vector<CSChatReq>& lines, const std::function<void(uint32_t)>& prepare = {}) {
    const uint32_t role_id =
        server.Control("game/add_role", Json::Object({{"account", "bob"}, {"name", "Bob"}}))["role_id"]
            .AsInt();
    // Raised to the level the world channel asks for, as a new role's lines there would otherwise
    // be refused.
    test::SetAttrs(server, "Bob", {{OBJ_ATTR::CREATURE_LEVEL, ChannelLv(CHANNEL_TYPE::WORLD)}});
    // Runs while Bob is still offline, so whatever his lines refer to can be in place before the
    // first one is sent.
    if (prepare) prepare(role_id);
    // Bob has a horn left for each of his horn lines.
    const auto horn_lines = std::count_if(lines.begin(), lines.end(), [](const CSChatReq& line) {
      return line.channel_type == CHANNEL_TYPE::SPEAKER;
    });
    server.Control("game/chat/horn_count",
                   Json::Object({{"role", "Bob"}, {"count", static_cast<int>(horn_lines)}}));
    other.emplace();  // After the client's own, which stays the one the client uses.
    // The role id and the lines are captured by value, because the handler runs after OtherSays
    // has returned and its arguments are gone.
    other->setConnectHandler([this, role_id, lines](bool, int, NetId net_id) {
      const auto send = [&](const auto& message) {
        std::string body;
        message.Encode(body);
        // The message number is taken from the type itself; the reference and const that the
        // generic parameter adds must be stripped before the type can be named.
        other->send(net_id, std::remove_cvref_t<decltype(message)>::MSG_TYPE, body);
      };
      // Login, role entry and lines go out in one go without waiting for answers. They rely on the
      // connection keeping their order, since a line sent before the entry would have no speaker.
      send(test::Login("bob"));
      send(CSLoginRoleReq{.role_id = role_id});
      for (CSChatReq line : lines) {
        if (line.content_type == CHAT_CONTENT_TYPE::AUDIO && line.content.empty()) {
          // The server accepts only a file name that carries the speaker's own id, and that id is
          // known only at run time. For role 12 the name is "sound_1700000000_12_85.amr".
          line.content = "sound_1700000000_" + std::to_string(role_id) + "_85.amr";
        }
        send(line);
      }
    });
    // Only starts the connection; the lines are sent during a later Await.
    other->connectAsyn("127.0.0.1", server.GamePort(), 60'000);
  }

  static std::vector<std::string> StripLines() {
    const auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
    std::vector<std::string> texts;
    for (const auto& row : strip.GetList().GetAllItems()) {
      std::string text = row->GetRichText() != nullptr ? row->GetRichText()->getString() : "";
      // A voice row has its length in a bubble and not in the text, so the two are joined: "[世界]
      // Bob：" and "8〃" become one string.
      if (row->IsBubbleShown()) text += row->GetVoiceBubble()->GetTimeText();
      texts.push_back(text);
    }
    return texts;
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
  std::optional<SocketNetManager> other;
};

TEST_F(MainuiChatRoadTest, AnotherPlayersWorldHornAndVoiceLinesReachTheStripAndTheBanner) {
  EnterWithNewRole();
  auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  // Six lines go out and three reach the strip. The horn line goes to the banner, the guild line
  // does not reach Hero, and the file with another's id is refused.
  OtherSays({
      {.channel_type = CHANNEL_TYPE::WORLD, .content = "hello {openview;1}"},
      {.channel_type = CHANNEL_TYPE::SPEAKER, .content = "buying swords"},
      {.channel_type = CHANNEL_TYPE::GUILD, .content = "heard by nobody else"},
      {.channel_type = CHANNEL_TYPE::WORLD,
       .content = "sound_1700000000_1_85.amr",
       .content_type = CHAT_CONTENT_TYPE::AUDIO},  // Someone else's file: refused by the server.
      {.channel_type = CHANNEL_TYPE::WORLD, .content_type = CHAT_CONTENT_TYPE::AUDIO},
      {.channel_type = CHANNEL_TYPE::WORLD, .content = "last"},
  });
  // "last" is the marker: lines are handled in order, so once it shows, the lines before it have
  // been dealt with and a missing one is really missing.
  Await([] { return StripLines().size() == 3 && StripLines().back() == "[世界] Bob：last"; });
  EXPECT_THAT(StripLines(),
              ElementsAre("[世界] Bob：hello {openview;1}", "[世界] Bob：8〃", "[世界] Bob：last"));
  EXPECT_TRUE(strip.IsHornShown());
  EXPECT_EQ(strip.GetHornText()->getString(), "Bob:buying swords");
  EXPECT_THAT(server.Output(), testing::HasSubstr("not a voice file name of the speaker"));
  // Long enough for the banner to run out by itself; no further line replaces it.
  client->RunFor(5.3);
  EXPECT_FALSE(strip.IsHornShown());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(MainuiChatRoadTest, AVoiceMessageHeldOnTheWorldButtonIsUploadedAndComesBackAsAStripLine) {
  EnterWithNewRole();
  auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  const std::string recorded = client->data_dir.path() + "recorded.amr";
  // As many samples as the rate has per second, so the clip lasts one second. Its content does not
  // matter, only that the same bytes come back.
  const std::string clip = AmrCodec::Encode(std::vector<int16_t>(AmrCodec::SAMPLE_RATE, 3000));
  Require(WriteFileAtomic(recorded, clip));
  // These answers stand in for the phone's recorder: starting succeeds, and stopping hands over
  // the path of the prepared file.
  client->binder.answers = {{"call_start_media_record", "true"}, {"call_stop_media_record", recorded}};

  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, ChannelLv(CHANNEL_TYPE::WORLD)}});
  const Vec2 button = test::ScreenCenterOf(*strip.GetRecordButton(CHANNEL_TYPE::WORLD));
  // The login screen is gone once nothing covers the button.
  XButton* world = strip.GetRecordButton(CHANNEL_TYPE::WORLD);
  // Asks which widget a touch at this point would hit. Without the wait the press could land on a
  // login window that still lies on top.
  Await([&] { return Director::Instance->getInput().WidgetAt(button).get() == world; });
  test::Press(button);
  EXPECT_EQ(strip.GetRecorder().GetState(), RecordState::Recording);
  EXPECT_TRUE(strip.GetRecordPanel()->IsVisible());
  // The button is held for 1.5 seconds, which the strip shows as "1〃": whole seconds, cut and not
  // rounded up.
  client->RunFor(1.5);
  test::Release(button);
  // The row may appear before its bubble has a length, so the wait is for something after the
  // speaker's name and the exact text is checked afterwards.
  Await([] {
    return StripLines().size() == 1 && StripLines()[0].size() > std::string("[世界] Hero：").size();
  });
  EXPECT_EQ(StripLines()[0], "[世界] Hero：1〃");
  EXPECT_EQ(strip.GetRecorder().GetState(), RecordState::Free);
  EXPECT_FALSE(strip.GetRecordPanel()->IsVisible());
  EXPECT_THAT(server.Requests("/upload/upVoice.php"), testing::SizeIs(1));
  // Another player fetches the very recording; the player's own copy plays from the cache.
  const std::string name = ChatPort::Get().GetChannelLines(CHANNEL_TYPE::WORLD).back().content;
  std::string fetched;
  EXPECT_EQ(server.Fetch("/upload/spid/1/" + name, fetched), 200);
  // Compared byte for byte with the recording, so neither the upload nor the server may alter the
  // clip.
  EXPECT_EQ(fetched, clip);
  ChatRecordController* own = ChatRecordMgr::Instance->GetRecord(name);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->IsMe());
  EXPECT_FALSE(own->IsPlay());  // Never played by itself.
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(MainuiChatRoadTest, AnotherPlayersVoiceAndABotsClipsPlayHereOneAfterAnotherAndASpoiledOneNever) {
  EnterWithNewRole();
  // World voice messages play by themselves only with this box ticked, so it must be set before
  // Bob speaks.
  SettingData::Instance->ChangeCheckBoxState(CHECK_BOX_TYPE::WORLD_PLAY_SOUND, true);
  const auto played = [this] {
    std::vector<std::string> names;
    // Only files from a sound folder count, cut down to the name after the last slash, so clicks
    // and other effects do not disturb the comparison.
    for (const std::string& path : client->audio.started_effects) {
      if (path.find("/sound/") != std::string::npos) names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
  };
  // Bob uploads a clip of his own and says it on the world channel.
  std::ifstream fixture(OSTREL_VOICE_CLIP, std::ios::binary);
  const std::string clip{std::istreambuf_iterator<char>(fixture), {}};
  std::string bobs;
  // The upload happens in `prepare`, which supplies Bob's id for the name and runs before he logs
  // in. The clip is thus on the server when his line reaches the client.
  OtherSays({{.channel_type = CHANNEL_TYPE::WORLD, .content_type = CHAT_CONTENT_TYPE::AUDIO}},
            [&](uint32_t bob) {
              bobs = "sound_1700000000_" + std::to_string(bob) + "_85.amr";
              std::string reply;
              EXPECT_EQ(server.Fetch("/upload/upVoice.php?spid=1&name=" + bobs, reply, clip), 200) << reply;
            });
  Await([&] { return played() == std::vector{bobs}; });
  // The download is AMR, but the cached file begins with the header of a WAV file: it was
  // converted before playing, although the check asks for it by the .amr name.
  EXPECT_THAT(ReadFile(ChatRecordMgr::GetCachePath(bobs)).value_or(""), testing::StartsWith("RIFF"));

  // While Bob's message sounds, a bot says a spoiled clip and two good ones.
  const std::string bot = "风清扬";
  // The bot's first line is plain text and serves to learn its role id, which the file names below
  // must contain.
  const int64_t bot_id =
      server.Control("game/chat/bot_say", Json::Object({{"name", bot}, {"content", "听"}}))["role_id"]
          .AsInt64();
  const auto name = [&](int time) {
    return "sound_" + std::to_string(time) + "_" + std::to_string(bot_id) + "_20.amr";
  };
  // Prepared before the bot speaks, because the client may fetch a clip as soon as its line
  // arrives.
  server.Control("voice/fault", Json::Object({{"name", name(1)}, {"kind", "error_page"}}));
  server.Control("voice/bot_clip", Json::Object({{"name", name(2)}}));
  server.Control("voice/bot_clip", Json::Object({{"name", name(3)}}));
  for (int time : {1, 2, 3}) {
    server.Control("game/chat/bot_say",
                   Json::Object({{"name", bot}, {"content", name(time)}, {"voice", true}}));
  }
  // The whole list is compared, so each clip must have played once and in the order spoken. The
  // spoiled first clip is skipped and must not hold up the two behind it.
  Await([&] { return played() == std::vector{bobs, name(2), name(3)}; });
  EXPECT_EQ(ChatRecordMgr::Instance->GetRecord(name(1))->GetDownloadState(), DownloadState::FAIL);
  // A clip that cannot be fetched is an expected case, marked on its record and not logged as an
  // error.
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(MainuiChatRoadTest, TheBagIconOpensTheBagWindow) {
  EnterWithNewRole();
  auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  const Vec2 icon = test::ScreenCenterOf(*strip.GetBagIcon()->GetIconImage());
  // Taps until nothing of the login screen covers the icon any more.
  Await([&] {
    // The check before the tap keeps a further tap from landing on the bag window once it is open.
    if (!ViewManager::Instance->IsOpen(ViewName::Bag)) test::Tap(icon);
    return ViewManager::Instance->IsOpen(ViewName::Bag);
  });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
