/*
 * Checks that the castle war's winners, its last war hour and the guilds that fought come back
 * from the store as they were put in. Each test runs on a fresh in-memory database, and every call
 * of War() builds a new CastleWarStore over it, so what one call saves reaches the next only
 * through the world's store.
 */
#include "testserver/game/CastleWarStore.h"

#include <gmock/gmock.h>

#include <SQLiteCpp/Statement.h>

#include "support/LogCapture.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class CastleWarStoreTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.Open(std::string(Database::IN_MEMORY))); }
  CastleWarStore War() { return CastleWarStore(world.Store()); }

  test::LogCapture log;
  World world;
};

TEST_F(CastleWarStoreTest, TheWinnersAndTheWarHourAreReadAsSaved) {
  EXPECT_EQ(War().War(), std::nullopt);  // No war yet.
  KeptCastleWar war{.winners = {.guild_name = "沙城"}, .last_slot = 7200};
  war.winners.win_guild_list.push_back({.role_id = 5, .name = "ann", .pos = 3, .sex = 1, .job = 2});
  ASSERT_TRUE(War().SaveWar(war));

  const std::optional<KeptCastleWar> read = War().War();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->last_slot, 7200);
  EXPECT_EQ(read->winners.guild_name, "沙城");
  EXPECT_THAT(read->winners.win_guild_list,
              ElementsAre(AllOf(Field(&CastleWarWinner::role_id, 5u), Field(&CastleWarWinner::name, "ann"),
                                Field(&CastleWarWinner::pos, 3))));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// Winners that do not decode are none, logged; the war hour still holds, so no second war starts in it.
TEST_F(CastleWarStoreTest, WinnersThatDoNotDecodeAreReadAsNone) {
  // The row goes in by plain SQL because SaveWar writes only winners it has encoded itself. The
  // single byte ff is the spoiled value, while last_slot stays a good 3600.
  ASSERT_TRUE(world.Store().Transact("spoil the winners", [](SQLite::Database& sql) {
    sql.exec("INSERT INTO castle_war (id, winners, last_slot) VALUES (1, x'ff', 3600)");
  }));
  const std::optional<KeptCastleWar> read = War().War();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->last_slot, 3600);
  EXPECT_EQ(read->winners.guild_name, "");
  EXPECT_THAT(read->winners.win_guild_list, IsEmpty());
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CastleWarStoreTest, AGuildThatFoughtIsCountedOnceUntilTheNextWar) {
  // Guild 4 is added twice, and the repeat must succeed too without a second entry: 4, 2, 4 reads
  // back as 2, 4, ordered by guild and not by when it was added.
  for (const int32_t guild : {4, 2, 4}) ASSERT_TRUE(War().AddFought(guild));
  EXPECT_THAT(War().FoughtGuilds(), ElementsAre(2, 4));
  ASSERT_TRUE(War().ClearFought());
  EXPECT_THAT(War().FoughtGuilds(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
