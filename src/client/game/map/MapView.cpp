/*
 * Shows the current scene as a scaled picture and keeps the markers, their names, the main role's
 * icon and its path in step with the scene. LoadCallBack builds the widgets and event bindings,
 * OnFlush chooses which parts to refresh by key, and a half-second timer refreshes what moves. The
 * refreshers turn scene data into MarkerData for SetItemList, which reuses nodes by key and then
 * lays out the names. Placement goes through geometry_, so LoadMapPicture has to run before
 * anything is placed. Taps go the other way, from a map point to a tile and a move order.
 */
#include "client/game/map/MapView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/config/SceneConfig.h"
#include "client/core/RenderUnit.h"
#include "client/events/ObjectEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/map/MapData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/BaseVo.h"
#include "client/gameui/XUI.h"
#include "client/ports/BossPort.h"
#include "client/ports/CombatPort.h"
#include "client/ports/GuidePort.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/DrawNode.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/protocol/NpcMessages.h"

namespace ostrel {
namespace {

// FlushGuildEnemies knows an enemy by this exact name colour and by nothing else.
constexpr uint32_t GUILD_ENEMY_NAME_COLOR = 0xFFFF6400;
constexpr Color4B PATH_COLOR{228, 189, 35, 255};
constexpr double LABEL_GAP = 2;
// Name labels are this wide and one line of their font high (a height of 0 follows the text): a line of a
// desktop font is taller than its size, so a box as high as the size would cut it.
constexpr double NAME_WIDTH = 200;
constexpr double NAME_FONT_SIZE = 18;
constexpr double TRANSMIT_LABEL_WIDTH = 132;
constexpr double TRANSMIT_FONT_SIZE = 20;
constexpr double ONE_LINE = 0;

Scene* CurrentScene() {
  return Scene::Instance;
}

}  // namespace

// The boss feature's record of that boss in that scene, found by the boss's id, counted down to `now`.
double BossRefreshTime(int scene_id, int boss_id, double now) {
  for (const BossRefresh& boss : BossPort::Get().GetSceneBossList()) {
    if (boss.scene_id != scene_id || boss.boss_id != boss_id) continue;
    // A record of 30 seconds taken at time 100 gives 20 at time 110 and 0 from time 130 on. The
    // inner max keeps a `now` that lies before the record from adding to the wait.
    return std::max(0.0, boss.refresh_time - std::max(0.0, now - boss.now_time));
  }
  return 0;
}

namespace {

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Null while there is no scene. OnFlush and FlushTimed test this once, and the marker refreshers
// they call then use the scene and its config without testing again.
const SceneConfig* CurrentConfig() {
  return CurrentScene() != nullptr ? CurrentScene()->GetSceneConfig() : nullptr;
}

}  // namespace

MapView::MapView(std::vector<QuickTransmissionRow> quick_rows)
    : XuiBaseView(ViewName::Map), quick_rows_(std::move(quick_rows)) {
  texture_path_list = {"res/xui/map.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}}, {"map_ui_cfg", "layout_local", {0}}};
  titlePath = ResPath::GetMap("title");
}

MapView::~MapView() = default;

void MapView::LoadCallBack(int, int loaded_times) {
  // Building only at a count of 1 keeps a further callback from adding a second set of widgets and
  // bindings.
  if (loaded_times != 1) return;
  XLayout& local = ui.Layout("layout_local");
  const Node& border = ui.Get("img9_map_border");
  map_area_ = XLayout::create(DEF_WIDTH, DEF_HEIGHT);
  // With the anchor in the middle, the area stays centred on the border's position when
  // LoadMapPicture changes its size.
  map_area_->setAnchorPoint({0.5, 0.5});
  map_area_->setPosition(border.getPosition());
  // A scene that uses part of another scene's picture relies on this to hide the rest of it.
  map_area_->setClippingEnabled(true);
  map_area_->setTouchEnabled(true);
  local.addChild(map_area_, 10);
  map_img_ = XUI::CreateImageView(0, 0, "", false);
  // The corner anchor lets LoadMapPicture shift the picture by a plain offset from the area's
  // origin.
  map_img_->setAnchorPoint({0, 0});
  map_area_->addChild(map_img_, 1);
  line_layer_ = DrawNode::create();
  map_area_->addChild(line_layer_, 98);
  dir_img_ = XUI::CreateImageView(0, 0, ResPath::GetMap("role_dir"));
  // The anchor is off centre: this point of the arrow lies on the role, because SetMapMainRoleImg
  // gives both images the same position.
  dir_img_->setAnchorPoint({0.51, 0.276});
  map_area_->addChild(dir_img_, 99);
  role_img_ = XUI::CreateImageView(0, 0, ResPath::GetMap("main_role"));
  map_area_->addChild(role_img_, 100);
  map_area_->addTouchEventListener([this](Widget& sender, XuiTouchEventType type, const Touch& touch) {
    // Only the release counts as a tap. The point is turned into the area's own space, in which
    // the markers stand too.
    if (type == XuiTouchEventType::Ended) LayoutOnClick(sender.convertToNodeSpace(touch.getLocation()));
  });
  CreateQuicklyTransmitBtn();
  if (GlobalEventSystem != nullptr) {
    loading_quit_ = GlobalEventSystem->Bind(SceneEventType::SCENE_LOADING_STATE_QUIT, [this] { Flush(); });
    pos_change_ = GlobalEventSystem->Bind(ObjectEventType::MAIN_ROLE_POS_CHANGE, [this](int, int) {
      // The binding outlives closing, so the event also arrives while the window is shut. The test
      // of map_area_ covers line_layer_ as well, which DrawWalkPath uses untested: both are made
      // and released together.
      if (!IsOpen() || !map_area_) return;
      SetMapMainRoleImg();
      DrawWalkPath();
    });
    move_end_ = GlobalEventSystem->Bind(ObjectEventType::MAIN_ROLE_MOVE_END, [this] {
      ClearWalkPath();
      if (tile_text_) tile_text_->setVisible(false);
    });
  }
  Flush();
}

void MapView::OpenCallBack() {
  PlayOpenCloseSound();
  // Opening again while the timer runs must not start a second one.
  if (!timer_.IsActive() && GlobalTimerQuest != nullptr)
    timer_ = GlobalTimerQuest->AddRunQuest([this] { FlushTimed(); }, 0.5);
  Flush(0, KEY_OPEN);
}

void MapView::CloseCallBack() {
  PlayOpenCloseSound();
  // Only the timer ends here. The event bindings stay until ReleaseCallBack.
  timer_.Reset();
}

// Ends the timer and bindings before dropping the widgets that their callbacks use. A null
// map_area_ then marks the window as not loaded: OnFlush, FlushTimed and SetItemList return at
// once.
void MapView::ReleaseCallBack() {
  timer_.Reset();
  loading_quit_.Reset();
  pos_change_.Reset();
  move_end_.Reset();
  npc_item_list_.clear();
  monster_item_list_.clear();
  guild_enemy_item_list_.clear();
  door_item_list_.clear();
  boss_item_list_.clear();
  geometry_ = {};
  map_area_.reset();
  map_img_.reset();
  line_layer_.reset();
  role_img_.reset();
  dir_img_.reset();
  tile_text_.reset();
}

void MapView::OnFlush(const FlushParams& param_list, int) {
  if (!map_area_ || CurrentConfig() == nullptr) return;
  // A full flush covers the other keys, so nothing after it needs to run.
  if (param_list.Has(FLUSH_ALL)) return FlushAll();
  // Opening keeps the picture and geometry_ of the last full flush and refreshes only the role and
  // the markers.
  if (param_list.Has(KEY_OPEN)) {
    SetMapMainRoleImg();
    FlushNpcs();
    FlushDoors();
    return FlushTimed();
  }
  // This key and KEY_NPC may come in one flush, so neither branch returns early.
  if (param_list.Has(KEY_OTHER)) {
    FlushDoors();
    FlushGuildEnemies();
  }
  if (param_list.Has(KEY_NPC)) FlushNpcs();
}

// The picture is loaded ahead of the role and the markers because it sets the geometry_ that
// places them. The path is cleared since its lines were drawn with the geometry before.
void MapView::FlushAll() {
  ClearWalkPath();
  LoadMapPicture();
  SetMapMainRoleImg();
  FlushNpcs();
  FlushDoors();
  FlushTimed();
}

// The scene's small picture; a scene drawn on another scene's pictures shows only its part of them.
void MapView::LoadMapPicture() {
  const int scene_id = CurrentConfig()->id;
  const auto row = FindSceneListRow(scene_id);
  // A row with res_id 5 for scene 12 loads picture 5; without a row, or with a res_id of 0, scene
  // 12 loads picture 12.
  const int res_id = row && row->res_id > 0 ? row->res_id : scene_id;
  // Cleared first, so a picture that fails to load leaves empty geometry instead of the previous
  // scene's.
  geometry_ = {};
  if (!map_img_->loadTexture(ResPath::GetGameSmallMapPath(res_id), false)) return;
  const Size size = map_img_->getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  geometry_.picture_w = size.width;
  geometry_.picture_h = size.height;
  geometry_.logic_w = CurrentScene()->GetLogicWidth();
  geometry_.logic_h = CurrentScene()->GetLogicHeight();
  // The smaller ratio makes the whole picture fit: 1184 by 1230 gives 0.5 and 0.4, so it is drawn
  // at 0.4, about 474 by 492.
  geometry_.map_scale = std::min(DEF_WIDTH / size.width, DEF_HEIGHT / size.height);
  geometry_.scale_x = geometry_.scale_y = 1;
  Vec2 offset{0, 0};
  if (res_id != scene_id && MapData::Instance != nullptr) {
    const MapXmlConfig& own = MapData::Instance->GetMapXmlConfig(scene_id);
    const MapXmlConfig& res = MapData::Instance->GetMapXmlConfig(res_id);
    // All four sizes must be present, and the shared picture's must be positive because they
    // divide. Otherwise the scene is shown as if it covered the whole picture.
    if (own.logic_width && own.logic_height && res.logic_width.value_or(0) > 0 &&
        res.logic_height.value_or(0) > 0) {
      // The share of the other scene's picture that this scene covers on each axis.
      geometry_.scale_x = *own.logic_width / *res.logic_width;
      geometry_.scale_y = *own.logic_height / *res.logic_height;
      // Where this scene's part begins in the shared picture. Moving the picture back by this much
      // brings that corner to the area's origin.
      offset = geometry_.ToLittle(own.res_x.value_or(0), own.res_y.value_or(0));
    }
  }
  map_img_->setScale(geometry_.map_scale);
  map_img_->setPosition({-offset.x, -offset.y});
  // The area shrinks to the part shown: a picture of 1000 by 1000 is scaled by 0.492 to 492 by
  // 492, and with shares of 0.5 the area is 246 by 246.
  map_area_->setContentSize({size.width * geometry_.map_scale * geometry_.scale_x,
                             size.height * geometry_.map_scale * geometry_.scale_y});
}

void MapView::SetMapMainRoleImg() {
  const MainRole* role = CurrentScene() != nullptr ? CurrentScene()->GetMainRole() : nullptr;
  if (role == nullptr || !role_img_) return;
  const TilePoint tile = role->GetLogicPos();
  const Vec2 at = geometry_.ToLittle(tile.x, tile.y);
  role_img_->setPosition(at);
  dir_img_->setPosition(at);
  // Directions are numbered in eighths of a turn, so number 2 gives 90 degrees.
  dir_img_->setRotation(role->GetDirNumber() * 45.0);
}

void MapView::DrawWalkPath() {
  auto* line = static_cast<DrawNode*>(line_layer_.get());
  // Cleared before the early return, so a role without a path leaves no old line behind.
  line->clear();
  const MainRole* role = CurrentScene() != nullptr ? CurrentScene()->GetMainRole() : nullptr;
  if (role == nullptr || role->GetPathPosList().empty()) return;
  const TilePoint tile = role->GetLogicPos();
  Vec2 from = geometry_.ToLittle(tile.x, tile.y);
  const auto& path = role->GetPathPosList();
  // Starts at the point the role is heading for, so the part already walked disappears. A negative
  // index counts as 0, and one past the end draws nothing.
  for (auto i = static_cast<size_t>(std::max(role->GetPathPosIndex(), 0)); i < path.size(); ++i) {
    // The path holds world positions, while geometry_ takes tiles.
    const TilePoint step = RenderUnit::WorldToLogic(path[i]);
    const Vec2 to = geometry_.ToLittle(step.x, step.y);
    line->drawSegment(from, to, 1, PATH_COLOR);
    from = to;
  }
}

void MapView::ClearWalkPath() {
  if (line_layer_) static_cast<DrawNode*>(line_layer_.get())->clear();
}

void MapView::FlushNpcs() {
  if (MapData::Instance == nullptr) return;
  std::vector<MarkerData> data;
  for (const SceneNpc& npc : MapData::Instance->GetNpcList(CurrentConfig()->id)) {
    data.push_back({std::to_string(npc.npc_id), "npc", npc.name, COLOR3B::GREEN, 20, npc.x, npc.y});
  }
  // The last argument is the drawing order in the area: monsters at 30, NPCs 31, guild enemies 32,
  // doors 34 and bosses 35, with the path at 98 and the role at 100.
  SetItemList(npc_item_list_, data, true, 31);
}

void MapView::FlushDoors() {
  if (MapData::Instance == nullptr) return;
  std::vector<MarkerData> data;
  int index = 0;
  for (const SceneDoor& door : MapData::Instance->GetDoorList(CurrentConfig()->id)) {
    // A door's key is its place in the list, counted from 1 with hidden doors included. After a
    // scene change the same keys serve the new doors, and SetItemList gives them their new names
    // and places.
    MarkerData marker{std::to_string(++index), "door", door.to_scene_name, COLOR3B::BLUE, 21, door.x, door.y};
    marker.hidden = door.isHide;
    data.push_back(std::move(marker));
  }
  SetItemList(door_item_list_, data, true, 34);
}

void MapView::FlushGuildEnemies() {
  std::vector<MarkerData> enemies;
  for (const auto& [obj_id, obj] : CurrentScene()->GetRoleList()) {
    const auto* vo = dynamic_cast<const RoleVo*>(&obj->GetVo());
    // A role whose colour changes drops out of the list here, and SetItemList then hides its
    // marker.
    if (vo == nullptr || vo->name_color != GUILD_ENEMY_NAME_COLOR) continue;
    const TilePoint tile = obj->GetLogicPos();
    enemies.push_back({std::to_string(obj_id), "guild_enemy", obj->GetName(), UInt2C3b(vo->name_color), 20,
                       tile.x, tile.y});
  }
  SetItemList(guild_enemy_item_list_, enemies, true, 32);
}

// Guild enemies, monsters and bosses, which move or change while the window is open.
void MapView::FlushTimed() {
  // The timer calls this directly, without the checks in OnFlush.
  if (!map_area_ || CurrentConfig() == nullptr) return;
  FlushGuildEnemies();
  std::vector<MarkerData> monsters;
  for (const auto& [obj_id, obj] : CurrentScene()->GetMonsterList()) {
    const TilePoint tile = obj->GetLogicPos();
    // The empty name means that no label is made for a monster.
    monsters.push_back({std::to_string(obj_id), "monster", "", COLOR3B::WHITE, 20, tile.x, tile.y});
  }
  SetItemList(monster_item_list_, monsters, false, 30);
  const int scene_id = CurrentConfig()->id;
  std::vector<MarkerData> bosses;
  for (const MapBossLabel& label : MapData::GetMapBossList(scene_id)) {
    // A boss still waiting to return keeps its marker, greyed and with another name colour. At 0
    // the marker loses the grey and the name turns red.
    const double refresh_time = BossRefreshTime(scene_id, label.BossId, NOW_TIME);
    MarkerData marker{std::to_string(label.BossId),
                      "monster",
                      label.name,
                      refresh_time > 0 ? COLOR3B::G_W : COLOR3B::RED,
                      20,
                      label.x,
                      label.y};
    marker.grey = refresh_time > 0;
    bosses.push_back(std::move(marker));
  }
  SetItemList(boss_item_list_, bosses, true, 35);
}

// Brings one group in line with `data`. All its markers are hidden first and each item then shows
// its own again, so one missing from `data` stays hidden but keeps its node for a later return.
// Items with equal keys share a marker, and the last one's values stand. The names of all groups
// are laid out again at the end, since one moved marker can take or free room for others.
void MapView::SetItemList(MarkerList& list, const std::vector<MarkerData>& data, bool names_visible,
                          int order) {
  if (!map_area_) return;
  for (auto& [key, marker] : list) marker.node->setVisible(false);
  for (const MarkerData& item : data) {
    Marker& marker = list[item.key];
    if (!marker.node) {
      marker.node = XUI::CreateImageView(0, 0, ResPath::GetMap(item.picture));
      // An empty node stands in when no image is made, so every marker in a list has a node and
      // other methods use it untested.
      if (!marker.node) marker.node = Node::create();
      if (!item.name.empty()) {
        marker.name =
            XUI::CreateText(0, item.label_above, NAME_WIDTH, ONE_LINE, "", {.font_size = NAME_FONT_SIZE});
        marker.node->addChild(marker.name);
      }
      map_area_->addChild(marker.node, order);
    }
    marker.node->setVisible(!item.hidden);
    marker.node->setPosition(geometry_.ToLittle(item.x, item.y));
    marker.label_above = item.label_above;
    // The exact tile is kept so that a tap on an NPC need not be converted back from map
    // coordinates.
    marker.x = item.x;
    marker.y = item.y;
    marker.node->setGrey(item.grey);
    marker.names_shown = names_visible;
    if (marker.name) {
      marker.name->setString(item.name);
      marker.name->setColor(item.color);
      // Provisional: SpreadLabels hides the name again if it finds no room.
      marker.name->setVisible(names_visible);
    }
  }
  SpreadLabels();
}

// Markers close together would pile their names on each other and on the markers: each name, in turn from
// the top of the map, takes the first place around its marker (above, below, right, left, then the corners)
// that crosses no marker and no name placed before, so a name always touches its own marker. A name that
// finds no such place is not shown: the marker stays, and a tap on it still goes there. The NPCs, doors and
// bosses stand still and are placed first, against their own markers and the main role's: their names keep
// their places however monsters and other players move, and at every opening.
void MapView::SpreadLabels() {
  if (!map_area_) return;
  const auto labelled_of = [](MarkerList& list, std::vector<Marker*>& out) {
    for (auto& [key, marker] : list) {
      // Tests names_shown and not the label's own visibility, so a name hidden for lack of room is
      // tried again at each layout.
      if (marker.name && marker.node->isVisible() && marker.names_shown) out.push_back(&marker);
    }
  };
  const auto top_first = [](const Marker* a, const Marker* b) {
    const Vec2 pa = a->node->getPosition();
    const Vec2 pb = b->node->getPosition();
    // A larger y is higher on the map. Ties go from left to right and then by text, which keeps
    // the order the same from one refresh to the next.
    if (pa.y != pb.y) return pa.y > pb.y;
    if (pa.x != pb.x) return pa.x < pb.x;
    return a->name->getString() < b->name->getString();
  };
  std::vector<Marker*> still;
  for (MarkerList* list : {&npc_item_list_, &door_item_list_, &boss_item_list_}) labelled_of(*list, still);
  std::ranges::sort(still, top_first);
  std::vector<Marker*> moving;
  labelled_of(guild_enemy_item_list_, moving);
  std::ranges::sort(moving, top_first);

  // The main role's own marker is kept clear too, so names near the role step aside from it.
  std::vector<Rect> taken;
  for (const auto& role_mark : {role_img_, dir_img_}) {
    if (role_mark && role_mark->isVisible()) taken.push_back(role_mark->getBoundingBox());
  }
  // Monster and guild enemy markers are not entered, so their movement cannot shift the name of an
  // NPC, door or boss.
  for (const MarkerList* list : {&npc_item_list_, &door_item_list_, &boss_item_list_}) {
    for (const auto& [key, marker] : *list) {
      if (marker.node->isVisible()) taken.push_back(marker.node->getBoundingBox());
    }
  }
  const auto is_free = [&taken](const Rect& rect) {
    return std::ranges::none_of(taken, [&rect](const Rect& other) {
      const Rect common = rect.intersection(other);
      // Rectangles that merely share an edge do not count as crossing.
      return common.width > 0 && common.height > 0;
    });
  };
  const auto place = [&](Marker& marker) {
    XText& name = *marker.name;
    // The name stands in its marker's space, which starts at the marker's bottom left.
    const Rect dot = marker.node->getBoundingBox();
    const Size lines = name.getTextSize();
    const Size side = dot.size();
    // Places are centres of the name. With text 20 high, a marker 16 high gives 16 + 2 + 10 = 28,
    // which beats a label_above of 20; a marker 4 high gives 16, so 20 is used.
    const double above = std::max(marker.label_above, side.height + LABEL_GAP + lines.height / 2);
    const double below = -LABEL_GAP - lines.height / 2;
    const double right = side.width + LABEL_GAP + lines.width / 2;
    const double left = -LABEL_GAP - lines.width / 2;
    const Vec2 places[] = {{side.width / 2, above},      {side.width / 2, below}, {right, side.height / 2},
                           {left, side.height / 2},      {right, above},          {left, above},
                           {right, below},               {left, below}};
    const auto rect_at = [&](Vec2 at) {
      // Adding the marker's corner turns a place in the marker's space into the area's space, in
      // which `taken` is kept.
      return Rect{dot.x + at.x - lines.width / 2, dot.y + at.y - lines.height / 2, lines.width, lines.height};
    };
    const auto free = std::ranges::find_if(places, [&](Vec2 at) { return is_free(rect_at(at)); });
    name.setVisible(free != std::end(places));
    // A name that is not shown takes no room from those after it.
    if (free == std::end(places)) return;
    name.setPosition(*free);
    // Later names must avoid this one, which is why the order of the calls below decides who gets
    // the better place.
    taken.push_back(rect_at(*free));
  };
  for (Marker* marker : still) place(*marker);
  for (Marker* marker : moving) place(*marker);
}

// The nearest marker within a finger's reach, else the name under the point.
const MapView::Marker* MapView::NpcAt(Vec2 map_point) const {
  constexpr double TOUCH_REACH = 12;  // Around a small marker's centre.
  const Marker* by_dot = nullptr;
  double nearest = TOUCH_REACH;
  const Marker* by_name = nullptr;
  for (const auto& [key, marker] : npc_item_list_) {
    if (!marker.node->isVisible()) continue;
    const Rect dot = marker.node->getBoundingBox();
    const Vec2 centre = dot.center();
    // The larger of the two axis distances makes the reach a square: a point 12 right of and 12
    // above the centre is still within it.
    const double distance = std::max(std::abs(centre.x - map_point.x), std::abs(centre.y - map_point.y));
    // A distance of exactly 12 counts, and of two markers equally near the later in key order
    // wins.
    if (distance <= nearest) {
      nearest = distance;
      by_dot = &marker;
    }
    if (by_name == nullptr && marker.name && marker.name->isVisible()) {
      const Size lines = marker.name->getTextSize();
      // The label's position is relative to its marker, so the marker's corner is added to compare
      // it with the map point.
      const Vec2 at = dot.origin() + marker.name->getPosition();
      const Rect label{at.x - lines.width / 2, at.y - lines.height / 2, lines.width, lines.height};
      if (label.containsPoint(map_point)) by_name = &marker;
    }
  }
  return by_dot != nullptr ? by_dot : by_name;
}

const MapView::MarkerList* MapView::Group(std::string_view group) const {
  if (group == "npc") return &npc_item_list_;
  if (group == "door") return &door_item_list_;
  if (group == "monster") return &monster_item_list_;
  if (group == "boss") return &boss_item_list_;
  if (group == "guild_enemy") return &guild_enemy_item_list_;
  return nullptr;
}

size_t MapView::VisibleMarkers(std::string_view group) const {
  const MarkerList* list = Group(group);
  if (list == nullptr) return 0;
  // Hidden markers remain in the list, so its size alone would count too many.
  return static_cast<size_t>(
      std::ranges::count_if(*list, [](const auto& entry) { return entry.second.node->isVisible(); }));
}

// Finds hidden markers too. The pointers own nothing and must not be kept beyond ReleaseCallBack,
// which empties the lists.
std::pair<const Node*, const XText*> MapView::FindMarker(std::string_view group,
                                                         const std::string& key) const {
  const MarkerList* list = Group(group);
  const auto found = list != nullptr ? list->find(key) : MarkerList::const_iterator{};
  // The null test has to come first: without a list, `found` is an empty iterator that may not be
  // compared with a list's end.
  if (list == nullptr || found == list->end()) return {nullptr, nullptr};
  return {found->second.node.get(), found->second.name.get()};
}

void MapView::LayoutOnClick(Vec2 map_point) {
  CombatPort& combat = CombatPort::Get();
  // The earlier move task and operations are cleared before the new move is given, so they are not
  // mixed with it.
  combat.SetMoveTaskId(0);
  combat.ClearAllOperate();
  // A tap on an NPC's marker or name goes to that NPC, wherever in the marker the finger lands.
  const Marker* npc = NpcAt(map_point);
  const TilePoint tile = npc != nullptr ? TilePoint{npc->x, npc->y} : geometry_.ToScene(map_point.x, map_point.y);
  GuidePort::Get().OnPlayerOrder();
  if (CurrentScene() != nullptr) combat.MoveToPos(CurrentScene()->GetSceneId(), tile.x, tile.y, 1, 0);
  // The walk needs no loaded window; only the text below does.
  if (!map_area_) return;
  if (!tile_text_) {
    tile_text_ = XUI::CreateText(0, 0, 100, 20, "", {.font_size = 16});
    tile_text_->setColor(COLOR3B::WHITE);
    map_area_->addChild(tile_text_, 150);
  }
  // Two 32-bit numbers of up to 11 characters, the comma and the end mark take at most 24.
  char text[32];
  std::snprintf(text, sizeof text, "%d,%d", tile.x, tile.y);
  tile_text_->setString(text);
  tile_text_->setPosition(map_point);
  tile_text_->setVisible(true);
}

void MapView::CreateQuicklyTransmitBtn() {
  XLayout& local = ui.Layout("layout_local");
  int k = 0;
  for (size_t row = 0; row < quick_rows_.size(); ++row) {
    if (!quick_rows_[row].is_visible_map_view) continue;
    // Counts only rows with a button, so the column has no gaps: the first stands at 490 - 70 =
    // 420, the next at 350. Names and clicks use the table's row number instead.
    ++k;
    auto button = XUI::CreateButton(706, 490 - 70 * k, 0, 0, false, ResPath::GetMap("btn"));
    if (!button) continue;
    button->setIsHittedScale(true);
    button->setName("btn_transmit_" + std::to_string(row + 1));
    local.addChild(button, 200);
    auto label = XUI::CreateText(706, 490 - 70 * k, TRANSMIT_LABEL_WIDTH, ONE_LINE, quick_rows_[row].btn_name,
                                 {.font_size = TRANSMIT_FONT_SIZE});
    label->setColor(COLOR3B::COLOR_FFF7D8);
    XUI::setCommonTextNode(*label, true, true);
    local.addChild(label, 201);
    const int index = static_cast<int>(row) + 1;
    XUI::AddClickEventListener(*button, [this, index] { OnClickTransmitBtn(index); });
  }
}

Alert& MapView::TransmitAlert() {
  if (!map_alert_) map_alert_ = NewView<Alert>();
  return *map_alert_;
}

void MapView::OnClickTransmitBtn(int index) {
  if (index < 1 || index > static_cast<int>(quick_rows_.size())) return;
  // Copied, because the confirmation runs later and carries its own row.
  const QuickTransmissionRow row = quick_rows_[static_cast<size_t>(index - 1)];
  Alert& alert = TransmitAlert();
  alert.SetShowCheckBox(true);
  alert.SetLableString(row.tips);
  // The dialog is shared by all rows, so its text and callback are set anew at each click.
  alert.SetOkFunc([this, row] { RunTransmit(row); });
  alert.Open();
}

void MapView::RunTransmit(const QuickTransmissionRow& row) {
  switch (row.transmi_type) {
    case MapTransmiType::transmi_npc:
    case MapTransmiType::transmi_act:
      // The scene id is sent in eight bits, so a row's scene_id must lie between 0 and 255.
      CSCommonTelePort{.transmit_type = static_cast<uint32_t>(row.TransmissionType),
                       .param_value_1 = static_cast<uint32_t>(row.npc_id),
                       .param_value_2 = static_cast<uint8_t>(row.scene_id)}
          .EncodeAndSend();
      // Closes without waiting for an answer. The item branch below leaves the window open.
      Close();
      return;
    case MapTransmiType::random_transmi:
    case MapTransmiType::transmi_TP: {
      // One item is used, from the first cell that holds it: one request per cell would use several.
      for (const auto& [cell, record] : EquipmentBag::Get().GetBagItemDataList()) {
        if (record.item_id == row.user_item_id && record.num >= 1)
          return BagCtrl::SendUseItem(record.series, 0, 1);
      }
      // Reached only when no cell holds the item.
      SysMsgCtrl::FloatingLabel(Language::Text("Map", "TransmitFail"));
      return;
    }
  }
}

}  // namespace ostrel
