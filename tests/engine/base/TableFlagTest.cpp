/*
 * Puts each cell into a row of JSON, reads it as a flag and checks both the value and whether an
 * error was logged.
 */
#include "engine/base/TableFlag.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace ostrel {
namespace {

TEST(TableFlagTest, AFlagReadsAsTheTableMeansItAndAnythingElseIsLoggedAndReadsAsTheFallback) {
  struct Case {
    const char* cell;
    bool fallback;
    bool read;
    bool logged;
  };
  // Null and empty text give the fallback silently; a cell that means neither yes nor no gives it
  // with an error. Valid cells have a fallback opposite to their value, so that falling back
  // cannot pass for reading.
  const Case cases[] = {
      {"1", false, true, false},        {"0", true, false, false},         {"true", false, true, false},
      {"false", true, false, false},    {"1.0", false, true, false},       {R"("1")", false, true, false},
      {R"("0")", true, false, false},   {R"("true")", false, true, false}, {R"("false")", true, false, false},
      {"null", true, true, false},      {R"("")", true, true, false},      {R"("")", false, false, false},
      {"2", false, false, true},        {"-1", true, true, true},          {"0.5", false, false, true},
      {R"("yes")", false, false, true}, {"[1]", true, true, true},         {"{}", false, false, true},
  };
  for (const Case& c : cases) {
    // A fresh capture per row keeps one row's error out of the next.
    test::LogCapture log;
    const Json row = *Json::Parse(std::string(R"({"bind":)") + c.cell + "}");
    EXPECT_EQ(TableFlag(row["bind"], c.fallback), c.read) << c.cell;
    EXPECT_EQ(!log.Errors().empty(), c.logged) << c.cell;
  }
  EXPECT_TRUE(TableFlag(Json::Object()["missing"], true));
}

}  // namespace
}  // namespace ostrel
