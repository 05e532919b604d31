#include "client/game/scene/sceneobj/RoleWuqiLayer.h"

#include <array>
#include <utility>

#include "client/game/common/GameEnum.h"
#include "client/game/common/SceneObjState.h"
#include "client/systool/GameMath.h"

namespace ostrel {

namespace {

// By facing: up, up-right, right, down-right, down, down-left, left, up-left.
using ByDir = std::array<bool, GameMath::DIR_COUNT>;

constexpr ByDir FRONT_FACING{false, false, true, true, true, true, true, false};
// A caster raises the weapon over the head while casting, so it shows in front even from the side-back.
constexpr ByDir CASTING{false, true, true, true, true, true, true, true};

struct Row {
  std::string_view state;
  ByDir warrior;
  ByDir mage;
  ByDir wizard;
};

constexpr std::array ROWS{
    Row{SceneObjState::Stand, FRONT_FACING, FRONT_FACING, FRONT_FACING},
    Row{SceneObjState::Move, FRONT_FACING, FRONT_FACING, FRONT_FACING},
    Row{SceneObjState::Run, FRONT_FACING, FRONT_FACING, FRONT_FACING},
    Row{SceneObjState::Atk, FRONT_FACING, CASTING, CASTING},
    Row{SceneObjState::Idle, FRONT_FACING, FRONT_FACING, FRONT_FACING},
    Row{SceneObjState::Hit, FRONT_FACING, FRONT_FACING, FRONT_FACING},
    Row{SceneObjState::Dead, FRONT_FACING, FRONT_FACING, FRONT_FACING},
};

}  // namespace

bool RoleWuqiLayer(int prof, std::string_view state_name, int dir_number) {
  if (!GameMath::IsValidDir(dir_number)) return false;
  const int base_prof = prof % 10;  // The stage is counted in tens.
  for (const Row& row : ROWS) {
    if (row.state != state_name) continue;
    switch (base_prof) {
      case GameEnum::ROLE_PROF_1:
        return row.warrior[dir_number];
      case GameEnum::ROLE_PROF_2:
        return row.mage[dir_number];
      case GameEnum::ROLE_PROF_3:
        return row.wizard[dir_number];
      default:
        return false;
    }
  }
  return false;
}

}  // namespace ostrel
