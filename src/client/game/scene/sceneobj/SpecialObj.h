#pragma once

#include <memory>

#include "client/game/scene/sceneobj/ObjNameBoard.h"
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

  ObjNameBoard* GetObjNameBoard() const { return name_board_.get(); }
  bool CanClick() const override { return false; }
  void SetHeight(double height) override;

 protected:
  void CreateBoard() override;
  void InitAnimation() override;

 private:
  bool IsInterfaceEffect() const;

  SpecialVo& special_vo_;
  std::unique_ptr<ObjNameBoard> name_board_;
};

}  // namespace ostrel
