#pragma once

#include <memory>

#include "client/game/common/BaseController.h"

namespace ostrel {

class Node;
struct SCChangeScene;

// Holds the place of the scene controller with the little that the login needs: it takes the scene change,
// reports the map as entered, and shows a plain backdrop with the names of the scene and the role.
class StandInScene : public BaseController {
 public:
  StandInScene();
  ~StandInScene() override;

 private:
  void OnChangeScene(const SCChangeScene& change);
  void ShowBackdrop();

  std::shared_ptr<Node> backdrop_;
};

}  // namespace ostrel
