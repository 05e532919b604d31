// Checks the packaged data itself, which the readers forgive too much to show its faults.

#include <algorithm>
#include <filesystem>

#include "client/config/Config.h"
#include "client/config/ConfigRoot.h"
#include "client/config/JsonRows.h"
#include "client/config/SceneConfig.h"
#include "client/config/TextTables.h"
#include "client/game/common/ResPath.h"
#include "client/game/map/MapData.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "mapfile/MapZones.h"
#include "native/map/PathFinder.h"
#include "native/map/ReadMapFile.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

// Lists the packaged modules from the disk, so a new data file is covered by these tests without
// being named in them.
class DataFilesTest : public test::DataFixture {
 protected:
  // The modules below a folder of data/, which is empty or ends in "/".
  std::vector<std::string> ModulesIn(const std::string& folder) const {
    const std::string root = files_.getPackageRoot() + "data/";
    std::vector<std::string> modules;
    // The iterator promises no order, so the tests may not depend on which module comes first.
    for (const auto& file : std::filesystem::recursive_directory_iterator(root + folder)) {
      if (file.path().extension() != ".json") continue;
      // Turns a file into the name that ModuleRegistry::Load takes:
      // data/config/scenes/scene_1.json becomes config/scenes/scene_1.
      modules.push_back(file.path().lexically_relative(root).replace_extension().string());
    }
    return modules;
  }
};

// Columns are separated by blanks. "#id" holds a number, "?id" a number or an empty cell, "name" a text.
void ExpectColumns(const Json& row, std::string_view columns) {
  for (const std::string_view column : SplitText(columns, " ")) {
    const bool is_numeric = column[0] == '#' || column[0] == '?';
    // Cuts off the mark, so "#id" and "?id" both look up "id".
    const Json cell = row[column.substr(is_numeric ? 1 : 0)];
    EXPECT_TRUE(is_numeric ? cell.IsNumber() || (column[0] == '?' && cell == Json("")) : cell.IsString())
        << column << " of " << row.Dump();
  }
}

// A single value answers for itself and a container asks each of its values in turn. For {"a":
// ["x", 1]} the inner list yields true and false, so it fails and the outer object with it. An
// empty container passes.
bool HoldsOnlyTexts(const Json& value) {
  if (!value.IsArray() && !value.IsObject()) return value.IsString();
  return std::ranges::count(ReadRows(value, HoldsOnlyTexts), false) == 0;
}

// Compares the near edge of the tile with the size in pixels, so a last tile that lies only partly
// in the scene still counts as inside. With a width of two and a half tiles, x = 2 is inside and x
// = 3 is not.
bool IsInside(const SceneConfig& scene, int x, int y) {
  return x >= 0 && x * Config::SCENE_TILE_WIDTH < scene.width && y >= 0 &&
         y * Config::SCENE_TILE_HEIGHT < scene.height;
}

