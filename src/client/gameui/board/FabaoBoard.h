#pragma once

#include <memory>

#include "client/gameui/displays/ModelAnimate.h"
#include "engine/Node.h"

namespace ostrel {

// A flying treasure that floats beside its owner, bobbing up and down, swooping across it and spinning when
// it attacks. It faces down; the root stands OffsetX points behind the owner's facing.
class FabaoBoard {
 public:
  static constexpr double OffsetX = 100;
  static constexpr double DEFAULT_HEIGHT = 90;
  static constexpr double BOB_HEIGHT = 10;
  static constexpr double BOB_SECONDS = 1;
  static constexpr double TURN_SECONDS = 0.5;  // To the other side of the owner.

  FabaoBoard();
  FabaoBoard(const FabaoBoard&) = delete;
  FabaoBoard& operator=(const FabaoBoard&) = delete;
  ~FabaoBoard();

  const NodePtr& GetRootNode() const { return root_; }

  // A new id replaces the model (none for 0 or less) and starts the bobbing.
  void SetFabaoId(int fabao_id, bool is_huanhua = false);
  int GetFabaoId() const { return fabao_id_; }

  // Up BOB_HEIGHT in a second and back, for ever; not while attacking.
  void DoUpDownAct();
  // A spin on the spot, then the bobbing again.
  void DoAttackAct();
  // A swoop across the owner and back, unless attacking.
  void DoFreeMoveAct();
  bool IsAttacking() const { return is_attacking_; }

  // Facing right or left; other directions are ignored.
  void SetDirNumber(int dir);
  void SetHeight(double height);
  void SetOpacity(int value);

  const ModelAnimate* GetModel() const { return model_.get(); }

 private:
  NodePtr root_;
  std::unique_ptr<ModelAnimate> model_;
  int fabao_id_ = 0;
  int dir_ = 2;  // Right.
  double height_ = DEFAULT_HEIGHT;
  bool is_attacking_ = false;
};

}  // namespace ostrel
