// Every model, effect and icon that the shipped tables name has its placeholder in the generated art, found
// the way the client looks for it. The lists come from the tables, so a new row is checked too.

#include "testserver/game/Looks.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "client/game/common/ResPath.h"
#include "engine/base/Files.h"
#include "engine/base/PackageRoots.h"
#include "support/PackagedFile.h"
#include "testserver/Files.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

// Each action is checked in each facing, so a role's figure takes 8 x 8 = 64 animations and a
// monster's 5 x 5 = 25.
constexpr std::string_view ROLE_ACTIONS[] = {"stand", "walk", "run", "atk1", "atk2", "hit", "idle", "dead"};
constexpr std::string_view MONSTER_ACTIONS[] = {"stand", "walk", "atk", "hit", "dead"};
constexpr int ROLE_FACINGS = 8;
constexpr int OTHER_FACINGS = 5;  // The left-facing ones draw the right-facing sheets mirrored.

// Missing art is collected in `missed` and compared with an empty list at the end of each test, so
// one run can name many gaps and not just the first.
class LooksTest : public testing::Test {
 protected:
  LooksTest() {
    EXPECT_TRUE(world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
  }

  // What is missing of a sheet: its picture, its index or its animation.
  static std::string MissingOf(const ResPath::AnimPath& sheet) {
    const std::string picture = test::PackagedFile(sheet.path);
    // The index lies beside the picture under the same name, with the text from the last dot on
    // replaced by .json.
    const std::string index = test::PackagedFile(sheet.path.substr(0, sheet.path.rfind('.')) + ".json");
    if (picture.empty() || index.empty()) return sheet.path;
    // An index that cannot be read or parsed becomes an empty Json, in which no animation is
    // found, so it is reported as missing.
    const Json animations = Json::Parse(ReadFile(index).value_or("")).value_or(Json())["animations"];
    return animations.Has(sheet.name) ? "" : sheet.path + " " + sheet.name;
  }
  // What is missing of an atlas frame.
  static std::string MissingFrame(const std::string& path) {
    // The folder of a frame names its atlas: a frame a/b/c.png is looked for in a/b.png and
    // a/b.json, where its key is the full path a/b/c.png.
    const std::string atlas = path.substr(0, path.rfind('/'));
    const std::string index = test::PackagedFile(atlas + ".json");
    const Json frames = Json::Parse(ReadFile(index).value_or("")).value_or(Json())["frames"];
    return !test::PackagedFile(atlas + ".png").empty() && frames.Has(path) ? "" : path;
  }

  void ExpectFigure(const char* what, int model, ResPath::AnimPath (*path_of)(int, std::string_view, int),
                    std::span<const std::string_view> actions, int facings) {
    // A model of 0 or less means that no look was found. The ASSERT leaves only this helper, so
    // the test goes on with the next row and this one is not counted in `checked`.
    ASSERT_GT(model, 0) << what;
    ++checked;
    for (const std::string_view action : actions) {
      for (int facing = 0; facing < facings; ++facing) {
        const std::string missing = MissingOf(path_of(model, action, facing));
        if (!missing.empty()) missed.push_back(std::string(what) + ": " + missing);
      }
    }
  }

  Json Table(const std::string& path) { return world.Table(path); }

  World world;
  std::vector<std::string> missed;
  int checked = 0;
};

TEST_F(LooksTest, EveryMonsterNpcAndRoleOfTheTablesHasItsFigure) {
  for (const auto& [scene_id, scene] : world.Config()["scenes"].Members()) {
    for (const Json& row : scene["monsters"].Items())
      ExpectFigure("monster", MonsterModel(world, row), ResPath::GetMonsterAnimPath, MONSTER_ACTIONS,
                   OTHER_FACINGS);
    for (const Json& row : scene["bots"].Items()) {
      // A row without a model of its own gets the default body for its `prof` and `sex`, with 1
      // standing in for an absent `prof`.
      ExpectFigure("bot", row["model_id"].AsInt(DefaultBody(row["prof"].AsInt(1), row["sex"].AsInt())),
                   ResPath::GetRoleAnimPath, ROLE_ACTIONS, ROLE_FACINGS);
    }
  }
  for (const auto& [dungeon, row] : world.Config()["dungeon_monsters"].Members())
    ExpectFigure("dungeon monster", MonsterModel(world, row), ResPath::GetMonsterAnimPath, MONSTER_ACTIONS,
                 OTHER_FACINGS);
  for (const auto& [monster_id, row] : Table("server/config/monster/StdMonster.json").Members()) {
    // The ids are the keys of this table, so a small row is built from each for MonsterModel to
    // read. A key that does not begin with a number would make std::stoi throw.
    const Json kind = Json::Object({{"monster_id", std::stoi(monster_id)}});
    ExpectFigure("server monster", MonsterModel(world, kind), ResPath::GetMonsterAnimPath, MONSTER_ACTIONS,
                 OTHER_FACINGS);
  }
  for (const auto& [monster_id, row] : Table("auto_new/monster_auto.json")["monster_list"].Members()) {
    const Json kind = Json::Object({{"monster_id", std::stoi(monster_id)}});
    ExpectFigure("client monster", MonsterModel(world, kind), ResPath::GetMonsterAnimPath, MONSTER_ACTIONS,
                 OTHER_FACINGS);
  }
  for (const auto& [scene_id, row] : Table("config_map.json").Members()) {
    // The keys of the map table give the names of the scene files: key 1 leads to
    // scenes/scene_1.json.
    for (const Json& npc : Table("scenes/scene_" + scene_id + ".json")["npcs"].Items()) {
      // NPCs are checked standing only, the first of the monster actions, in five facings.
      ExpectFigure("npc", NpcModel(world, npc["npc_id"].AsInt()), ResPath::GetNpcAnimPath,
                   std::span(MONSTER_ACTIONS).first(1), OTHER_FACINGS);
    }
  }
  for (const Json& bot : world.Config()["bots"].Items()) {
    ExpectFigure("bot player", DefaultBody(bot["prof"].AsInt(1), bot["sex"].AsInt()),
                 ResPath::GetRoleAnimPath, ROLE_ACTIONS, ROLE_FACINGS);
  }
  for (const int prof : {1, 2, 3}) {
    for (const int sex : {0, 1})
      ExpectFigure("new role", DefaultBody(prof, sex), ResPath::GetRoleAnimPath, ROLE_ACTIONS, ROLE_FACINGS);
  }
  // Empty tables would leave nothing missing and pass; this makes sure that the loops found rows.
  EXPECT_GT(checked, 100);
  EXPECT_THAT(missed, testing::IsEmpty());
}

// The wings of each wing level, the hat of each bamboo hat and the god-equipment glow: what the server puts on
// a role, each drawn from its own scene sheets.
TEST_F(LooksTest, TheWingsHatsAndGodGlowPutOnARoleHaveTheirFigures) {
  EXPECT_EQ(WingLook(world, 0), 0);  // Not activated.
  EXPECT_EQ(WingLook(world, 1), 1);
  EXPECT_EQ(WingLook(world, 6), 2);
  EXPECT_EQ(WingLook(world, 99), 0);  // No such level.
  EXPECT_EQ(HatLook(world, 5301), 1);
  EXPECT_EQ(HatLook(world, 5306), 1);  // The sixth level ends the first stage.
  EXPECT_EQ(HatLook(world, 5307), 2);
  EXPECT_EQ(HatLook(world, 1309), 0);  // Not a hat.
  // The hat takes the upper 16 bits and the lower ones stay: 7 gives way to 2, while 3 is kept.
  EXPECT_EQ(FootWithHat(7 << 16 | 3, 2), 2 << 16 | 3);
  EXPECT_EQ(GodEquipLook(0), 0);
  EXPECT_EQ(GodEquipLook(1), GOD_EQUIP_SET_EFFECT);

  const size_t levels = Table("server/config/wing/Wounts.json")["Levels"].Size();
  // Levels begin at 1, since 0 is the state before activation; a level without a look would fail
  // in ExpectFigure.
  for (size_t level = 1; level <= levels; ++level)
    ExpectFigure("wings", WingLook(world, static_cast<int>(level)), ResPath::GetChibangAnimPath, ROLE_ACTIONS,
                 ROLE_FACINGS);
  for (const Json& row : Table("server/config/Equip/EquipStoveCfg.json")["HatUpgrade"].Items())
    ExpectFigure("hat", HatLook(world, row["award"]["id"].AsInt()), ResPath::GetDouLiAnimPath, ROLE_ACTIONS,
                 ROLE_FACINGS);
  // The glow is one sheet without actions or facings, so it is looked up directly and not through
  // ExpectFigure.
  if (const std::string missing = MissingOf(ResPath::GetEffectUiAnimPath(GOD_EQUIP_SET_EFFECT));
      !missing.empty())
    missed.push_back(missing);
  EXPECT_THAT(missed, testing::IsEmpty());
}

TEST_F(LooksTest, EverySkillEffectItemIconAndMainScreenIconOfTheTablesHasItsPicture) {
  int effects = 0;
  const std::string skills = "server/config/skill/skillData/";
  // The folder is walked, so a new skill file is checked without being listed here. Table takes
  // paths below data/config, hence only the file's name is joined to the prefix.
  for (const auto& file : std::filesystem::directory_iterator(FindPackageRoot() + "data/config/" + skills)) {
    for (const Json& level : Table(skills + file.path().filename().string()).Items()) {
      for (const Json& action : level["actions"].Items()) {
        if (action["effect"].AsInt() <= 0) continue;
        ++effects;
        if (const std::string missing = MissingOf(ResPath::GetEffectAnimPath(action["effect"].AsInt()));
            !missing.empty())
          missed.push_back(missing);
      }
    }
  }
  for (const Json& item : world.Config()["items"].Items()) {
    const std::string path = ResPath::GetItem(item["icon"].AsInt(item["item_id"].AsInt()));
    if (test::PackagedFile(path).empty()) missed.push_back(path);
    // The icon must exist both as a file and as a frame of its atlas; the word in front tells
    // which of the two is missing.
    if (const std::string missing = MissingFrame(path); !missing.empty())
      missed.push_back("frame " + missing);
  }
  for (const Json& icon : Table("mainui_icons.json")["icons"].Items()) {
    if (const std::string missing =
            MissingFrame(ResPath::GetMainui("icon_" + icon["res"].AsString() + "_img"));
        !missing.empty())
      missed.push_back(missing);
  }
  EXPECT_GT(effects, 10);
  EXPECT_THAT(missed, testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
