/*
 * Wires the handlers to one game, opens its store, enters ann, and then drives her through turns,
 * requests and clock steps. Turn opens the store's batch, runs the work and ends the batch, with a
 * refused write or a failing commit on the way; Tick and Serve open no batch here, so they go
 * inside a Turn's work when its commit matters. StateOf joins the store's rows, the held
 * attributes and the row's look into one text, and RestartDifference compares that text with the
 * one of a second fixture opened on a copy of the store.
 */
#include "testserver/faults/FaultsFixture.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <iterator>

#include "protocolcommon/ObjAttr.h"
#include "support/ControlCall.h"
#include "support/PayNotice.h"
#include "testserver/game/MemoryCheck.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/VipHandlers.h"
#include "testserver/game/handlers/WelfareHandlers.h"
#include "testserver/game/handlers/WelfareRewardHandlers.h"

namespace ostrel::testserver {
namespace {

// The settings and the notices that Pay signs must share this key.
constexpr std::string_view PAY_KEY = "test-pay-key";

}  // namespace

FaultsFixture::FaultsFixture(const std::string& store, int64_t now) {
  game.settings = Json::Object({{"pay_notify_key", PAY_KEY}});
  game.world.CheckMemory();
  scenes = AddHandlers(game, control);
  AddVipHandlers(game, control, http);
  AddWelfareHandlers(game);
  AddWelfareRewardHandlers(game);
  EXPECT_TRUE(game.world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
  EXPECT_TRUE(game.world.Open(store));
  const int64_t start = now != 0 ? now : ReadServerClock(game.world.Now()).midnight + 12 * 3600;
  game.world.HoldClock();
  EXPECT_TRUE(game.world.SetNow(start));
  // A copied store already holds ann, who then keeps her stored place and attributes; only a new
  // role is placed.
  role = game.world.FindRole("ann");
  if (role == nullptr) {
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetPlace(*role, VILLAGE, 70, 171));
  }
  // A reference that the commit checks, which a turn breaks to have its commit fail.
  game.world.Store().Sql().exec(
      "CREATE TEMP TABLE parents (id INTEGER PRIMARY KEY); CREATE TEMP TABLE children (parent INTEGER "
      "REFERENCES parents (id) DEFERRABLE INITIALLY DEFERRED)");
  line.emplace(game, *role);
  line->Enter();
}

// With `fail_nth` 3 and `fail_count` 2, writes 3 and 4 are refused. A result whose `writes` is
// below `fail_nth` means that the work ended before the refusal was reached, which is how the
// tests know they have tried every write.
FaultsFixture::TurnResult FaultsFixture::Turn(const std::function<void()>& work, int fail_nth, int fail_count,
                                              bool fail_commit) {
  Database& store = game.world.Store();
  store.BeginBatch();
  store.FailWrite(fail_nth, fail_count);
  work();
  // Read before the orphan row goes in, so that only the work's own writes are counted.
  TurnResult result{.writes = store.WritesBegun()};
  // Disarmed here, or a refusal not yet reached could strike the orphan row instead of the work.
  store.FailWrite(0);
  if (fail_commit) {
    // No parent 9 exists, but the reference is deferred: the insert itself succeeds and the commit
    // is what fails.
    EXPECT_TRUE(store.Transact("an orphan row",
                               [](SQLite::Database& sql) { sql.exec("INSERT INTO children VALUES (9)"); }));
  }
  result.committed = store.EndBatch();
  return result;
}

void FaultsFixture::Tick() {
  // The first tick carries 500, the next 1000. This clock is apart from the world's, which SetNow
  // moves.
  game.ticked.Emit(now_ms += 500);
}

void FaultsFixture::Serve(test::RoleLine& player, const std::function<void()>& work) {
  game.Serve(player.Session(), "a test's request", work);
}

void FaultsFixture::GiveMoney() {
  // These are set, not added, so a second call after some spending brings each sum back to
  // 100'000.
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40},
                                          {OBJ_ATTR::ACTOR_COIN, 100'000},
                                          {OBJ_ATTR::ACTOR_BIND_COIN, 100'000},
                                          {OBJ_ATTR::ACTOR_GOLD, 100'000},
                                          {OBJ_ATTR::ACTOR_BIND_GOLD, 100'000},
                                          {OBJ_ATTR::ACTOR_VIP_GRADE, 2}}));
}

void FaultsFixture::CastleWarEnding() {
  constexpr int PALACE = 5;
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_HP, 100}, {OBJ_ATTR::CREATURE_LEVEL, 75}}));
  Control("game/guild/create", Json::Object({{"leader", "ann"}, {"guild_name", "青龙"}}));
  Control("game/citywar/start", Json::Object());
  EXPECT_TRUE(scenes->Teleport(*role, PALACE, {40, 40}));
  Tick();
  // A turn a second before the end does what other features do once a minute.
  const int64_t ends_at = Control("game/citywar/state", Json::Object())["ends_at"].AsInt64();
  EXPECT_TRUE(game.world.SetNow(ends_at - 1));
  Tick();
  EXPECT_TRUE(game.world.SetNow(ends_at));
}

