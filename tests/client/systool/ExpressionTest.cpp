/*
 * Evaluates formulas given as text, both well-formed ones and ones that must yield 0 with an error
 * in the log.
 */
#include "client/systool/Expression.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/LogCapture.h"

namespace ostrel::GameMath {
namespace {

TEST(ExpressionTest, EvaluatesFormulas) {
  const std::pair<const char*, double> cases[] = {
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"8-2-1", 5},
      {"8/2/2", 2},
      {"8-2+1", 7},
      {"2 * -3", -6},
      {"-5+3", -2},
      {"(4)-1", 3},
      {"abs(-3)*2", 6},
      {"deg(1)", 57.29},
      {"atan2(1,1)", 0.78},
      {"atan2(1-1,-1)", 3.14},
      {"cos(rad(0))", 1},
      {"sin(1)", 0.84},
      {"tan(1)", 1.55},
      {"1.234", 1.234},
      {"-1.234*1", -1.24},
      {"5/0", 0},
      {"", 0},
  };
  // Computed results are rounded down to two decimals: deg(1), 57.2957, gives 57.29 and -1.234*1
  // gives -1.24. A bare 1.234 stays as it is.
  for (const auto& [formula, value] : cases) EXPECT_NEAR(CalcExpression(formula), value, 1e-9) << formula;
}

TEST(ExpressionTest, SurvivesMalformedFormulas) {
  test::LogCapture log;
  // 5/0+1 gives 0 and not 1: a division by zero voids the whole formula.
  for (const char* formula : {"1+", "width*2", "5/0+1", ")(sin("})
    EXPECT_EQ(CalcExpression(formula), 0) << formula;
  EXPECT_EQ(log.Errors().size(), 4u);
}

}  // namespace
}  // namespace ostrel::GameMath
