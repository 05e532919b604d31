#pragma once

#include <memory>

#include "client/game/scene/sceneobj/SceneObj.h"

namespace ostrel {

class DecorationVo;

// Scenery that the scene's configuration places on the map: a frame animation, an effect's animation or a
// particle system, chosen by the decoration's row. It takes no clicks.
class Decoration : public SceneObj {
 public:
  explicit Decoration(std::unique_ptr<DecorationVo> vo, GameScene* scene = nullptr);
  ~Decoration() override;

  int GetResId() const { return res_id_; }
  bool CanClick() const override { return false; }

 protected:
  void LoadInfoFromVo() override;
  void InitAnimation() override;

 private:
  DecorationVo& decoration_vo_;
  int res_id_ = 1;
  int effect_id_ = 0;
};

}  // namespace ostrel
