/*
 * Captures the log to compare the text of the three debug printers line by line.
 */
#include "client/systool/DebugPrint.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(DebugPrintTest, PrintfLogsABadFormatInsteadOfThrowing) {
  test::LogCapture log;
  Printf("%s has %03d", "bag", 7);
  // Two values are asked for and one is given; the mismatch ends up as an [Error] line.
  Printf("%d of %d", 1);
  EXPECT_THAT(log.Lines(), ElementsAre("bag has 007", HasSubstr("[Error]")));
}

TEST(DebugPrintTest, PrintTableNests) {
  test::LogCapture log;
  PrintTable(*Json::Parse(R"({"a": [true], "b": "x"})"));
  EXPECT_THAT(log.Lines(),
              ElementsAre("  {", "    a = table", "    {", "      0 = true", "    }", "    b = x", "  }"));
}

TEST(DebugPrintTest, DumpAlignsKeysAndStopsAtTheNestingLimit) {
  test::LogCapture log;
  // With a limit of 2, role and bag are opened, and the array inside bag is replaced by the
  // marker. "hp" is padded to the width of "name", the longest key beside it.
  dump(*Json::Parse(R"({"name": "x", "hp": 5, "bag": [[1]]})"), "role", 2);
  EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("DebugPrintTest.cpp"), R"(- "role" = {)",
                                       R"(-     "bag" = {)", "-         0 = *MAX NESTING*", "-     }",
                                       R"(-     "hp"   = 5)", R"(-     "name" = "x")", "- }"));
}

}  // namespace
}  // namespace ostrel
