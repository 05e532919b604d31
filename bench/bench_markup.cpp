#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

// A hundred marks of the kinds that chat lines hold, with text between them.
std::string HundredMarks() {
  std::string text;
  for (size_t line = 0; line < RichTextUtil::MAX_MARKS / 5; ++line) {
    text +=
        "{rolename;36c4ff;沧海一笑}在{point;王城;120;88;2}击败首领，获得"
        "{i;ff7c07;赤焰战刃;1201:4:9:80:100:1}和{wordcolor;ff00ff00;大量经验}{face;07}";
  }
  return text;
}

// Budget: 1 ms to parse a text with 100 marks, make its nodes and lay it out.
void ParseAndLayOutHundredMarks(benchmark::State& state) {
  test::TestUi ui;
  const std::string text = HundredMarks();
  // The first parse loads the atlases.
  const auto rich_text = RichTextUtil::ParseRichText(text, XUI::FONT_SIZE, COLOR3B::WHITE, {0, 0, 600, 400});
  for (auto _ : state) {
    RichTextUtil::ParseRichText(*rich_text, text);
    benchmark::DoNotOptimize(rich_text->getInnerContainerSize());
    state.PauseTiming();
    ui.Step();  // The director lets go of the nodes that were replaced.
    state.ResumeTiming();
  }
}
BENCHMARK(ParseAndLayOutHundredMarks)->Unit(benchmark::kMicrosecond);

// Budget: no allocation in a frame in which both marquees scroll and every floating channel is full.
void NoticeFrame(benchmark::State& state) {
  constexpr int FULL = 5;
  constexpr double TINY_STEP = 1e-9;  // Keeps every notice moving for the whole run.
  test::TestUi ui;
  test::Notices notices;
  for (int count = 0; count < FULL; ++count) {
    SysMsgCtrl::RollingEffect(HundredMarks(), GUNDONGYOUXIAN::SYSTEM_TYPE);
    SysMsgCtrl::RollingEffect("平台公告", GUNDONGYOUXIAN::PLATFORM_TYPE);
    SysMsgCtrl::ErrorRemind("背包空间不足");
    SysMsgCtrl::FloatingLabel("获得经验{wordcolor;1eff00;1200}");
    SysMsgCtrl::FloatingTopRightText("获得金币300");
    SysMsgCtrl::FloatingText(HandleRenderUnit->GetUiRoot().get(), "+1", 100, 100);
    SysMsgCtrl::BroadCastTest("全服广播");
    SysMsgCtrl::FloatingCoustom(-25, "orn_100", "float_number", "common");
  }
  ui.RunFor(0.1);

  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = allocation_count;
    ui.Step(TINY_STEP);
    allocations += allocation_count - before;
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(NoticeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
