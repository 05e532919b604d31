#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/systool/GameMath.h"
#include "engine/AnimateSprite.h"

namespace ostrel {

// A figure of several sheets (body, weapon, wings) that share one action, facing and speed. The nodes belong
// to the parent's tree and stay there when the display dies.
class LayeredDisplay {
 public:
  LayeredDisplay(const LayeredDisplay&) = delete;
  LayeredDisplay& operator=(const LayeredDisplay&) = delete;
  virtual ~LayeredDisplay() = default;

  // Draws every layer again. One whose id is 0 is emptied, except for the body, which stays as it is.
  virtual void Show() = 0;

  void SetWuQiResId(int id, bool no_redraw = false);  // The weapon.
  void SetChiBangResId(int id);                       // The wings.
  void SetDelayPerUnit(double seconds);               // The frame interval.
  int GetDirection() const { return dir_number_; }
  // Turning visits the facings 0 to 6.
  void TurnLeft();
  void TurnRight();
  void MakeGray(bool is_gray);  // The layers that show now.

  const NodePtr& GetRootNode() const { return root_; }
  void SetPosition(double x, double y) { root_->setPosition(x, y); }
  void SetScale(double scale) { root_->setScale(scale); }
  void SetZOrder(int z_order) { root_->setLocalZOrder(z_order); }
  void SetVisible(bool visible) { root_->setVisible(visible); }
  void ShowAnim(bool visible) { SetVisible(visible); }
  void RunAction(const ActionPtr& action);
  void StopAllActions() { root_->stopAllActions(); }

 protected:
  using SheetFunc = ResPath::AnimPath (*)(int res_id, std::string_view action_name, int dir_num);

  LayeredDisplay(Node* parent, int z_order, double frame_interval);

  void ShowBodyAndGear(SheetFunc body_sheet, GameMath::ResDir facing);
  // An empty sheet empties the layer.
  void ChangeLayerResFrameAnim(int layer, const ResPath::AnimPath& sheet, bool is_flip_x);

  int dir_number_ = GameMath::DirDown;
  std::string action_name_{SceneObjState::Stand};
  double delay_per_unit_;
  int body_res_id_ = 0;
  int wuqi_res_id_ = 0;
  int chibang_res_id_ = 0;
  bool has_wuqi_ = true;
  bool has_chibang_ = true;
  std::map<int, std::shared_ptr<AnimateSprite>> layer_sprites_;  // By InnerLayerType.

 private:
  NodePtr root_ = Node::create();
};

}  // namespace ostrel
