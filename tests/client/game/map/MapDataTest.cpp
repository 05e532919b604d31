/*
 * Checks the map data against the packaged configuration and against records that a test writes
 * over it: the door search between scenes, the lists of doors and NPCs, the boss labels and the
 * values of a scene's map file. The fixture owns one MapData and the folder for changed files, and
 * a test writes its data before it asks, because a map file's values stay as first read. Most
 * tests also look at the log, since faulty data gives an empty or absent result and the reason
 * stands only there. The last two tests do without the fixture, one of them because the fixture
 * already holds a MapData.
 */
#include "client/game/map/MapData.h"

#include "client/config/ConfigManager.h"
#include "native/UtilEx.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

class MapDataTest : public test::DataFixture {
 protected:
  // The scenes that a walker passes through, asking for the door again in every scene it reaches.
  std::vector<int> Walk(int from, int to) {
    std::vector<int> scenes;
    // The limit of 20 scenes ends a walk whose doors lead in a circle. A start equal to the target
    // and a start without a way both give an empty list.
    for (int scene = from; scene != to && scenes.size() < 20;) {
      const std::optional<SceneDoor> door = map_data_.GetDoorCfg(scene, to);
      if (!door) break;
      scene = door->to_scene_id.value();
      scenes.push_back(scene);
    }
    return scenes;
  }

  // Takes effect only for a scene whose map values have not been asked for yet.
  void WriteMapFile(int scene_id, std::string_view text) {
    updates_.Write(fmt::format("data/config/map/{}.xml", scene_id), text);
  }

  // Reads from the folder that WriteMapFile writes to; declared before the map data, so it exists
  // first and is destroyed last.
  UtilEx utils_{updates_.path()};
  MapData map_data_;
};