TEST_F(DataFilesTest, EveryModuleLoads) {
  // Goes through the start-up list as well as the folder, because a listed module without a file
  // would not turn up among the files.
  for (const std::string& module : StartupConfigList()) ModuleRegistry::Load(module);
  for (const std::string& module : ModulesIn("")) ModuleRegistry::Load(module);
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

TEST_F(DataFilesTest, TextModulesHoldOnlyTexts) {
  auto modules = ModulesIn("config/language/");
  std::ranges::copy(ModulesIn("config/server/language/"), std::back_inserter(modules));
  // These modules hold nothing but texts too, though they lie outside the language folders.
  modules.insert(modules.end(),
                 {"config/errorcode", "config/config_chatfilter", "config/config_usernamefilter"});
  for (const std::string& module : modules)
    EXPECT_TRUE(HoldsOnlyTexts(ModuleRegistry::Load(module))) << module;
}

TEST_F(DataFilesTest, SheetsHaveTheirColumns) {
  // An empty sheet name means that the module itself is the sheet.
  const struct {
    std::string module, sheet, columns;
  } sheets[] = {
      {"config_map", "", "#id name #res_id #res_x #res_y #sceneType"},
      {"config_decoration", "", "#id name"},
      {"auto_new/funopen_auto", "funopen_list",
       "name view_name #ui_type index ?tab_param #trigger_type #trigger_param ?open_day "
       "#trigger_click_level"},
      {"auto_new/helper_auto", "helper_type", "#type type_name"},
      {"auto_new/helper_auto", "helper_list", "#type title btn_name #star open_view ?fly_id"},
      {"auto_new/show_news_auto", "show_cfg", "#show_id #open_day #close_day #week_day time1 content"},
      {"auto_new/updatenotice_auto", "other", "#is_reward_item explain foreshow"},
      {"auto_new/agent_adapt_auto", "agent_adapt",
       "spid game_name spec_id spec_contect spec_contect_2 contect contect_2"},
      {"auto_new/story_auto", "story_list", "#id #trigger_type #trigger_param"},
      {"auto_new/audio_auto", "scene", "#scene_id #audio_id"},
      {"auto_new/function_guide_auto", "guide_list", "#id #trigger_type #trigger_param steps"},
      {"auto_new/monster_auto", "monster_list", "#id #type name #level #scale #resid"},
  };
  for (const auto& [module, sheet, columns] : sheets) {
    SCOPED_TRACE(module);
    const Json record = ModuleRegistry::Load("config/" + module);
    const auto rows = ReadRows(sheet.empty() ? record : record[sheet], [](const Json& row) { return row; });
    // Without this an absent or empty sheet would pass, since the loop below would have no row to
    // check.
    EXPECT_FALSE(rows.empty());
    for (const Json& row : rows) ExpectColumns(row, columns);
  }
}

// Each value of a map whose keys are decimal ids satisfies `is_cell`.
template <class IsCell>
void ExpectMapById(const Json& table, IsCell is_cell) {
  EXPECT_TRUE(table.IsObject()) << table.Dump();
  for (const auto& [key, cell] : table.Members()) {
    // Expectations rather than assertions, so one run reports each bad key and cell of the table.
    EXPECT_TRUE(ParseInteger(key).has_value()) << key;
    EXPECT_TRUE(is_cell(cell)) << key << ": " << cell.Dump();
  }
}

bool IsFlagList(const Json& list, size_t size) {
  const auto flags = ReadRows(list, [](const Json& flag) { return flag == Json(0) || flag == Json(1); });
  // ReadRows also takes objects, so the array is checked separately. The exact size matters
  // because the flags are packed into the bits of one number, where a missing flag would move
  // others.
  return list.IsArray() && flags.size() == size && std::ranges::count(flags, false) == 0;
}

bool IsAmountList(const Json& text) {
  // The pieces are views, so the text needs a variable that outlives them.
  const std::string list = text.AsString();
  const auto amounts = SplitText(list, ",");
  return text.IsString() && !amounts.empty() && std::ranges::all_of(amounts, [](std::string_view amount) {
           // An unreadable amount counts as 0 and fails: "100,200" passes, "100,x" does not.
           // Config::ChargeAmounts would silently skip the faulty entry, so only a check of the
           // raw text can show it.
           return ParseInteger(amount).value_or(0) > 0;
         });
}

TEST_F(DataFilesTest, TheConstantTablesHaveTheirShapes) {
  const Json tables = ModuleRegistry::Load("config/config_other");
  const auto is_number = [](const Json& cell) { return cell.IsNumber(); };
  const auto is_text = [](const Json& cell) { return cell.IsString(); };
  for (const char* table : {"AutoUseItem", "GetItemUseItem", "TaskFly", "NotAutoTaskFb", "TaskSort",
                            "FirstOpenEffect", "CanNotSelect", "NotPingbiGuild"}) {
    SCOPED_TRACE(table);
    ExpectMapById(tables[table], is_number);
  }
  ExpectMapById(tables["AutoUseItemCommon"], is_text);
  ExpectMapById(tables["TaskTips"], is_text);
  ExpectMapById(tables["AutoFlyTask"], [](const Json& cell) { return cell.IsBool(); });
  EXPECT_TRUE(IsAmountList(tables["CommonCharge"]));
  EXPECT_TRUE(IsAmountList(tables["ExamineCharge"]));

  const Json setting = tables["Setting"];
  EXPECT_TRUE(IsFlagList(setting["CheckBoxValue"], 25));
  EXPECT_TRUE(IsFlagList(setting["DefineSkillUserState"], 32));
  ExpectColumns(setting, "#PickUpEqLvIndex");
  for (const char* pair : {"Sound", "RecoveryHp1", "RecoveryHp2", "RecoveryHp3"}) {
    // Each of these settings is a pair of numbers.
    EXPECT_EQ(ReadNumbers(setting[pair]).size(), 2U) << pair;
  }
  EXPECT_EQ(setting["HpItem"].Size(), 3U);
  for (const Json& line : setting["HpItem"].Items()) {
    // A recovery line without items would otherwise pass, as the next loop would do nothing.
    EXPECT_FALSE(ReadRows(line, [](const Json& row) { return row; }).empty());
    for (const Json& row : line.Items()) ExpectColumns(row, "#id name #cdTime");
  }
  for (const Json& row : setting["EquipLvList"].Items()) ExpectColumns(row, "#id name");
  // The index counts from one, so a list exactly as long as the index is enough: index 4 needs
  // four entries.
  EXPECT_GE(setting["EquipLvList"].Size(), static_cast<size_t>(setting["PickUpEqLvIndex"].AsInt()));

  const Json server = ModuleRegistry::Load("config/server/config/GlobalConfig");
  ExpectColumns(server, "#TombstoneMonsterID #MapTransmiShoesLv");
  for (const char* list : {"MapTransmiShoesTaskId", "UseCloseBagItemId"}) {
    // An empty list passes here; only a value of another type or an id that is not a number fails.
    EXPECT_TRUE(server[list].IsArray() &&
                std::ranges::all_of(server[list].Items(), [](const Json& id) { return id.IsNumber(); }))
        << list;
  }
}

TEST_F(DataFilesTest, ScenesAgreeWithTheListAndWithEachOther) {
  const auto modules = ModulesIn("config/scenes/");
  // The counts catch a listed scene that has no file. A file that is not listed shows below, where
  // the manager returns null for it.
  EXPECT_EQ(modules.size(), ModuleRegistry::Load("config/config_map").Size());
  for (const std::string& module : modules) {
    SCOPED_TRACE(module);
    const Json record = ModuleRegistry::Load(module);
    ExpectColumns(record, "#id name #width #height");
    const auto scene = manager_.GetSceneConfig(record["id"].AsInt());
    ASSERT_NE(scene, nullptr);
    // The map pictures come in tiles of 512 x 512; three maps end in part of a tile.
    if (scene->id != 105 && scene->id != 145 && scene->id != 171) {
      EXPECT_EQ(std::pair(scene->width % 512, scene->height % 512), std::pair(0, 0));
    }
    // The doors block repeats the scene's id and states its own number of doors, and both copies
    // have to agree with the rest of the record.
    EXPECT_EQ(record["doors"]["scene_id"], record["id"]);
    EXPECT_EQ(record["doors"]["door_count"], Json(scene->doors.door_list.size()));

    for (const SceneNpc& npc : scene->npcs) EXPECT_TRUE(IsInside(*scene, npc.x, npc.y)) << npc.name;
    for (const SceneDoor& door : scene->doors.door_list) {
      // A door without a target is looked up as scene 0, so it meets the next check instead of
      // being skipped.
      const auto target = manager_.GetSceneConfig(door.to_scene_id.value_or(0));
      ASSERT_NE(target, nullptr);
      // The door carries its own copy of the target's name, which must change whenever that scene
      // is renamed.
      EXPECT_EQ(door.to_scene_name, target->name);
      // A door has two ends in two scenes: x and y lie in this one, to_x and to_y in the target.
      EXPECT_TRUE(IsInside(*scene, door.x, door.y) && IsInside(*target, door.to_x, door.to_y)) << target->id;
    }
  }
}

// The calendar's join button of a "moveto" activity takes the player to an NPC of a scene: one that scene
// places, and the one the activity's text names after "活动NPC：".
TEST_F(DataFilesTest, EveryCalendarJoinThatLeadsToAnNpcLeadsToTheNpcItsTextNames) {
  // The mark ends with the brace that closes a markup tag, so the name begins right behind it.
  constexpr std::string_view MOVE_TO = "moveto,", NPC_MARK = "活动NPC：}";
  // Counts the activities that were really checked. If the column or the prefix changed, the loop
  // would skip each row and the test would pass without the count at the end.
  int roads = 0;
  for (const auto& [id, row] : manager_.GetServerConfig("activity/StdActivityCfg").Members()) {
    const std::string delivery = row["Delivery"].AsString();
    if (!delivery.starts_with(MOVE_TO)) continue;
    SCOPED_TRACE(fmt::format("activity {}: {}", id, delivery));
    ++roads;
    // Going through a string_view keeps the pieces pointing into `delivery`; substr on the string
    // itself would make a temporary and leave them dangling. "moveto,12,3" gives "12" for the NPC
    // and "3" for the scene.
    const std::vector<std::string_view> numbers = SplitText(std::string_view(delivery).substr(MOVE_TO.size()), ",");
    ASSERT_EQ(numbers.size(), 2U);
    // std::stoi throws on text that does not begin with a number, which fails the test.
    const int npc_id = std::stoi(std::string(numbers[0]));
    const auto scene = manager_.GetSceneConfig(std::stoi(std::string(numbers[1])));
    ASSERT_NE(scene, nullptr);
    const auto npc = std::ranges::find(scene->npcs, npc_id, &SceneNpc::npc_id);
    ASSERT_TRUE(npc != scene->npcs.end()) << "the scene places no such NPC";
    const std::string rule = row["ruleDesc"].AsString();
    const size_t name_at = rule.find(NPC_MARK);
    ASSERT_NE(name_at, std::string::npos);
    const size_t from = name_at + NPC_MARK.size();
    // The name runs to the next opening brace: "活动NPC：}铁匠{" gives "铁匠". If no brace follows, find
    // returns npos and the rest of the text is taken.
    EXPECT_EQ(rule.substr(from, rule.find('{', from) - from), npc->name);
  }
  EXPECT_EQ(roads, 5);
}

// The item tips show both texts; the word for "empty" is for ids that the game never gives.
TEST_F(DataFilesTest, EveryItemThatTheBundledServerGivesHasADescriptionAndAnObtainWay) {
  const auto world = ReadFile(files_.getPackageRoot() + "src/testserver/fixtures/world.json");
  ASSERT_TRUE(world);
  // Text that does not parse becomes a null value without items, which the next assertion reports.
  const Json items = Json::Parse(*world).value_or(Json())["items"];
  ASSERT_GT(items.Size(), 0u);
  const Json descriptions = ModuleRegistry::Load("config/language/itemdesc");
  for (const Json& item : items.Items()) {
    const int id = item["item_id"].AsInt();
    SCOPED_TRACE(item["name"].AsString());
    // Looks into the table itself, since the reader answers with a text either way. The next check
    // also catches an entry that is present but holds the word for "empty".
    EXPECT_TRUE(descriptions.Has(std::to_string(id))) << id;
    EXPECT_NE(ItemDesc(id), "空！") << id;
    EXPECT_TRUE(ItemGetWay(id).starts_with("[获得途径]  ")) << id;
  }
}

TEST_F(DataFilesTest, EverySceneHasAMapOfItsSizeWhoseDoorsNpcsAndBossesCanBeReached) {
  PathFinder finder;
  for (const std::string& module : ModulesIn("config/scenes/")) {
    SCOPED_TRACE(module);
    const auto scene = manager_.GetSceneConfig(ModuleRegistry::Load(module)["id"].AsInt());
    ASSERT_NE(scene, nullptr);
    const std::optional<MapFile> map = ReadMapFile(fmt::format("config/map/{}.xml", scene->id));
    ASSERT_TRUE(map);
    // Rounds up, so part of a tile counts as a whole one: a width of 100 with tiles of 30 would
    // give (100 + 29) / 30 = 4. This agrees with IsInside, which accepts a place in such a tile.
    EXPECT_EQ(map->logic_width, (scene->width + Config::SCENE_TILE_WIDTH - 1) / Config::SCENE_TILE_WIDTH);
    EXPECT_EQ(map->logic_height, (scene->height + Config::SCENE_TILE_HEIGHT - 1) / Config::SCENE_TILE_HEIGHT);
    EXPECT_EQ(std::pair(map->pixel_width, map->pixel_height), std::pair(scene->width, scene->height));

    // Gathers the places a player has to reach, in tiles: NPCs, doors and labelled bosses.
    std::vector<TilePoint> places;
    for (const SceneNpc& npc : scene->npcs) places.push_back({npc.x, npc.y});
    for (const SceneDoor& door : scene->doors.door_list) places.push_back({door.x, door.y});
    for (const MapBossLabel& boss : MapData::GetMapBossList(scene->id)) places.push_back({boss.x, boss.y});
    // The finder is shared by all scenes, so it needs the new map before the searches below.
    finder.SetMap(map->logic_width, map->logic_height, map->zones);
    // Starts at 1 because the first place is where each search begins. Paths from one place to the
    // others show that they are connected without trying each pair. A scene with fewer than two
    // places checks nothing here.
    for (size_t i = 1; i < places.size(); ++i) {
      EXPECT_FALSE(IsBlockZone(map->ZoneAt(places[i].x, places[i].y)));
      EXPECT_FALSE(finder.Find(places[0], places[i], 0).empty()) << places[i].x << ", " << places[i].y;
    }
  }
  // Catches what the readers only log while they still return a usable result.
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

// A scene's music is a file the placeholder art makes, or its scene plays silence.
TEST_F(DataFilesTest, EverySceneMusicIsAFileOfTheArt) {
  for (const std::string& module : ModulesIn("config/scenes/")) {
    const auto scene = manager_.GetSceneConfig(ModuleRegistry::Load(module)["id"].AsInt());
    ASSERT_NE(scene, nullptr) << module;
    if (scene->music.empty()) continue;
    const std::string path = ResPath::GetAudioBgByString(scene->music);
    EXPECT_TRUE(files_.isFileExist(path)) << module << ": " << path;
  }
}

TEST_F(DataFilesTest, EveryMapLabelNamesABossInAScene) {
  const Json table = ModuleRegistry::Load("config/config_maplabels");
  // An empty table would skip the loop and pass.
  EXPECT_FALSE(table.Items().empty());
  for (const Json& entry : table.Items()) {
    const auto scene = manager_.GetSceneConfig(entry["sceneId"].AsInt());
    ASSERT_NE(scene, nullptr) << entry.Dump();
    for (const Json& label : entry["labels"].Items())
      ExpectColumns(label, "name #size color filterColor #BossId #x #y");
    // Reads the same labels again through the game's own reader, which shows the name and the
    // place that the map will use, not only the raw columns.
    for (const MapBossLabel& boss : MapData::GetMapBossList(scene->id)) {
      EXPECT_FALSE(boss.name.empty()) << boss.BossId;
      EXPECT_TRUE(IsInside(*scene, boss.x, boss.y)) << boss.BossId;
    }
  }
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

// Compares chosen fields with known scenes. A field that the reader failed to copy would keep its
// default, so set values are checked beside unset ones: autoFight is false in scene 1 and true in
// scene 145.
TEST_F(DataFilesTest, ASceneRecordCarriesWhatItsFileSays) {
  const auto village = manager_.GetSceneConfig(1);
  EXPECT_EQ(village->npcs.at(1).name, "铁匠");
  EXPECT_EQ(std::pair(village->npcs.at(1).x, village->npcs.at(1).y), std::pair(30, 149));
  EXPECT_EQ(village->music, "");
  EXPECT_FALSE(village->autoFight);
  EXPECT_EQ(manager_.GetSceneConfig(2)->music, "1001.mp3");
  EXPECT_TRUE(manager_.GetSceneConfig(145)->autoFight);
  EXPECT_TRUE(manager_.GetSceneConfig(5)->doors.door_list.at(2).isHide);
}

}  // namespace
}  // namespace ostrel
