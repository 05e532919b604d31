#pragma once

#include "client/game/scenelogic/CommonSceneLogic.h"
#include "client/game/scenelogic/SceneNameBoards.h"
#include "client/ports/SceneLogicPort.h"
#include "client/ports/ScenePort.h"

namespace ostrel::test {

inline constexpr int CAMP_WAR_SCENE = 114;  // As the server's tables have it.

// The scene that a board asks for its id and its scene logic, while bound, with the scene's answers for the
// players' boards.
struct FakeBoardScene : ScenePort, SceneLogicPort {
  int GetSceneId() const override { return scene_id; }
  const BaseSceneLogic* GetSceneLogic() const override { return &logic; }

  int scene_id = 1;
  CommonSceneLogic logic;
  ScenePort::Binding scene_binding{*this};
  SceneLogicPort::Binding logic_binding{*this};
  SceneNameBoards name_boards;
};

}  // namespace ostrel::test
