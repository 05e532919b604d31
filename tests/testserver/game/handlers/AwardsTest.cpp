// The award kinds the server tables carry, each given as its kind says (an item into the bag, experience, a
// money or a point into the role's attributes), and an award holding a kind that has no meaning here refused
// whole, with a tip, before anything of it is given. The kinds come from the tables, so that a table giving a
// new kind fails until the kind is given or refused.

#include "testserver/game/handlers/Awards.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "engine/base/Files.h"
#include "engine/base/PackageRoots.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

constexpr int LEVEL = 30;
constexpr uint16_t POTION = 561;

class AwardsTest : public testing::Test {
 protected:
  AwardsTest() {
    EXPECT_TRUE(game.world.Load(folder.Write(
        "world.json", R"({"items": [{"item_id": 561, "name": "回春药", "type": 103, "dup": 20}]})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetAttrs(
        *role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}, {OBJ_ATTR::CREATURE_LEVEL, LEVEL}}));
    line = std::make_unique<test::RoleLine>(game, *role);
  }

  int64_t Held(uint16_t item_id) {
    int64_t held = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == item_id) held += item.num;
    return held;
  }

  static Json Award(int type, int64_t count, int id = 0) {
    return Json::Object({{"type", type}, {"id", id}, {"count", count}, {"bind", 1}});
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  std::unique_ptr<test::RoleLine> line;
};

// Each kind given changes the role as the kind says.
TEST_F(AwardsTest, EachKindIsGivenAsItSays) {
  namespace kind = tagAwardType;
  const struct Case {
    int type;
    int64_t count;
    int slot;  // The attribute that grows, or -1 for experience, -2 for the bag.
    int64_t grows_by;
  } cases[] = {
      {kind::qatEquipment, 3, -2, 3},
      {kind::qatActivityExp, 500, -1, 500},
      {kind::qatExp, 700, -1, 700},
      {kind::qatBindMoney, 2000, OBJ_ATTR::ACTOR_BIND_COIN, 2000},
      {kind::qatMoney, 100, OBJ_ATTR::ACTOR_COIN, 100},
      {kind::qatBindYb, 50, OBJ_ATTR::ACTOR_BIND_GOLD, 50},
      {kind::qatActivityMoney, 3500, OBJ_ATTR::ACTOR_COIN, 3500},
      {kind::qatExploit, 2288, OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE, 2288},
      {kind::qatAchievePoint, 12, OBJ_ATTR::ACTOR_ACHIEVE_VALUE, 12},
      {kind::qatLiveness, 5, OBJ_ATTR::ACTOR_ACTIVITY_EXP, 5},
      {kind::qatYb, 588, OBJ_ATTR::ACTOR_GOLD, 588},
      {kind::qatActivityYb, 160, OBJ_ATTR::ACTOR_GOLD, 160},
      {kind::qatLevelExp, 20, -1, 20 * LEVEL},
      {kind::qatHonor, 6000, OBJ_ATTR::ACTOR_HONER, 6000},
      {kind::qatGuildContribution, 40, OBJ_ATTR::ACTOR_GUILD_CON, 40},
      {kind::qatGodSoul, 5, OBJ_ATTR::PROP_ACTOR_GOD_SOUL, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const int64_t experience = RoleProgress::ExperienceOf(*role);
    const double before = c.slot >= 0 ? role->attr.Get(c.slot) : 0;
    const int64_t held = Held(POTION);
    ASSERT_TRUE(GiveAwards(game, *role, Json::Array({Award(c.type, c.count, c.type == 0 ? POTION : 0)}),
                           ItemGetType::AwardItem, "test award"));
    if (c.slot == -2) {
      EXPECT_EQ(Held(POTION), held + c.grows_by);
    } else if (c.slot == -1) {
      EXPECT_EQ(RoleProgress::ExperienceOf(*role), experience + c.grows_by);
    } else {
      EXPECT_EQ(role->attr.Get(c.slot), before + static_cast<double>(c.grows_by));
    }
  }
}

// A kind with no meaning here, beside kinds that have one, is refused whole: nothing given, a tip told.
TEST_F(AwardsTest, AnAwardWithAKindThatHasNoMeaningIsRefusedWhole) {
  for (const int type : {11, 22, 45, 46, 47, 56, 99}) {
    SCOPED_TRACE(type);
    line->Take();
    const Json awards =
        Json::Array({Award(0, 2, POTION), Award(tagAwardType::qatMoney, 100), Award(type, 1)});
    EXPECT_EQ(UngivenKind(awards), type);
    EXPECT_FALSE(GiveAwards(game, *role, awards, ItemGetType::AwardItem, "test award"));
    line->Take();
    EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, TIP_AWARD_NOT_GIVEN);
    EXPECT_EQ(Held(POTION), 0);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_COIN), 0);
  }
  // An item entry without an item id is no award either.
  EXPECT_EQ(UngivenKind(Json::Array({Award(0, 1, 0)})), 0);
  // An entry without a count gives nothing and is passed over.
  EXPECT_EQ(UngivenKind(Json::Array({Award(99, 0)})), std::nullopt);
}

// Every award kind that a server table gives is one the server gives, or one it refuses knowingly.
TEST_F(AwardsTest, EveryKindTheTablesGiveIsKnown) {
  const std::set<int> refused = {11, 22, 45, 46, 47, 56};
  std::set<int> kinds;
  const auto collect = [&](auto& self, const Json& value) -> void {
    if (value.IsObject()) {
      if (value["type"].IsNumber() && value["count"].AsInt64() > 0) kinds.insert(value["type"].AsInt());
      for (const auto& [key, inner] : value.Members()) self(self, inner);
    } else if (value.IsArray()) {
      for (const Json& inner : value.Items()) self(self, inner);
    }
  };
  const std::filesystem::path root = FindPackageRoot() + "data/config/server/config";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    collect(collect, Json::Parse(ReadFile(entry.path().string()).value_or("")).value_or(Json()));
  }
  ASSERT_TRUE(kinds.contains(tagAwardType::qatActivityYb));  // The walk reached the tables.
  for (const int type : kinds) {
    if (type == tagAwardType::qatEquipment) continue;
    const bool given = !UngivenKind(Json::Array({Award(type, 1)}));
    // Consume-only kinds (38 of the spirit titles) may be left unknown as awards.
    if (!given && type == 38) continue;
    EXPECT_NE(given, refused.contains(type)) << "award kind " << type;
  }
}

}  // namespace
}  // namespace ostrel::testserver
