/*
 * Opens the map window on scenes sent by a fake game server and checks what it shows and sends:
 * the picture's scale, the markers with their names, the walk orders that taps give and the quick
 * teleports. Two tests at the start need no window; they check the conversion between tiles and
 * map points and the countdown of a boss. The others share a fixture that supplies the pictures,
 * enters the village and announces the main role, after which a test changes the scene if it needs
 * to, opens the map and lets time run until the timed refresh has come. Walks and boss records go
 * through ports, which a test binds to its own recorder.
 */
#include "client/game/map/MapView.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/GameMapHelper.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/game/map/MapCtrl.h"
#include "client/game/map/MapData.h"
#include "client/game/scene/FakeDownloads.h"
#include "client/game/scene/Scene.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/BossPort.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/PackagedFile.h"
#include "support/Stage.h"
#include "support/TempDir.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int VILLAGE = 1;
constexpr int CITY = 2;            // 24 NPCs in a ring; 副本使者 (25) at (57, 103).
constexpr int MINE_2 = 5;          // Its third door, to the bone king's hall, is hidden.
constexpr int MINE_3 = 6;          // Its map shows boss 75.
constexpr int RANDOM_STONE = 990;  // The item of the map's third quick teleport.

// Receives the walk orders for as long as the object lives and keeps each as one line, such as "2
// 57,103 1" for scene 2, tile (57, 103) and range 1. The last argument is left out, so tests make
// no statement on it.
class WalkOrders : public CombatPort {
 public:
  void MoveToPos(int scene_id, int x, int y, int range, int) override {
    orders.push_back(fmt::format("{} {},{} {}", scene_id, x, y, range));
  }
  std::vector<std::string> orders;

 private:
  Binding binding_{*this};
};

// Answers with whatever the test puts in the list, which may be filled before or after the map
// opens.
class FakeBosses : public BossPort {
 public:
  std::vector<BossRefresh> GetSceneBossList() const override { return bosses; }
  std::vector<BossRefresh> bosses;

 private:
  Binding binding_{*this};
};

// A tile becomes a share of the scene's size, then of the scaled picture: tile 40 of 80 is half of
// 1024 × 0.578125 = 592, so x is 296. The partial scene's factor of 0.5 halves that again for its
// outermost tile, 60 of 60, which also lands at 296.
TEST(MapGeometryTest, TilesAndMapPointsFollowThePicturesScale) {
  // A 1024 × 768 picture of an 80 × 192 scene fits the 592 × 492 box at 0.578125.
  const MapGeometry own{.picture_w = 1024,
                        .picture_h = 768,
                        .logic_w = 80,
                        .logic_h = 192,
                        .map_scale = 0.578125,
                        .scale_x = 1,
                        .scale_y = 1};
  // A 60 × 40 scene drawn on the picture of a 120 × 80 resource map covers half of it each way.
  const MapGeometry part{.picture_w = 1024,
                         .picture_h = 768,
                         .logic_w = 60,
                         .logic_h = 40,
                         .map_scale = 0.578125,
                         .scale_x = 0.5,
                         .scale_y = 0.5};
  // The picture's size is left unset, as before it has loaded. Both directions must then answer -1
  // for each coordinate.
  const MapGeometry unloaded{.logic_w = 80, .logic_h = 192};
  const struct {
    // Only a reference, so the three geometries have to outlive the table.
    const MapGeometry& geometry;
    Vec2 tile;
    Vec2 point;
  } cases[] = {
      {own, {80, 192}, {592, 444}},
      {own, {0, 0}, {0, 0}},
      {own, {40, 96}, {296, 222}},
      {part, {60, 40}, {296, 222}},
      {part, {30, 20}, {148, 111}},  // Where a scene starting at resource
                                     // tile (30, 20) is shifted by.
      {unloaded, {10, 10}, {-1, -1}},
  };
  for (const auto& c : cases) {
    const Vec2 point = c.geometry.ToLittle(c.tile.x, c.tile.y);
    EXPECT_DOUBLE_EQ(point.x, c.point.x) << c.tile.x;
    EXPECT_DOUBLE_EQ(point.y, c.point.y) << c.tile.y;
    // The answer for an unloaded picture is no point on the map, so there is nothing to convert
    // back.
    if (c.point.x < 0) continue;
    EXPECT_EQ(c.geometry.ToScene(point.x, point.y),
              (TilePoint{static_cast<int>(c.tile.x), static_cast<int>(c.tile.y)}));
  }
  EXPECT_EQ(unloaded.ToScene(100, 100), (TilePoint{-1, -1}));  // A tap before the picture has loaded.
}

