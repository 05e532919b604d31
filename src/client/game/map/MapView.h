#pragma once

#include <map>
#include <memory>
#include <string>

#include "client/game/map/MapGeometry.h"
#include "client/game/map/QuickTransmission.h"
#include "client/gameui/Alert.h"
#include "client/gameui/FlushParams.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class XLayout;
class XImage;
class XText;
class Node;

// The seconds until a boss of a scene returns, by the boss feature's record with that boss id counted down to
// the frame time `now`; 0 for a boss that lives or that the feature does not know.
double BossRefreshTime(int scene_id, int boss_id, double now);

// The map window: the current scene as a small picture with the main role, NPCs, doors, monsters, bosses and
// players of enemy guilds on it. A tap on the picture walks the role there; a column of buttons offers the
// quick teleports of the table.
class MapView : public XuiBaseView {
 public:
  static constexpr double DEF_WIDTH = 592;  // The box into which the picture is fitted.
  static constexpr double DEF_HEIGHT = 492;
  static constexpr std::string_view KEY_OPEN = "open";
  static constexpr std::string_view KEY_NPC = "1";    // The NPC markers.
  static constexpr std::string_view KEY_OTHER = "2";  // The door and guild-enemy markers.
  static constexpr FlushField<int> SCENE_ID{"scene_id"};

  explicit MapView(std::vector<QuickTransmissionRow> quick_rows = QuickTransmissionRows());
  ~MapView() override;

  // Asks to confirm the quick teleport of a row (from 1), then carries it out; nothing for a row that is not.
  void OnClickTransmitBtn(int index);
  // The walk by a tap at a point of the map area.
  void LayoutOnClick(Vec2 map_point);

  const MapGeometry& Geometry() const { return geometry_; }
  XLayout* MapArea() const { return map_area_.get(); }
  // Markers by group and key, for the tests and the guide.
  size_t VisibleMarkers(std::string_view group) const;
  // A group's marker of a key, with its name label (null without one); nulls for none.
  std::pair<const Node*, const XText*> FindMarker(std::string_view group, const std::string& key) const;
  // The one confirmation of the quick teleports, made on first use and kept while the window object lives. Every
  // row asks through it, so once its box for not asking again is ticked no quick teleport asks any more.
  Alert& TransmitAlert();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  struct Marker {
    std::shared_ptr<Node> node;
    std::shared_ptr<XText> name;
    double label_above = 0;  // Where the name stands when it is free above its marker.
    int x = 0;               // The tile of what it marks.
    int y = 0;
    bool names_shown = true;  // Whether its group shows names; a name without room still hides.
  };
  using MarkerList = std::map<std::string, Marker>;
  struct MarkerData {
    std::string key;
    std::string picture;
    std::string name;  // Empty: no label.
    Color3B color;
    double label_above = 20;
    int x = 0;
    int y = 0;
    bool hidden = false;
    bool grey = false;
  };

  void FlushAll();
  void LoadMapPicture();
  void SetMapMainRoleImg();
  void DrawWalkPath();
  void ClearWalkPath();
  void FlushNpcs();
  void FlushDoors();
  void FlushGuildEnemies();
  void FlushTimed();
  void SetItemList(MarkerList& list, const std::vector<MarkerData>& data, bool names_visible, int order);
  void SpreadLabels();
  // The NPC whose marker is nearest a map point within a finger's reach, or else whose name lies under it.
  const Marker* NpcAt(Vec2 map_point) const;
  void CreateQuicklyTransmitBtn();
  void RunTransmit(const QuickTransmissionRow& row);
  const MarkerList* Group(std::string_view group) const;

  std::vector<QuickTransmissionRow> quick_rows_;
  MapGeometry geometry_;
  std::shared_ptr<XLayout> map_area_;
  std::shared_ptr<XImage> map_img_;
  std::shared_ptr<Node> line_layer_;
  std::shared_ptr<XImage> role_img_;
  std::shared_ptr<XImage> dir_img_;
  std::shared_ptr<XText> tile_text_;
  MarkerList npc_item_list_, monster_item_list_, guild_enemy_item_list_, door_item_list_, boss_item_list_;
  std::unique_ptr<Alert> map_alert_;  // Made on first use; kept across releases of the layout.
  Subscription timer_;
  Subscription loading_quit_, pos_change_, move_end_;
};

}  // namespace ostrel