TEST_F(MapDataTest, TheDoorSearchFollowsTheDoorsOrderSceneBySceneOnTheWay) {
  const struct {
    int from, to;
    std::vector<int> scenes;
    const char* why;
  } cases[] = {
      {2, 125, {4, 5, 125}, "the last door is hidden"},
      {15, 7, {14, 13, 3, 2, 7}, "the first route found, not the shorter one through 128"},
      {128, 3, {2, 3}, "a direct door before any detour"},
      {1, 5, {2, 4, 5}, "from the village"},
      {162, 2, {}, "its only door leads to itself"},
      {103, 2, {}, "no doors"},
      {2, 103, {}, "no door leads there"},
  };
  // The whole list is compared, so a walk that reaches the target by another route fails too. From
  // 2 to 125 the search is asked at 2, 4 and 5, and each answer must agree with the one before it.
  for (const auto& c : cases) EXPECT_EQ(Walk(c.from, c.to), c.scenes) << c.why;
  // A target that cannot be reached is an ordinary result and logs nothing.
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

TEST_F(MapDataTest, TheDoorFoundIsTheRowOfTheScenesRecord) {
  const std::optional<SceneDoor> door = map_data_.GetDoorCfg(5, 125);
  ASSERT_TRUE(door);
  // The door is hidden and is found all the same: hiding concerns drawing, not the search.
  EXPECT_EQ(std::tuple(door->x, door->y, door->isHide), std::tuple(25, 71, true));
  EXPECT_EQ(door->to_scene_name, manager_.GetSceneConfig(125)->name);
}

TEST_F(MapDataTest, TheSameSceneHasNoDoorAndReadsNoRecord) {
  // Scene 999999 has no record, so the clean log below shows that equal scenes are answered before
  // a record is looked up.
  EXPECT_FALSE(map_data_.GetDoorCfg(999999, 999999));
  EXPECT_FALSE(map_data_.GetDoorCfg(2, 2));
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

// Builds a scene record as JSON text. Each pair is the target first and then x, so 21 and 1 become
// a row with x 1, y 1 and to_scene_id 21. An empty list gives a scene with an empty door_list, not
// one without doors.
std::string DoorSet(int scene_id, std::initializer_list<std::pair<int, int>> doors) {
  std::string rows;
  for (const auto& [to_scene_id, x] : doors) {
    // The separator is written before every row but the first, as JSON allows no comma at the end.
    // Doubled braces stand for single ones in a format string.
    rows +=
        fmt::format(R"({}{{"x": {}, "y": 1, "to_scene_id": {}}})", rows.empty() ? "" : ", ", x, to_scene_id);
  }
  return fmt::format(R"({{"id": {0}, "doors": {{"scene_id": {0}, "door_list": [{1}]}}}})", scene_id, rows);
}

TEST_F(MapDataTest, DirectDoorsComeFirstAndEverySceneIsSearchedOnce) {
  constexpr int T = 15;
  // Each case gives three scenes of the scene list other doors: A = a, B = a + 1, C = a + 2.
  const struct {
    // The cases use separate scene numbers, so records written for one case never serve another.
    int a;
    std::initializer_list<std::pair<int, int>> doors_a, doors_b, doors_c;  // Target and x of each door.
    // Within a case each door has its own x, so this number alone tells which door was taken. No
    // door uses 0.
    int x;  // Of the door of A that is chosen; 0 for none.
    const char* why;
  } cases[] = {
      {20, {{21, 1}, {T, 2}}, {{T, 3}}, {}, 2, "A's door to T before B's"},
      {30, {{31, 1}, {32, 2}}, {{30, 3}}, {{T, 4}}, 2, "B leads back to A"},
      {100, {{T, 1}, {T, 2}}, {}, {}, 1, "the first of two doors to T"},
      {110, {{111, 1}, {112, 2}}, {{112, 3}}, {{T, 4}}, 1, "a detour in door order"},
      {120, {{121, 1}}, {{122, 3}, {120, 4}}, {{121, 5}}, 0, "a loop without T"},
  };
  for (const auto& c : cases) {
    WriteModule(fmt::format("config/scenes/scene_{}", c.a), DoorSet(c.a, c.doors_a));
    WriteModule(fmt::format("config/scenes/scene_{}", c.a + 1), DoorSet(c.a + 1, c.doors_b));
    WriteModule(fmt::format("config/scenes/scene_{}", c.a + 2), DoorSet(c.a + 2, c.doors_c));
    // With 110, the first door goes to 111, from there to 112 and then to 15, so x is 1, although
    // the second door reaches 112 sooner. With 30, the first door leads only to 31 and back to 30,
    // which is already searched, so the second door with x 2 is the answer.
    const std::optional<SceneDoor> door = map_data_.GetDoorCfg(c.a, T);
    EXPECT_EQ(door ? door->x : 0, c.x) << c.why;
  }
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

// The scene searched is the one marked, whatever scene its door set names: else a door set naming another
// scene, with a door back to its own, would be searched without end.
TEST_F(MapDataTest, ADoorSetNamingAnotherSceneIsSearchedOnce) {
  WriteModule("config/scenes/scene_20",
              R"({"id": 20, "doors": {"scene_id": 99, "door_list": [{"x": 1, "to_scene_id": 20}]}})");
  EXPECT_FALSE(map_data_.GetDoorCfg(20, 15));
}

TEST_F(MapDataTest, FaultyDoorsAbandonTheSearchWithAnError) {
  // The door to 99, a scene without a record, comes first. The fault ends the whole search instead
  // of skipping that row, so the good door to 2 is not tried.
  WriteModule("config/scenes/scene_6", DoorSet(6, {{99, 1}, {2, 2}}));
  EXPECT_FALSE(map_data_.GetDoorCfg(6, 125));  // 2 leads there.
  EXPECT_TRUE(log_.Contains("not config scene_id =99"));

  // The first row has no target, which is a fault of its own kind, and again the row after it is
  // not reached.
  WriteModule("config/scenes/scene_9",
              R"({"id": 9, "doors": {"door_list": [{"x": 1}, {"to_scene_id": 10}]}})");
  EXPECT_FALSE(map_data_.GetDoorCfg(9, 125));
  // The message ends with the number of the scene whose row is faulty, with no space before it.
  EXPECT_TRUE(log_.Contains("breadth_first_search the to_scene_id is null9"));
}

TEST_F(MapDataTest, KeepsTheDoorsOfTheScenesEntered) {
  EXPECT_THAT(map_data_.GetDoorList(2), testing::IsEmpty());
  // Nothing is known of a scene's doors until they are added, even though its record exists.
  map_data_.AddDoorInfo(2, manager_.GetSceneConfig(2)->doors);
  map_data_.AddDoorInfo(4, manager_.GetSceneConfig(4)->doors);
  EXPECT_EQ(map_data_.GetDoorList(2).size(), 4U);
  EXPECT_EQ(map_data_.GetDoorList(2).at(1).to_scene_id, 4);

  // The doors are kept under the number given, not under the scene they belong to. Adding for the
  // same number replaces the list: 4 rows become 1, not 5, and scene 4 keeps its own.
  map_data_.AddDoorInfo(2, manager_.GetSceneConfig(15)->doors);  // Over the first.
  EXPECT_EQ(map_data_.GetDoorList(2).size(), 1U);
  EXPECT_EQ(map_data_.GetDoorList(4).size(), 2U);

  // Setting replaces the lists of all scenes at once, so scene 2 is empty afterwards.
  map_data_.SetDoorInfo({{5, manager_.GetSceneConfig(5)->doors}});
  EXPECT_THAT(map_data_.GetDoorList(2), testing::IsEmpty());
  EXPECT_EQ(map_data_.GetDoorList(5).size(), 3U);
}

TEST_F(MapDataTest, TheNpcsOfASceneAreThoseOfItsRecord) {
  // The server's list is stored apart and must not change what GetNpcList answers, which is
  // checked by both the count and a name.
  map_data_.SetNpcList(1, {{.npc_id = 7, .name = "server", .x = 1, .y = 1}});
  const std::vector<SceneNpc> npcs = map_data_.GetNpcList(1);
  ASSERT_EQ(npcs.size(), manager_.GetSceneConfig(1)->npcs.size());
  EXPECT_EQ(npcs.at(1).name, "铁匠");
  EXPECT_EQ(map_data_.GetServerNpcLists().at(1).at(0).name, "server");

  EXPECT_THAT(map_data_.GetNpcList(999999), testing::IsEmpty());
  EXPECT_TRUE(log_.Contains("[MapData] no scene config for its npcs, scene_id:\t999999"));
}

TEST_F(MapDataTest, TheBossLabelsOfTheFirstScenes) {
  const struct {
    int scene_id;
    std::vector<std::tuple<int, int, int>> bosses;  // Id and tile.
  } cases[] = {
      {6, {{75, 14, 36}}},
      {9, {{76, 20, 23}}},
      {12, {{77, 23, 30}}},
      {15, {{78, 20, 29}}},
      {18, {{79, 11, 14}}},
      {21, {{80, 24, 25}}},
      {24, {{81, 20, 33}}},
      {25, {{85, 29, 38}, {384, 15, 36}}},
      {26, {{86, 27, 69}, {385, 47, 32}}},
      {27, {{82, 21, 77}, {386, 41, 72}}},
      {1, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::tuple<int, int, int>> bosses;
    // The order of the labels is compared as well, since the tuples are collected as they come.
    for (const MapBossLabel& label : MapData::GetMapBossList(c.scene_id)) {
      bosses.emplace_back(label.BossId, label.x, label.y);
      EXPECT_THAT(label.name, testing::HasSubstr("(LV.")) << label.BossId;
    }
    EXPECT_EQ(bosses, c.bosses) << c.scene_id;
  }
  EXPECT_EQ(MapData::GetMapBossList(6).at(0).name, "矿洞尸王(LV.40)");
  EXPECT_EQ(MapData::GetMapBossPos(26, 385), std::pair(47, 32));
  // The pair of -1 means no such label in this scene: boss 75 has a label, but in scene 6.
  EXPECT_EQ(MapData::GetMapBossPos(26, 75), std::pair(-1, -1));
  EXPECT_EQ(MapData::GetMapBossPos(1, 75), std::pair(-1, -1));
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

TEST_F(MapDataTest, TheFirstRowOfASceneWinsAndFaultyLabelsAreSkipped) {
  // In scene 6 the second label lacks x and is dropped, which leaves two, both for boss 75. Its
  // position is that of the earlier one, (1, 2). The second row for scene 6 is ignored entirely,
  // so boss 77 is unknown.
  WriteModule("config/config_maplabels", R"([
    {"sceneId": 6, "labels": [{"name": "a00101", "BossId": 75, "x": 1, "y": 2},
                              {"name": "a00102", "BossId": 76, "y": 2},
                              {"name": "a00102", "BossId": 75, "x": 3, "y": 4}]},
    {"sceneId": 6, "labels": [{"name": "a00103", "BossId": 77, "x": 5, "y": 6}]},
    {"sceneId": 9}])");
  EXPECT_EQ(MapData::GetMapBossList(6).size(), 2U);
  EXPECT_TRUE(log_.Contains("[MapData] map label without a boss or a tile, scene_id:\t6"));
  EXPECT_EQ(MapData::GetMapBossPos(6, 75), std::pair(1, 2));
  EXPECT_EQ(MapData::GetMapBossPos(6, 77), std::pair(-1, -1));
  EXPECT_THAT(MapData::GetMapBossList(9), testing::IsEmpty());

  // The list above has already been read, so the module is removed before its new text is written.
  ModuleRegistry::Remove("config/config_maplabels");
  WriteModule("config/config_maplabels", R"({"sceneId": 6})");
  EXPECT_THAT(MapData::GetMapBossList(6), testing::IsEmpty());
  EXPECT_TRUE(log_.Contains("[MapData] the map labels are not a list"));
}

TEST_F(MapDataTest, TheMapValuesComeFromTheMapFileAndStayForTheRun) {
  const MapXmlConfig& city = map_data_.GetMapXmlConfig(2);
  EXPECT_EQ(std::pair(city.id, city.res_id), std::pair(2, 2));
  // A zero written in the file is a present value and differs from an absent one.
  EXPECT_EQ(std::pair(city.res_x, city.res_y), std::pair(std::optional(0.0), std::optional(0.0)));
  EXPECT_EQ(std::pair(city.pixel_width, city.pixel_height),
            std::pair(std::optional(10240.0), std::optional(7168.0)));
  EXPECT_EQ(std::pair(city.logic_width, city.logic_height),
            std::pair(std::optional(160.0), std::optional(224.0)));

  // Written after the first request, so the width stays 160.
  WriteMapFile(2, "<map><logic_width>1</logic_width></map>");
  EXPECT_EQ(map_data_.GetMapXmlConfig(2).logic_width, 160);
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

TEST_F(MapDataTest, AMissingOrFaultyValueIsAbsent) {
  // The file's res_id of 9 is not used. Blanks around a number are accepted, the first of two
  // equal tags counts, and an opening tag with an attribute is not recognised.
  WriteMapFile(4, R"(<map><res_id>9</res_id><res_x> 12 </res_x><res_y>north</res_y>
      <logic_width>30</logic_width><logic_width>40</logic_width><pixel_width k="1">99</pixel_width></map>)");
  const MapXmlConfig& mine = map_data_.GetMapXmlConfig(4);
  EXPECT_EQ(mine.res_id, 4);
  EXPECT_EQ(mine.res_x, 12);
  EXPECT_EQ(mine.res_y, std::nullopt);
  EXPECT_TRUE(log_.Contains("[MapData] map value is not a number, scene_id:\t4\tres_y\tnorth"));
  EXPECT_EQ(mine.logic_width, 30);
  EXPECT_EQ(mine.logic_height, std::nullopt);
  EXPECT_EQ(mine.pixel_width, std::nullopt);

  const MapXmlConfig& none = map_data_.GetMapXmlConfig(999999);
  EXPECT_EQ(none.id, 999999);
  EXPECT_EQ(none.logic_width, std::nullopt);
  EXPECT_TRUE(log_.Contains("[MapData] no map definition file\tdata/config/map/999999.xml"));
  // A missing file is remembered like a found one: the file written now changes nothing.
  WriteMapFile(999999, "<logic_width>5</logic_width>");
  EXPECT_EQ(map_data_.GetMapXmlConfig(999999).logic_width, std::nullopt);
}

// The search is plain text matching, from the first opening tag to the first closing tag after it,
// which is why a tag nested in itself leaves an opening tag in the value. Absent, unclosed and
// empty tags all give an empty text, and blanks are kept for the caller to deal with.
TEST(MapDataXmlTest, TheTextOfTheFirstPairOfTags) {
  const struct {
    const char* xml;
    const char* value;
  } cases[] = {
      {"<a>1</a><a>2</a>", "1"},
      {"<ab>1</ab><a>2</a>", "2"},
      {"<a><a>1</a></a>", "<a>1"},
      {"<a k=\"1\">3</a>", ""},
      {"<a>open", ""},
      {"</a><a>", ""},
      {"<a></a>", ""},
      {"<a> 7 </a>", " 7 "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MapData::GetXmlValue(c.xml, "a"), c.value) << c.xml;
}

TEST(MapDataSingletonTest, ASecondMapDataLeavesTheFirst) {
  test::LogCapture log;
  MapData first;
  {
    // The second object is destroyed at the end of the block, and its destructor must not clear
    // the instance that belongs to the first.
    MapData second;
    EXPECT_EQ(MapData::Instance, &first);
    EXPECT_TRUE(log.Contains("[MapData] attempt to create singleton twice!"));
  }
  EXPECT_EQ(MapData::Instance, &first);
}

}  // namespace
}  // namespace ostrel
