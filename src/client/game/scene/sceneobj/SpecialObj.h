#pragma once

#include <memory>

#include "client/game/scene/sceneobj/SceneObj.h"

namespace ostrel {

class SpecialVo;

// A special entity of the server: a teleport point, a piece of landscape or another effect standing on its
// tile. It plays its effect without end and takes no clicks.
class SpecialObj : public SceneObj {
 public:
  static constexpr double TRANSFER_BOARD_OFFY = -200;  // A teleport point's name hangs this much lower.

  explicit SpecialObj(std::unique_ptr<SpecialVo> vo, GameScene* scene = nullptr);
  ~SpecialObj() override;

  bool CanClick() const override { return false; }

 protected:
  void CreateBoard() override;
  void InitAnimation() override;

 private:
  bool IsInterfaceEffect() const;

  SpecialVo& special_vo_;
};

}  // namespace ostrel
