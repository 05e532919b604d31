#include "MemorySlope.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostrel::soak {
namespace {

constexpr double WARM_UP = 10;
constexpr int MIN_SAMPLES = 3;

// Minutes 0 to `last` of a process's life, the memory of each given by `kib`.
std::vector<MemorySample> Minutes(int last, const std::function<int64_t(int)>& kib) {
  std::vector<MemorySample> samples;
  for (int minute = 0; minute <= last; ++minute) samples.push_back({static_cast<double>(minute), kib(minute)});
  return samples;
}

struct Case {
  const char* name;
  std::vector<MemorySample> samples;
  std::optional<double> percent;  // Nothing when it cannot be judged.
};

class MemorySlopeTest : public testing::TestWithParam<Case> {};

TEST_P(MemorySlopeTest, FitsTheMinutesAfterTheWarmUp) {
  const auto fit = FitMemory(GetParam().samples, WARM_UP, MIN_SAMPLES);
  ASSERT_EQ(fit.has_value(), GetParam().percent.has_value());
  if (fit) EXPECT_NEAR(fit->percent_per_minute, *GetParam().percent, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MemorySlopeTest,
    testing::Values(
        Case{"Flat", Minutes(20, [](int) { return 40'000; }), 0.0},
        // 1 % of minute ten's 40,000 KiB every minute.
        Case{"Steady", Minutes(20, [](int m) { return 40'000 + 400 * (m - 10); }), 1.0},
        Case{"Shrinking", Minutes(20, [](int m) { return 40'000 - 100 * (m - 10); }), -0.25},
        // The warm-up's climb counts for nothing.
        Case{"WarmUpClimbsThenFlat", Minutes(20, [](int m) { return m < 10 ? 20'000 + 2'000 * m : 40'000; }),
             0.0},
        // Up and down by 2 % every other minute, and no higher at the end.
        Case{"Jitter", Minutes(20, [](int m) { return m % 2 == 0 ? 40'000 : 40'800; }), 0.0},
        // One high look at the end weighs as one of eleven, not as the whole run (the first and last looks
        // would say 1 % a minute): a slope of 20,000 / 110 = 181.8 KiB a minute, from the line's 39,454.5 KiB
        // at minute ten.
        Case{"OneHighLastLook", Minutes(20, [](int m) { return m == 20 ? 44'000 : 40'000; }), 0.4608},
        // Minutes 10 and 11 only: two looks are no line.
        Case{"TooShort", Minutes(11, [](int) { return 40'000; }), std::nullopt},
        // The process was gone at one look: no judgement on a zero.
        Case{"GoneAtALook", Minutes(20, [](int m) { return m == 15 ? 0 : 40'000; }), std::nullopt}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(MemoryFitTest, NamesTheLineAtItsEnds) {
  const auto fit = FitMemory(Minutes(20, [](int m) { return 40'960 + 1'024 * (m - 10); }), WARM_UP, MIN_SAMPLES);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->samples, 11);
  EXPECT_DOUBLE_EQ(fit->from_minute, 10);
  EXPECT_DOUBLE_EQ(fit->to_minute, 20);
  EXPECT_NEAR(fit->first_mib, 40, 1e-9);
  EXPECT_NEAR(fit->last_mib, 50, 1e-9);
}

// A trace samples once a minute of the process's life, however often it is asked.
TEST(MemoryTraceTest, SamplesOnceAMinuteOfItsLife) {
  constexpr int64_t STARTED = 5'000'000;
  constexpr int64_t MINUTE = 60'000'000;
  MemoryTrace trace(STARTED);
  for (int64_t now = STARTED; now <= STARTED + 3 * MINUTE + MINUTE / 2; now += 200'000) {
    if (trace.IsDue(now)) trace.Add(now, 1'024 * (1 + static_cast<int64_t>(trace.Samples().size())));
  }
  ASSERT_EQ(trace.Samples().size(), 4U);
  EXPECT_DOUBLE_EQ(trace.Samples()[0].minute, 0);
  EXPECT_DOUBLE_EQ(trace.Samples()[3].minute, 3);
  EXPECT_EQ(trace.Text(), "0 min 1.0 MiB, 1 min 2.0 MiB, 2 min 3.0 MiB, 3 min 4.0 MiB");
}

}  // namespace
}  // namespace ostrel::soak