test::RoleLine& FaultsFixture::AddPlayer(const std::string& name) {
  Role* player = game.world.AddRole(*game.world.AccountId(name), {.name = name, .prof = 1});
  EXPECT_NE(player, nullptr);
  EXPECT_TRUE(game.world.SetPlace(*player, VILLAGE, 70, 172));
  // The size is read before the line is added: the first player gets 2, the second 3. A list keeps
  // the references returned earlier valid as it grows.
  test::RoleLine& added = others.emplace_back(game, *player, static_cast<int>(others.size()) + 2);
  added.Enter();
  return added;
}

std::unique_ptr<FaultsFixture> FaultsFixture::Restarted() {
  // The counter gives each restart a new file, restart-1.db and then restart-2.db, in this
  // fixture's own folder.
  const std::string file = folder.path() + fmt::format("restart-{}.db", ++restarts_);
  {
    // The block closes the copy's connection before the new fixture opens the file.
    SQLite::Database copy(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Backup backup(copy, game.world.Store().Sql());
    // Without a page count, one step copies the whole database.
    backup.executeStep();
  }
  return std::make_unique<FaultsFixture>(file, game.world.Now());
}

void FaultsFixture::Reenter() {
  game.leaving.Emit(&line->Session());
  line->Enter();
}

std::string FaultsFixture::Dump() {
  SQLite::Database& sql = game.world.Store().Sql();
  std::vector<std::string> tables;
  // This schema lists the main database alone, so the TEMP tables that make a commit fail stay out
  // of the dump.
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
      // How far the held clock stands from the system's, which moves on between two servers.
      if (!line.starts_with("clock_offset|")) lines.push_back(std::move(line));
    }
    // A SELECT without ORDER BY promises no order, so the rows are sorted to make equal stores
    // give equal text.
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

// Lines are compared as sorted sets that keep duplicates: "x", "y" against "y", "z" gives "- x"
// and "+ z", and a line held twice on one side and once on the other shows once.
std::string Diff(const std::string& a, const std::string& b) {
  const auto lines = [](const std::string& text) {
    std::vector<std::string> split;
    for (size_t start = 0; start < text.size();) {
      // A last line without a newline ends at the text's size; `start` then passes the size and
      // the loop stops.
      const size_t end = std::min(text.find('\n', start), text.size());
      split.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    std::ranges::sort(split);
    return split;
  };
  const std::vector<std::string> left = lines(a);
  const std::vector<std::string> right = lines(b);
  std::vector<std::string> only_left;
  std::vector<std::string> only_right;
  std::ranges::set_difference(left, right, std::back_inserter(only_left));
  std::ranges::set_difference(right, left, std::back_inserter(only_right));
  std::string diff;
  for (const std::string& line : only_left) diff += "- " + line + "\n";
  for (const std::string& line : only_right) diff += "+ " + line + "\n";
  return diff;
}

std::string StateOf(FaultsFixture& f, const FaultRow& row) {
  return f.Dump() + "\nheld: " + f.HeldAttrs() + "\nlooked: " + (row.look ? row.look(f) : "");
}

std::string MemoryDifference(FaultsFixture& f) {
  return FirstMemoryDifference(f.game.world).value_or("");
}

std::string RestartDifference(FaultsFixture& f, const FaultRow& row) {
  if (std::string difference = MemoryDifference(f); !difference.empty()) return "memory check: " + difference;
  // Ann leaves first, so that what her leaving keeps (her time online) is in both.
  f.game.leaving.Emit(&f.line->Session());
  // The copy is taken after ann has left and before she enters here again. The new fixture enters
  // her itself, so both sides start from the same stored rows and go through the same entry before
  // they are compared.
  const std::unique_ptr<FaultsFixture> restarted = f.Restarted();
  f.line->Enter();
  const std::string held = StateOf(f, row);
  const std::string read = StateOf(*restarted, row);
  return held == read ? "" : Diff(held, read);
}

}  // namespace ostrel::testserver