TEST(BossRefreshTimeTest, TheRecordOfTheLabelsBossInItsSceneCountsDown) {
  FakeBosses port;
  // The first two records match the label of scene 6 and boss 75 in one number only, and they come
  // first, so a search by scene alone or by boss alone would return 500.
  port.bosses = {{.scene_id = 6, .boss_id = 76, .refresh_time = 500, .now_time = 10},
                 {.scene_id = 9, .boss_id = 75, .refresh_time = 500, .now_time = 10},
                 {.scene_id = 6, .boss_id = 75, .refresh_time = 30, .now_time = 10}};
  const struct {
    int scene_id, boss_id;
    double now, expected;
  } cases[] = {
      {6, 75, 10, 30},  {6, 75, 25, 15}, {6, 75, 60, 0},  {6, 76, 10, 500},
      {9, 75, 10, 500}, {6, 77, 10, 0},  {12, 75, 10, 0},
  };
  for (const auto& c : cases) {
    // The rest is refresh_time less the time passed since now_time, never below zero: at 25 it is
    // 30 - (25 - 10) = 15, and at 60 the result of -20 becomes 0. A boss without a record gives 0
    // too, the same as one that is back.
    EXPECT_DOUBLE_EQ(BossRefreshTime(c.scene_id, c.boss_id, c.now), c.expected)
        << c.scene_id << " " << c.boss_id;
  }
}

