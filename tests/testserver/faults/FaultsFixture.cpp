#include "testserver/faults/FaultsFixture.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

#include "protocolcommon/ObjAttr.h"
#include "support/ControlCall.h"
#include "support/PayNotice.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/VipHandlers.h"
#include "testserver/game/handlers/WelfareHandlers.h"
#include "testserver/game/handlers/WelfareRewardHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view PAY_KEY = "test-pay-key";

}  // namespace

FaultsFixture::FaultsFixture() {
  game.settings = Json::Object({{"pay_notify_key", PAY_KEY}});
  scenes = AddHandlers(game, control);
  AddVipHandlers(game, control, http);
  AddWelfareHandlers(game);
  AddWelfareRewardHandlers(game);
  EXPECT_TRUE(game.world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
  EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
  // Held at today's noon, so that nothing a request does depends on when the test runs.
  EXPECT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + 12 * 3600));
  game.world.HoldClock();
  role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
  EXPECT_TRUE(game.world.SetPlace(*role, VILLAGE, 70, 171));
  line.emplace(game, *role);
  line->Enter();
}

std::string FaultsFixture::Dump() {
  SQLite::Database& sql = game.world.Store().Sql();
  std::vector<std::string> tables;
  SQLite::Statement names(sql, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
  while (names.executeStep()) tables.push_back(names.getColumn(0).getString());
  std::string dump;
  for (const std::string& table : tables) {
    SQLite::Statement rows(sql, "SELECT * FROM \"" + table + "\"");
    std::vector<std::string> lines;
    while (rows.executeStep()) {
      std::string line;
      for (int column = 0; column < rows.getColumnCount(); ++column)
        line += (column ? "|" : "") + rows.getColumn(column).getString();
      lines.push_back(std::move(line));
    }
    std::ranges::sort(lines);
    dump += table + ":\n";
    for (const std::string& line : lines) dump += "  " + line + "\n";
  }
  return dump;
}

std::string FaultsFixture::HeldAttrs() const {
  std::string attrs;
  for (int slot = 0; slot < OBJ_ATTR::MAX; ++slot) attrs += fmt::format("{} ", role->attr.Get(slot));
  return attrs;
}

int FaultsFixture::Pay(const std::string& order_id, int64_t amount) {
  const Json notice = test::SignedPayNotice(role->id, order_id, amount, PAY_KEY);
  return http.Handle({.method = "POST", .path = "/qbx/pay.php", .body = notice.Dump()}, mutex).status;
}

Json FaultsFixture::Control(const std::string& name, Json args) {
  return test::RunControl(control, name, args.Set("role", "ann"));
}

}  // namespace ostrel::testserver
