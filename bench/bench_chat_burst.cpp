#include <benchmark/benchmark.h>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/view/ChatListView.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int BURST = 100;

// Budget: 3 ms, 100 lines arriving in one frame on full channels, each refreshing the main screen's strip and
// the chat window's list of the combined channel as it comes, then the frame that draws what the step pool
// allows.
void HundredLinesInOneFrame(benchmark::State& state) {
  test::TestUi ui;
  ChatCtrl chat;
  NodePtr holder = Node::create();
  auto root = MainuiMultiLayout::CreateByParent(*holder);
  root->SetContentSize({1136, 640});
  MainuiChatStrip strip;
  strip.Init(*root);
  ChatListView window;
  window.Create(300, 250, 600, 500);
  ChatData::Channel& all = *chat.Data().GetChannel(CHANNEL_TYPE::ALL);
  uint64_t said = 0;
  const auto say = [&] {
    ChatLine line{.channel_type = said % 3 == 0 ? CHANNEL_TYPE::NEAR : CHANNEL_TYPE::WORLD,
                  .name = "Ann",
                  .content = "a line of the chat {face;0" + std::to_string(said % 9 + 1) + "}"};
    ++said;
    chat.Data().AddChannelMsg(line, "");
    strip.UpdateWorldChatContent({});
    ChatListView::UpdateContentListView(&window, &all.msg_list, all.unread_num, false);
    all.unread_num = 0;
  };
  for (int i = 0; i < 2 * BURST; ++i) say();
  for (int frame = 0; frame < 30; ++frame) ui.Step();
  for (auto _ : state) {
    for (int i = 0; i < BURST; ++i) say();
    ui.Step();
  }
  if (window.GetCount() != static_cast<int>(ChatData::MAX_CHANNEL_MSG_NUM))
    state.SkipWithError("rows missing");
}
BENCHMARK(HundredLinesInOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
