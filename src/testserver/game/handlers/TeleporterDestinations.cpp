/*
 * Turns the destination table into dialog buttons, finds the row behind a button again, checks a
 * role against its gates and picks the arrival tile. TeleporterAreas numbers areas and rows from 1
 * in the button names, and FindTeleporterDestination takes those same numbers, so the two must
 * keep counting alike. Both read the table on every call, and nothing is kept here in between.
 */
#include "testserver/game/handlers/TeleporterDestinations.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "protocolcommon/ObjAttr.h"
#include "testserver/game/ServerTables.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

Json Table(World& world) {
  return ServerTableGlobal(world, "NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg");
}

}  // namespace

std::vector<TransmitArea> TeleporterAreas(World& world) {
  const Json table = Table(world);
  const Json areas = table["mapdata"];
  std::vector<TransmitArea> shown;
  for (size_t a = 0; a < areas.Size(); ++a) {
    TransmitArea area{.title = table["mapTitle"].At(a).AsString()};
    const Json rows = areas.At(a);
    for (size_t i = 0; i < rows.Size(); ++i) {
      const Json row = rows.At(i);
      std::string name = row.At(4).AsString();
      std::erase(name, ' ');  // The padding blanks of the table's display width.
      // The first row of the second area becomes transmit_2_1, which
      // FindTeleporterDestination(world, 2, 1) reads back as At(1).At(0).
      area.btn_list.push_back({.scene_id = row.At(0).AsInt(),
                               .btn_name = name,
                               .func_name = fmt::format("{}{}_{}", TRANSMIT_FUNCTION, a + 1, i + 1),
                               .level = static_cast<uint16_t>(row.At(2).AsInt()),
                               .circle = static_cast<uint8_t>(row.At(3).AsInt())});
    }
    shown.push_back(std::move(area));
  }
  return shown;
}

std::optional<TeleporterDestination> FindTeleporterDestination(World& world, int area, int index) {
  const Json areas = Table(world)["mapdata"];
  // The order matters: numbers below 1 stop here before the casts could turn a negative into a
  // huge size, and the area is checked before its rows are counted.
  if (area < 1 || index < 1 || static_cast<size_t>(area) > areas.Size() ||
      static_cast<size_t>(index) > areas.At(area - 1).Size())
    return std::nullopt;
  const Json row = areas.At(area - 1).At(index - 1);
  return TeleporterDestination{
      .scene_id = row.At(0).AsInt(), .level = row.At(2).AsInt(), .circle = row.At(3).AsInt()};
}

bool MeetsGates(const Role& role, const TeleporterDestination& destination) {
  return role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) >= destination.level &&
         role.attr.GetInt(OBJ_ATTR::ACTOR_CIRCLE) >= destination.circle;
}

std::optional<Tile> LandingTile(SceneRules& rules, int scene_id) {
  const Scene* scene = rules.FindScene(scene_id);
  if (scene == nullptr) return std::nullopt;
  const int w = scene->Map().Width();
  const int h = scene->Map().Height();
  const Tile centre{w / 2, h / 2};
  // Square rings around the centre: ring 0 is the centre itself, ring 1 the 8 tiles around it. A
  // diagonal step counts as one, like a straight one. Rings can reach past the map's edge, so
  // IsWalkable has to answer false there.
  for (int ring = 0; ring <= std::max(w, h); ++ring) {
    for (int dy = -ring; dy <= ring; ++dy) {
      for (int dx = -ring; dx <= ring; ++dx) {
        // Tiles inside the ring were tried with the smaller rings.
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        const Tile tile{centre.x + dx, centre.y + dy};
        if (scene->Map().IsWalkable(tile)) return tile;
      }
    }
  }
  return std::nullopt;
}

}  // namespace ostrel::testserver
