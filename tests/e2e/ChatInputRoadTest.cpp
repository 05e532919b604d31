// The chat window's input bar as a desktop player meets it, at each window size: the line typed stays in
// the box through a change of tab and a refusal, the tips of a refusal and of the server are drawn clear of
// the input bar, and the line is sent once the channel takes it.

#include <gmock/gmock.h>

#include <string>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/view/ChatView.h"
#include "client/ports/RolePort.h"
#include "e2e/PlayerControls.h"
#include "e2e/ScreenSizeRoad.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XListView.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr std::string_view LINE = "大家好";

class ChatInputRoadTest : public ScreenSizeRoad {
 protected:
  // Whether the input box draws the line on top of everything drawn after it.
  static bool BoxShows(EditBox& box, std::string_view line) {
    return box.getText() == line && LabelShowsOnTop(box, line);
  }
  // The drawn lines that hold `part`, with where they lie.
  static std::vector<Rect> LinesHolding(std::string_view part) {
    std::vector<Rect> boxes;
    for (const auto& record : RecordingCanvas::Capture()) {
      if (record.kind == RecordingCanvas::Kind::TEXT && record.content.find(part) != std::string::npos)
        boxes.push_back(record.bounds);
    }
    return boxes;
  }
  // Whether some line holds `part`, and none of them lies over the box.
  static bool ShownClearOf(std::string_view part, const Node& box) {
    const std::vector<Rect> lines = LinesHolding(part);
    return !lines.empty() && std::ranges::none_of(lines, [&](const Rect& line) {
      return drawn::Overlap(line, ScreenBox(box));
    });
  }
};

TEST_P(ChatInputRoadTest, ATypedLineOutlastsATabChangeAndARefusalAndTipsLeaveTheInputBarClear) {
  EnterOnScreen();
  ChatView& window = OpenChatByItsStrip(*client);
  EditBox& box = *window.GetInputEdit();
  Tap(box);
  Director::Instance->getInput().Text(LINE);
  Await([&] { return BoxShows(box, LINE); }, "the typed line");

  // To the World tab, whose channel a new role may not speak on yet.
  OpenTab(*client, window, ChatViewIndex::World);
  Await([&] { return BoxShows(box, LINE); }, "the line kept through the tab change");
  TapWhenReachable(*window.GetSendButton(), "the send button");
  const std::string refusal = std::to_string(ChannelLv(CHANNEL_TYPE::WORLD)) + "级才能在该频道发言";
  Await([&] { return ShownClearOf(refusal, box); }, "the refusal drawn clear of the input bar");
  EXPECT_TRUE(BoxShows(box, LINE)) << "the refused line is kept";

  // The server's tips for the window's corner stack up beside the chat window, not over its input.
  for (const char* tip : {"背包已满一", "背包已满二", "背包已满三"})
    server.Control("game/chat/tip", Json::Object({{"tips_type", 1}, {"content", tip}}));
  Await([&] { return LinesHolding("背包已满").size() == 3; }, "the server's three tips");
  EXPECT_TRUE(ShownClearOf("背包已满", box));
  EXPECT_TRUE(ShownClearOf("背包已满", *window.GetSendButton()));
  EXPECT_TRUE(BoxShows(box, LINE));

  // At the channel's level the same line goes out, and the box is emptied for the next.
  SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, ChannelLv(CHANNEL_TYPE::WORLD)}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == ChannelLv(CHANNEL_TYPE::WORLD); });
  client->RunFor(11);  // The world channel's cooldown, which the refused line started.
  TapWhenReachable(*window.GetSendButton(), "the send button");
  Await([&] { return ShowsText(LINE, window.GetList(ChatViewIndex::World)->GetView().get()); },
        "the line in the World list");
  EXPECT_EQ(box.getText(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ChatInputRoadTest, DESKTOP_SIZES, SizeName);

}  // namespace
}  // namespace ostrel::test
