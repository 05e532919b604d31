// A member's road through the guild's red envelope page against the real server, by the page's own controls:
// what each number is, an envelope set on the keypad, confirmed with its amount and sent, a share grabbed and a second grab refused, and
// the window's × that closes the window and sends nothing.

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <string_view>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildRedEnvelopePage.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "e2e/GuildControls.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr std::string_view GUILD = "龙门";

class GuildEnvelopeRoadTest : public WorldRoadFixture {
 protected:
  static GuildView& View() { return *GuildCtrl::Instance->GetView(); }
  // Whether the page draws `value` on top just right of its caption, on the caption's line: a number a player
  // can tell the meaning of.
  static bool ReadsBeside(std::string_view caption, std::string_view value) {
    const drawn::Records records = RecordingCanvas::Capture();
    const auto is_text = [](const RecordingCanvas::Record& record, std::string_view text) {
      return record.kind == RecordingCanvas::Kind::TEXT && record.content == text;
    };
    for (auto label = records.begin(); label != records.end(); ++label) {
      if (!is_text(*label, caption) || drawn::IsCoveredLater(records, label, drawn::Touch)) continue;
      for (auto number = records.begin(); number != records.end(); ++number) {
        if (!is_text(*number, value) || drawn::IsCoveredLater(records, number, drawn::Touch)) continue;
        const double gap = number->bounds.x - label->bounds.maxX();
        if (std::abs(number->bounds.center().y - label->bounds.center().y) < 6 && gap >= -1 && gap < 40)
          return true;
      }
    }
    return false;
  }
  void AwaitReadsBeside(std::string_view caption, std::string_view value,
                        std::source_location where = std::source_location::current()) {
    Await([=] { return ReadsBeside(caption, value); }, std::string(caption) + " beside " + std::string(value),
          where);
  }
  static double Gold() { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD); }
};

TEST_F(GuildEnvelopeRoadTest, AMemberReadsSendsAndGrabsAnEnvelope) {
  EnterWithNewRole();
  FoundGuild(server, *client, "Hero", GUILD, {{OBJ_ATTR::CREATURE_LEVEL, 60}});

  // The guild window from its icon; then the envelope tab.
  OpenGuildByItsIcon(*client);
  test::OpenTab(*client, View(), TabIndex::guild_rob_red_envelope);

  // No envelope runs: every number reads beside what it is, and there is nothing to grab.
  AwaitReadsBeside("剩余份数：", "0");
  AwaitReadsBeside("剩余时间：", "00:00:00");
  AwaitReadsBeside("红包元宝：", "100");
  AwaitReadsBeside("红包份数：", "5");
  EXPECT_TRUE(ShowsOnTop("发红包者："));
  EXPECT_FALSE(ShowsText("抢红包"));
  XButton& send = View().ui.Button("btn_send_envelope");
  EXPECT_EQ(send.getTitleText(), "发红包");
  EXPECT_TRUE(LabelShowsOnTop(*send.getTitleLabel(), "发红包"));

  // 200 ingots typed on the amount's keypad in place of the 100 it opens on, sent by the send button.
  LoginPlayer player(*client);
  player.Taps("layout_send_gold");
  for (int shown = 0; shown < 3; ++shown) player.Taps("btn_num_del");  // The keypad opens on the 100 shown.
  for (const char digit : std::string_view("200")) player.Taps("layout_num_" + std::string(1, digit));
  player.Taps("btn_num_ok");
  AwaitReadsBeside("红包元宝：", "200");
  TapWhenReachable(send, "the send button");
  // The send asks first, with the amount and the shares; nothing leaves before OK.
  Await(
      [] {
        const Alert* confirm = View().red_envelope_page->GetSendAlert();
        return confirm != nullptr && confirm->IsOpen() && confirm->IsLoaded() &&
               IsReachable(*confirm->GetOkBtn());
      },
      "the send's confirmation");
  const Alert& confirm = *View().red_envelope_page->GetSendAlert();
  EXPECT_TRUE(ShowsText("200元宝", confirm.GetRootNode()));
  EXPECT_TRUE(ShowsText("5份", confirm.GetRootNode()));
  client->RunFor(0.5);
  EXPECT_EQ(Gold(), 1000);
  TapWhenReachable(*confirm.GetOkBtn(), "the confirmation's OK");
  Await([] { return Gold() == 800; }, "the envelope paid");
  AwaitReadsBeside("发红包者：", "Hero");
  AwaitReadsBeside("剩余份数：", "5");
  Await([] { return ShowsOnTop("抢红包"); }, "the grab button");

  // A grab pays one share of 40; the log row says so. A second grab is refused, and the player told why.
  TapWhenReachable(View().ui.Get("layout_rob_red_envelope"), "the grab button");
  Await([] { return Gold() == 840; }, "the share paid");
  AwaitReadsBeside("剩余份数：", "4");
  Await([] { return ShowsText("抢到了40元宝"); }, "the grab's log row");
  TapWhenReachable(View().ui.Get("layout_rob_red_envelope"), "the grab button");
  Await([] { return ShowsText("你已经抢过这个红包了"); }, "the refusal's tip");
  EXPECT_EQ(Gold(), 840);

  // The window's × closes it, and sends no envelope.
  TapWhenReachable(View().ui.Get("btn_close_window"), "the window's close button");
  Await([] { return !ViewManager::Instance->IsOpen(ViewName::Guild); }, "the window to close");
  client->RunFor(0.5);
  EXPECT_THAT(test::RequestsSeen<CSSentRedEnvelope>(server), SizeIs(1));
  EXPECT_EQ(Gold(), 840);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