class MapViewTest : public testing::Test {
 protected:
  // Runs after all members are built, so the controller and the scene are there when the first
  // scene change arrives.
  MapViewTest() {
    // The scenes' small pictures, as the loading screen fetches them from the content network.
    for (const int scene_id : {VILLAGE, MINE_2, MINE_3}) {
      // The header supplies the width and height, which are what the map's scale is worked out
      // from.
      pictures.Write(fmt::format("res/scene/{}/small.jpg", scene_id), test::PngHeader(1024, 768));
    }
    // The square ground the bundled content network paints.
    pictures.Write(fmt::format("res/scene/{}/small.jpg", CITY), test::PngHeader(512, 512));
    // The temporary folder comes before the package, so these pictures are found first and all
    // other files still come from the package.
    FileUtils::Instance->setSearchPaths(test::InFrontOfPackage(pictures.path(), *FileUtils::Instance));
    records.GetMainRoleVo().obj_id = 9001;
    EnterScene(VILLAGE);
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  }
  // Makes every test of this fixture fail on a logged error, whatever else it checks.
  ~MapViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  void EnterScene(int scene_id) {
    server.Push(SCChangeScene{.scene_id = static_cast<uint16_t>(scene_id), .pos_x = 20, .pos_y = 20});
  }
  MapView& View() { return map.View(); }
  // Opens the window by its name, as a button in the game would, and lets a short time pass after
  // loading so that the markers are laid out.
  void OpenMap() {
    ViewManager::Instance->Open(ViewName::Map);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  // Answers the teleport dialog. A failed ASSERT leaves only this function, not the test that
  // called it. The box has to be ticked before OK, since OK closes the question.
  void Confirm(bool tick = false) {
    Alert& alert = View().TransmitAlert();
    ASSERT_TRUE(alert.IsOpen());
    if (tick) test::Tap(alert.ui.Get("btn_nohint_checkbox"));
    test::Tap(alert.ui.Get("btn_OK"));
  }

  test::TestUi ui;
  test::TempDir pictures;
  test::ConnectedGameServer server;
  test::FakeRole role;
  test::FakeBag bag;
  test::Notices notices;
  AudioManager audio;
  GameVoManager records;
  GameMapHelper maps{*HandleRenderUnit};
  MapCtrl map;
  // The scene is built from this object's resources, so it must be declared before it.
  test::FakeDownloads downloads;
  Scene scene{downloads.Resources()};
};

TEST_F(MapViewTest, TheVillagesPictureFitsTheBoxAndCarriesItsNpcsAndDoors) {
  OpenMap();
  const MapGeometry& geometry = View().Geometry();
  // The width decides: 592 / 1024 = 0.578125, and 768 × 0.578125 = 444 stays within the height of
  // 492.
  EXPECT_DOUBLE_EQ(geometry.map_scale, 0.578125);
  EXPECT_DOUBLE_EQ(View().MapArea()->getContentSize().width, 592);
  EXPECT_DOUBLE_EQ(View().MapArea()->getContentSize().height, 444);
  EXPECT_EQ(View().VisibleMarkers("npc"), MapData::Instance->GetNpcList(VILLAGE).size());
  EXPECT_EQ(View().VisibleMarkers("door"), MapData::Instance->GetDoorList(VILLAGE).size());
}

// The name's box in the map area, and how far it stands from its marker's picture.
Rect NameBox(const Node& marker, const XText& name) {
  const Size lines = name.getTextSize();
  // The name's position is counted from the corner of its marker and is the middle of the text.
  // Adding the marker's corner gives map area coordinates, and half the size is taken off to reach
  // the box's own corner.
  const Vec2 at = marker.getBoundingBox().origin() + name.getPosition();
  return {at.x - lines.width / 2, at.y - lines.height / 2, lines.width, lines.height};
}
// Gives the larger of the gaps along the two axes, not the straight line: boxes 2 apart sideways
// and 5 apart in height are 5 apart. Touching or overlapping boxes give 0.
double Distance(const Rect& a, const Rect& b) {
  return std::max({0.0, a.x - b.maxX(), b.x - a.maxX(), a.y - b.maxY(), b.y - a.maxY()});
}
// Boxes that share only an edge do not cross, as their common part has no width or no height.
bool Crosses(const Rect& a, const Rect& b) {
  const Rect common = a.intersection(b);
  return common.width > 0 && common.height > 0;
}

// The city's 24 NPCs stand close in a ring: each name shown touches its own marker and crosses no other
// marker or name (one without room is left out, its marker kept), and keeps its place while monsters walk
// about and when the window is opened again after its layout was let go.
TEST_F(MapViewTest, NamesStandByTheirMarkersAndKeepTheirPlaces) {
  EnterScene(CITY);
  OpenMap();
  // An empty place records that the name was left out, so the comparison at the end also notices a
  // name that appears later.
  std::map<std::string, std::optional<Vec2>> places;
  std::vector<Rect> markers, names;
  for (const SceneNpc& npc : MapData::Instance->GetNpcList(CITY)) {
    const auto [marker, name] = View().FindMarker("npc", std::to_string(npc.npc_id));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(marker->isVisible());
    markers.push_back(marker->getBoundingBox());
    if (!name->isVisible()) {
      places[npc.name] = std::nullopt;
      continue;
    }
    EXPECT_LE(Distance(NameBox(*marker, *name), marker->getBoundingBox()), 3) << npc.name;
    names.push_back(NameBox(*marker, *name));
    places[npc.name] = name->getPosition();
  }
  // Without this, a map that hides every name would pass the checks on crossing.
  EXPECT_GE(names.size(), markers.size() / 2);
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = 0; j < names.size(); ++j)
      if (i != j) EXPECT_FALSE(Crosses(names[i], names[j])) << i << " " << j;
    for (const Rect& marker : markers) EXPECT_FALSE(Crosses(names[i], marker)) << i;
  }

  // Five monsters at x 57 to 61 and y 100, right beside the NPC at (57, 103), where their markers
  // would push a name away if they took part in the placing.
  for (int64_t obj_id = 601; obj_id < 606; ++obj_id) {
    SCVisibleObjEnter enter{.entity_type = EntityType::Monster, .obj_id = obj_id, .all_name = "稻草人"};
    enter.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 101);
    enter.attr.Set(OBJ_ATTR::ENTITY_X, 57 + static_cast<int>(obj_id - 601));
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, 100);
    enter.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    server.Push(enter);
  }
  ui.RunFor(0.6);
  View().Close();
  // Long enough after closing for the layout to be freed, so opening builds new markers and the
  // names have to be placed again.
  ui.RunFor(6);  // The layout is let go.
  OpenMap();
  ui.RunFor(0.6);
  for (const SceneNpc& npc : MapData::Instance->GetNpcList(CITY)) {
    const XText* name = View().FindMarker("npc", std::to_string(npc.npc_id)).second;
    ASSERT_NE(name, nullptr);
    // Compared exactly, because the placing must depend on nothing that changes between two
    // openings.
    EXPECT_EQ(name->isVisible() ? std::optional<Vec2>(name->getPosition()) : std::nullopt, places[npc.name])
        << npc.name;
  }
}

