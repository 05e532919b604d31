#include <array>
#include <limits>

#include "client/protocolcommon/protocol/MoveMessages.h"
#include "client/protocolcommon/protocol/SceneMoveMessages.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

struct TileStep {
  int x = 0;
  int y = 0;
};

// One tile's step for each direction, 0 up and clockwise, y growing upward: the client's own numbering.
constexpr std::array<TileStep, 8> DIR_STEPS{
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

bool IsTile(int coordinate) {
  return coordinate >= 0 && coordinate <= std::numeric_limits<uint16_t>::max();
}

// A step names the tile it leaves and its direction. From where the server has the role, it goes one tile
// on; from anywhere else, or in no direction, the role is put back where the server has it.
void OnStep(Game& game, Session& session, const MoveStep& step) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const AttrTable& attr = role->attr;
  const int x = static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_X));
  const int y = static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_Y));
  const bool is_from_here = step.pos_x == x && step.pos_y == y;
  if (is_from_here && step.dir < DIR_STEPS.size()) {
    const TileStep offset = DIR_STEPS[step.dir];
    // A step that cannot be written is refused like one off the map.
    if (IsTile(x + offset.x) && IsTile(y + offset.y) &&
        game.world.SetAttrs(*role, {{OBJ_ATTR::ENTITY_X, static_cast<double>(x + offset.x)},
                                    {OBJ_ATTR::ENTITY_Y, static_cast<double>(y + offset.y)},
                                    {OBJ_ATTR::ENTITY_DIR, static_cast<double>(step.dir)}})) {
      return;
    }
  }
  session.Send(SCRestPos{.pos_x = static_cast<uint16_t>(x), .pos_y = static_cast<uint16_t>(y)});
}

}  // namespace

void AddMoveHandlers(Game& game) {
  game.On<CSMoveReq>(Stage::IN_WORLD, [](Game& game, Session& session, const CSMoveReq& step) {
    OnStep(game, session, step);
  });
  game.On<CSRunReq>(Stage::IN_WORLD,
                    [](Game& game, Session& session, const CSRunReq& step) { OnStep(game, session, step); });
}

}  // namespace ostrel::testserver
