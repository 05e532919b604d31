#include "architecture/IncludeRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ostrel::architecture {
namespace {

namespace fs = std::filesystem;

using testing::ElementsAre;
using testing::IsEmpty;

const fs::path SOURCE = OSTREL_SOURCE_DIR;
const fs::path FIXTURE = SOURCE / "tests/fixtures/architecture/wrong_arrows";

std::string ReadText(const fs::path& file) {
  std::ifstream stream(file);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

IncludeTable ProjectTable() {
  return ReadIncludeTable(ReadText(SOURCE / "ARCHITECTURE.md"));
}

TEST(IncludeRulesTest, EveryIncludeOfTheCodeBaseKeepsTheTableOfArchitectureMd) {
  const IncludeTable table = ProjectTable();
  ASSERT_THAT(table.problems, IsEmpty());
  for (const std::string& fault : CheckIncludes(table, SOURCE / "src")) ADD_FAILURE() << fault;
}

// The arrows the layers exist to forbid: a table loosened by mistake would let them through unseen.
TEST(IncludeRulesTest, TheTableForbidsTheArrowsThatGoTheWrongWay) {
  struct Case {
    std::string_view from, to;
  };
  static constexpr Case FORBIDDEN[] = {
      {"engine/base", "engine"},
      {"engine", "native"},
      {"engine", "client"},
      {"native", "client"},
      {"native", "native/desktop"},
      {"native", "protocolcommon"},
      {"native/headless", "native/desktop"},
      {"native/desktop", "client"},
      {"protocolcommon", "engine"},
      {"protocolcommon", "native"},
      {"mapfile", "engine"},
      {"mapfile", "native"},
      {"client", "native/desktop"},
      {"client/game/mail", "native/headless"},
      {"client/gameui", "client/game/mail"},
      {"client/manager", "client/game/sysmsg"},
      {"client/game/common", "client/game/role"},
      {"testserver", "native"},
      {"testserver", "client"},
      {"testserver", "engine"},
      {"testserver/store", "testserver"},
  };
  const IncludeTable table = ProjectTable();
  ASSERT_THAT(table.problems, IsEmpty());
  for (const Case& arrow : FORBIDDEN) {
    EXPECT_FALSE(Allows(table, arrow.from, arrow.to)) << arrow.from << " -> " << arrow.to;
  }
  // And the ones the code base lives by.
  EXPECT_TRUE(Allows(table, "client/gameui", "client/ports"));
  EXPECT_TRUE(Allows(table, "client/game/mail", "client/game/chat"));
  EXPECT_TRUE(Allows(table, "testserver", "mapfile"));
  EXPECT_TRUE(Allows(table, "native/map", "mapfile"));
}

TEST(IncludeRulesTest, AnArrowTheTableDoesNotAllowFailsWithItsFileAndLine) {
  const IncludeTable table = ReadIncludeTable(ReadText(FIXTURE / "ARCHITECTURE.md"));
  ASSERT_THAT(table.problems, IsEmpty());
  EXPECT_THAT(
      CheckIncludes(table, FIXTURE / "src"),
      ElementsAre(
          "client/game/chat/ChatCtrl.h:3: \"../../../../outside.h\" lies outside src/",
          "client/game/common/Colors.h:1: client/game/common -> client/game/mail "
          "(client/game/mail/MailCtrl.h)",
          "client/game/mail/MailCtrl.h:5: client/game/mail -> native (native/Files.h)",
          "client/game/vo/BaseVo.h:3: client/game/vo -> client/game/mail (client/game/mail/MailCtrl.h)",
          "client/gameui/Popup.cpp:4: client/gameui -> client/game/mail (client/game/mail/MailCtrl.h)",
          "client/gameui/Popup.cpp:5: \"Missing.h\" is no file of src/ (a library's header goes in <>)",
          "engine/Node.cpp:3: engine -> client/game/mail (client/game/mail/MailCtrl.h)",
          "native/Files.h:3: native -> native/desktop (native/desktop/Window.h)",
          "stray/Stray.h: no row of the table holds its folder"));
}

TEST(IncludeRulesTest, AFaultyTableIsAFaultAndChecksNothing) {
  struct Case {
    std::string markdown;
    std::string fault;
  };
  const std::string heading = "## What may include what\n\n| Folder | May include |\n|---|---|\n";
  const Case CASES[] = {
      {"# Architecture\n\n| `src/engine` | — |\n", "no section \"## What may include what\""},
      {"## What may include what\n\nNo table.\n", "the section holds no table rows"},
      {heading + "| `src/engine` | `engin/base` |\n| `src/engine/base` | — |\n",
       "the row of engine names engin/base, which is no folder of the table"},
      {heading + "| `src/engine` | — |\n| `src/graphics` | — |\n",
       "the table names a folder src/ does not hold: graphics"},
      {heading + "| `src/engine` | — |\n| `src/engine` | `engine/base` |\n", "two rows for engine"},
      {heading + "| `src/engine` | — |\n| nothing here | `engine` |\n",
       "a row names no folder: | nothing here | `engine` |"},
  };
  for (const Case& faulty : CASES) {
    EXPECT_THAT(CheckIncludes(ReadIncludeTable(faulty.markdown), FIXTURE / "src"), ElementsAre(faulty.fault))
        << faulty.markdown;
  }
}

}  // namespace
}  // namespace ostrel::architecture
