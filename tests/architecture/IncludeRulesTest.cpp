/*
 * Holds the real source tree to the include table of ARCHITECTURE.md, and tests the table and its
 * checker as well. The first test parses the project's table and reports each include that breaks
 * it; the second asks that same table about hand-picked arrows and library headers, so that
 * loosening a row fails even while no file uses the new freedom. The last two leave the project's
 * table aside: they run CheckIncludes over a small fixture tree with wrong includes, once with the
 * fixture's own table and then with faulty tables written inline.
 */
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
// Built from SOURCE, so it must stay below it: constants of one file are initialised in the order
// they are written.
const fs::path FIXTURE = SOURCE / "tests/fixtures/architecture/wrong_arrows";

// A file that cannot be opened gives an empty text instead of an error. For a table that text has
// no section, so the check of `problems` in each test is what notices a wrong path.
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
  // Stops here on a faulty table, as the loop below would only repeat the table's own faults and
  // say nothing about the includes.
  ASSERT_THAT(table.problems, IsEmpty());
  for (const std::string& fault : CheckIncludes(table, SOURCE / "src")) ADD_FAILURE() << fault;
}

// The arrows the layers exist to forbid: a table loosened by mistake would let them through unseen.
TEST(IncludeRulesTest, TheTableForbidsTheArrowsThatGoTheWrongWay) {
  struct Case {
    std::string_view from, to;
  };
  // Each pair is read one way only, `from` including `to`. A folder with a row of its own is not
  // covered by its parent's: `native` may not reach into `native/desktop`, though the one lies
  // inside the other.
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
      {"testserver/store", "testserver/game"},
      {"testserver/game", "testserver/game/handlers"},
      {"testserver/game", "testserver/run"},
      {"testserver/game/scene", "testserver/game/handlers"},
      {"testserver/game/bots", "testserver/game/handlers"},
      {"testserver/game/handlers", "testserver/store"},
      {"testserver/game/handlers", "testserver/run"},
      {"testserver/http", "testserver/game"},
      {"testserver", "testserver/game"},
      {"testserver/content", "testserver/game/handlers"},
  };
  const IncludeTable table = ProjectTable();
  ASSERT_THAT(table.problems, IsEmpty());
  // A table that allowed nothing would pass this loop, so the expected arrows after it are needed
  // as a counterweight.
  for (const Case& arrow : FORBIDDEN) {
    EXPECT_FALSE(Allows(table, arrow.from, arrow.to)) << arrow.from << " -> " << arrow.to;
  }
  // And the ones the code base lives by.
  EXPECT_TRUE(Allows(table, "client/gameui", "client/ports"));
  // Two different features: the own-folder rule does not cover this arrow, so the row has to grant
  // it.
  EXPECT_TRUE(Allows(table, "client/game/mail", "client/game/chat"));
  EXPECT_TRUE(Allows(table, "testserver/game/scene", "mapfile"));
  EXPECT_TRUE(Allows(table, "native/map", "mapfile"));
  // The reverse of this arrow is in FORBIDDEN: handlers know the scene, the scene does not know
  // its handlers.
  EXPECT_TRUE(Allows(table, "testserver/game/handlers", "testserver/game/scene"));
  EXPECT_TRUE(Allows(table, "testserver/run", "testserver/game/handlers"));

  // The libraries kept to their layers: the store's SQL, the window's, the HTTP server's, the JSON parser's.
  struct LibraryCase {
    std::string_view from, header;
    bool allowed;
  };
  // The same header appears with both outcomes, so the answer must come from the row: SDL.h is
  // allowed to `native/desktop` and refused to `native`, its parent folder.
  static constexpr LibraryCase LIBRARIES[] = {
      {"testserver/store", "SQLiteCpp/Database.h", true},
      {"testserver/game", "SQLiteCpp/Statement.h", true},
      {"testserver/game/handlers", "SQLiteCpp/Database.h", false},
      {"testserver/game/scene", "SQLiteCpp/Database.h", false},
      {"testserver/http", "SQLiteCpp/Database.h", false},
      {"native/desktop", "SDL.h", true},
      {"native", "SDL.h", false},
      {"client/game/mail", "SDL.h", false},
      {"engine/base", "nlohmann/json.hpp", true},
      {"client/game/mail", "nlohmann/json.hpp", false},
      {"testserver/http", "httplib.h", true},
      {"testserver/game/handlers", "httplib.h", false},
      {"client/game/mail", "vector", true},  // A library no row names.
  };
  for (const LibraryCase& library : LIBRARIES) {
    EXPECT_EQ(AllowsLibrary(table, library.from, library.header), library.allowed)
        << library.from << " -> <" << library.header << ">";
  }
}

TEST(IncludeRulesTest, AnArrowTheTableDoesNotAllowFailsWithItsFileAndLine) {
  const IncludeTable table = ReadIncludeTable(ReadText(FIXTURE / "ARCHITECTURE.md"));
  ASSERT_THAT(table.problems, IsEmpty());
  // ElementsAre wants exactly these faults in this order, so a missed include and a false alarm
  // both fail. The numbers are lines of the fixture's files: a line added above an include there
  // shifts the expected text. A file without a row is reported once, without a line, and an
  // include that resolves to no file of src/ has no arrow to show.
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
          "native/Files.h:4: native -> <SDL*> (SDL.h)",
          "stray/Stray.h: no row of the table holds its folder"));
}

TEST(IncludeRulesTest, AFaultyTableIsAFaultAndChecksNothing) {
  struct Case {
    std::string markdown;
    std::string fault;
  };
  // Gives a case the section's title and the table's head, so that it only adds the rows that
  // carry its fault.
  const std::string heading = "## What may include what\n\n| Folder | May include |\n|---|---|\n";
  // Each case is to yield a single fault. In the one with two rows for engine, the second row also
  // names `engine/base`, which has no row, yet only the duplicate is expected.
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
    // The fixture tree is full of wrong includes, so a single fault in the result shows that the
    // files were not checked. The call has to go through CheckIncludes, because a folder that src/
    // lacks, such as graphics, cannot be found from the markdown alone.
    EXPECT_THAT(CheckIncludes(ReadIncludeTable(faulty.markdown), FIXTURE / "src"), ElementsAre(faulty.fault))
        << faulty.markdown;
  }
}

}  // namespace
}  // namespace ostrel::architecture
