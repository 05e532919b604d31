#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "client/game/chat/view/ChatListView.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int ROWS = 100;

// A line of every form a row draws: plain, vip, the player's own private line, a server tip with its marks,
// a voice line, and a player's line with an item link, a face and a mark that stays text.
ChatLine MixedLine(uint64_t id) {
  ChatLine line{
      .id = id, .channel_type = CHANNEL_TYPE::WORLD, .name = "Ann", .content = "a line of the world"};
  switch (id % 6) {
    case 1:
      line.vip_grade = 4;
      line.content = "a vip line that is long enough to wrap once or twice within the chat list's row width";
      break;
    case 2:
      line.channel_type = CHANNEL_TYPE::PRIVATE;
      line.to_name = "Bob";
      break;
    case 3:
      line.channel_type = CHANNEL_TYPE::SYSTEM;
      line.name.clear();
      line.content = "{wordcolor;ff0000;boss} appears in {wordcolor;00ff00;the north}";
      break;
    case 4:
      line.is_voice = true;
      line.content = "sound_1700000000_7_85.amr";
      break;
    case 5:
      line.content = "sell {i;6;sword;1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16}{face;05}{openview;1}";
      break;
  }
  return line;
}

// Steps frames until every row waiting in the step pool has drawn; answers the frames taken.
int DrawAll(test::TestUi& ui, const ChatListView& list) {
  int frames = 0;
  const auto waiting = [&] {
    for (const auto& row : list.GetAllItems()) {
      if (row->GetDrawCount() == 0) return true;
    }
    return false;
  };
  do {
    ui.Step();
    ++frames;
  } while (waiting() && frames < 1000);
  return frames;
}

// 100 mixed rows made and drawn through the step pool, which spreads them over frames within its budget.
void BuildHundredMixedRows(benchmark::State& state) {
  test::TestUi ui;
  std::deque<ChatLine> lines;
  for (uint64_t id = 1; id <= ROWS; ++id) lines.push_back(MixedLine(id));
  int frames = 0;
  for (auto _ : state) {
    ChatListView list;
    list.Create(200, 200, 400, 400);
    ChatListView::UpdateContentListView(&list, &lines, ROWS, false);
    frames = DrawAll(ui, list);
    if (list.GetCount() != ROWS) state.SkipWithError("rows missing");
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BuildHundredMixedRows)->Unit(benchmark::kMillisecond);

// Budget: 0.5 ms, the 101st line on a full list, which moves the dropped row to the end and draws it alone.
void HundredAndFirstLineAtTheCap(benchmark::State& state) {
  test::TestUi ui;
  std::deque<ChatLine> lines;
  uint64_t next_id = 0;
  for (; next_id < ROWS; ++next_id) lines.push_back(MixedLine(next_id + 1));
  ChatListView list;
  list.Create(200, 200, 400, 400);
  ChatListView::UpdateContentListView(&list, &lines, ROWS, false);
  DrawAll(ui, list);
  const int given = list.GetGivenRows();
  for (auto _ : state) {
    lines.push_back(MixedLine(++next_id));
    lines.pop_front();
    ChatListView::UpdateContentListView(&list, &lines, 1, false);
    ui.Step();
  }
  if (list.GetGivenRows() - given != static_cast<int>(state.iterations()))
    state.SkipWithError("redrew old rows");
  if (list.GetItemAt(ROWS)->GetMsgId() != next_id) state.SkipWithError("the newest line is not last");
}
BENCHMARK(HundredAndFirstLineAtTheCap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