// A tap on an NPC's name or marker walks to the NPC, not to the tile that lies under the finger.
TEST_F(MapViewTest, ATapOnAnNpcsNameOrMarkerGoesToThatNpc) {
  WalkOrders combat;
  EnterScene(CITY);
  OpenMap();
  int named = 0;
  for (const SceneNpc& npc : MapData::Instance->GetNpcList(CITY)) {
    const auto [marker, name] = View().FindMarker("npc", std::to_string(npc.npc_id));
    ASSERT_NE(name, nullptr);
    const std::string order = fmt::format("2 {},{} 1", npc.x, npc.y);
    // Markers without a visible name are tapped too; leaving out the name must not make the NPC
    // unreachable.
    test::Tap(*marker);
    EXPECT_EQ(combat.orders.back(), order) << npc.name;
    if (!name->isVisible()) continue;
    ++named;
    // The name's position is in its marker's coordinates, so the marker converts it to the screen.
    // The open ground below is a point of the map area and is converted by that instead.
    test::Tap(marker->convertToWorldSpace(name->getPosition()));
    EXPECT_EQ(combat.orders.back(), order) << npc.name;
  }
  EXPECT_GT(named, 0);
  // Away from every marker and name a tap walks to the tile under the finger.
  const Vec2 open_ground = View().Geometry().ToLittle(80, 112);  // The ring's middle.
  test::Tap(View().MapArea()->convertToWorldSpace(open_ground));
  EXPECT_EQ(combat.orders.back(), "2 80,112 1");
}

TEST_F(MapViewTest, AHiddenDoorIsNotDrawnNorItsName) {
  EnterScene(MINE_2);
  OpenMap();
  EXPECT_EQ(View().VisibleMarkers("door"), 2u);
  // Door markers are found by their place in the list, counted from 1. The hidden door keeps its
  // marker, which is only not visible, so the numbers of the others do not shift.
  const auto [hidden, name] = View().FindMarker("door", "3");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->isVisible());
  const auto [shown, shown_name] = View().FindMarker("door", "2");
  ASSERT_NE(shown_name, nullptr);
  EXPECT_EQ(shown_name->getString(), "矿洞三层");
  EXPECT_EQ(shown_name->getColor(), COLOR3B::BLUE);
}

TEST_F(MapViewTest, ABossLabelIsGreyUntilItsOwnBossReturns) {
  FakeBosses bosses;
  // Boss 76 stands first in the same scene with 600 seconds left. If the label took its time from
  // that record, it would still be grey after the wait.
  bosses.bosses = {{.scene_id = MINE_3, .boss_id = 76, .refresh_time = 600, .now_time = NOW_TIME},
                   {.scene_id = MINE_3, .boss_id = 75, .refresh_time = 2, .now_time = NOW_TIME}};
  EnterScene(MINE_3);
  OpenMap();
  const auto [label, name] = View().FindMarker("boss", "75");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(label->isGrey());
  EXPECT_EQ(name->getColor(), COLOR3B::G_W);
  ui.RunFor(2.5);  // The timed refresh.
  EXPECT_FALSE(label->isGrey());
  EXPECT_EQ(name->getColor(), COLOR3B::RED);
}

TEST_F(MapViewTest, EnemyGuildPlayersAndMonstersFollowTheSceneWhileOpen) {
  // The colour's bytes are alpha, red, green and blue: 0xFFFF6400 is the (255, 100, 0) that the
  // name must show below. That colour makes role 501 an enemy marker, while white leaves 502
  // without one.
  const auto role_enter = [](int64_t obj_id, uint32_t name_color) {
    SCVisibleObjEnterRole enter{.obj_id = obj_id, .all_name = "Foe", .name_color = name_color};
    enter.attr.Set(OBJ_ATTR::ENTITY_X, 11);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, 11);
    enter.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    return enter;
  };
  const auto monster_enter = [](int64_t obj_id) {
    SCVisibleObjEnter enter{.entity_type = EntityType::Monster, .obj_id = obj_id, .all_name = "稻草人"};
    enter.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 101);
    enter.attr.Set(OBJ_ATTR::ENTITY_X, 10);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, 12);
    enter.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    return enter;
  };
  OpenMap();
  server.Push(role_enter(501, 0xFFFF6400));
  server.Push(role_enter(502, 0xFFFFFFFF));
  server.Push(monster_enter(601));
  // Players and monsters are picked up by the timed refresh, not at the moment they enter.
  ui.RunFor(0.6);
  EXPECT_EQ(View().VisibleMarkers("guild_enemy"), 1u);
  const auto [enemy, enemy_name] = View().FindMarker("guild_enemy", "501");
  ASSERT_NE(enemy_name, nullptr);
  EXPECT_EQ(enemy_name->getColor(), (Color3B{255, 100, 0}));
  EXPECT_EQ(View().VisibleMarkers("monster"), 1u);

  server.Push(SCVisibleObjLeave{.obj_id = 601});
  // One monster replaces the other, so the count of 1 alone would not show a change. The marker of
  // 601 still exists but is hidden, and 602 has one of its own.
  server.Push(monster_enter(602));
  ui.RunFor(0.6);
  const auto [gone, no_name] = View().FindMarker("monster", "601");
  ASSERT_NE(gone, nullptr);
  EXPECT_FALSE(gone->isVisible());
  // Monster markers carry no name, hence the null here.
  EXPECT_EQ(no_name, nullptr);
  EXPECT_EQ(View().VisibleMarkers("monster"), 1u);
  EXPECT_NE(View().FindMarker("monster", "602").first, nullptr);
}

TEST_F(MapViewTest, AnItemTeleportUsesOneItemHoweverManyCellsHoldIt) {
  OpenMap();
  // Three items in two cells. Exactly one request must go out, and it names the first cell's
  // series.
  bag.Put(3, ItemRecord{.series = {31}, .item_id = RANDOM_STONE, .num = 2});
  bag.Put(7, ItemRecord{.series = {71}, .item_id = RANDOM_STONE, .num = 1});
  View().OnClickTransmitBtn(3);
  Confirm();
  EXPECT_THAT(server.Take<CSUseItemReq>(), ElementsAre(Field(&CSUseItemReq::series, Identity{31})));
  // Using an item leaves the map open, unlike a teleport through the server.
  EXPECT_TRUE(View().IsOpen());

  bag.Remove(3);
  bag.Remove(7);
  // The dialog still opens with an empty bag; the lack of the item is noticed only on confirming,
  // which shows a notice and sends nothing.
  View().OnClickTransmitBtn(3);
  Confirm();
  EXPECT_THAT(server.Take<CSUseItemReq>(), IsEmpty());
  // The notice is drawn with the next frame.
  ui.Step();
  EXPECT_TRUE(test::ShowsText(Language::Text("Map", "TransmitFail")));
}

TEST_F(MapViewTest, TheScenePortsTeleportsAreTheMapControllers) {
  // This call sends at once without asking, with its two numbers passed on unchanged, whereas a
  // quick teleport opens the dialog first.
  ScenePort::Get().FlyTo(TelePort::enActivityTransmit, 21, 2);
  const auto sent = server.Take<CSCommonTelePort>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::tuple(sent[0].transmit_type, sent[0].param_value_1, sent[0].param_value_2),
            std::tuple(static_cast<uint32_t>(TelePort::enActivityTransmit), 21u, uint8_t{2}));
  ScenePort::Get().QuickTelepot(5);
  EXPECT_TRUE(View().TransmitAlert().IsOpen());
}

// One dialog asks for every row, whoever presses it: not asking again, ticked for one row, holds for all.
TEST_F(MapViewTest, NotAskingAgainHoldsForEveryQuickTeleport) {
  OpenMap();
  View().OnClickTransmitBtn(2);
  Confirm(/*tick=*/true);
  // Taking the messages also removes them, so the next call returns only what is sent after this.
  const auto first = server.Take<CSCommonTelePort>();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].transmit_type, static_cast<uint32_t>(TelePort::enTpToNpcAtSameScene));
  EXPECT_EQ(std::tuple(first[0].param_value_1, first[0].param_value_2), std::tuple(12u, uint8_t{2}));
  // The closing takes effect with the next frame.
  ui.Step();
  EXPECT_FALSE(View().IsOpen());  // A teleport through the server closes the map.

  // Row 1 was never confirmed, and the call does not come from the window, yet it is sent without
  // a dialog.
  map.QuickTelepot(1);  // Another row, from another caller: at once.
  const auto second = server.Take<CSCommonTelePort>();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(std::tuple(second[0].param_value_1, second[0].param_value_2), std::tuple(1u, uint8_t{1}));
  EXPECT_FALSE(View().TransmitAlert().IsOpen());
  map.QuickTelepot(99);  // No such row.
  EXPECT_THAT(server.Take<CSCommonTelePort>(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
