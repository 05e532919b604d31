/*
 * Moves a floating model on two levels: the root carries the side, the height and the swoop, while
 * the model inside it bobs and spins, so the two kinds of movement don't disturb each other.
 * SetFabaoId makes the model and starts the bob. An attack raises a flag that holds off bob and
 * swoop, and its last action lowers it and starts the bob again.
 */
#include "client/gameui/board/FabaoBoard.h"

#include "client/game/common/FrameTime.h"
#include "client/systool/GameMath.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr int BOB_TAG = 1;
constexpr double SPIN_SECONDS = 0.4;
constexpr double SPIN_BACK_SECONDS = 0.2;
constexpr double RETURN_SECONDS = 0.1;
constexpr double SWOOP_SECONDS = 0.5;

}  // namespace

FabaoBoard::FabaoBoard() : root_(Node::create()) {}

FabaoBoard::~FabaoBoard() {
  // The attack's last action holds a bare pointer to this board, so it must not run after the
  // board is gone.
  if (model_) model_->StopAllActions();
}

void FabaoBoard::SetFabaoId(int fabao_id, bool /*is_huanhua*/) {
  if (fabao_id == fabao_id_) return;
  fabao_id_ = fabao_id;
  if (model_) {
    model_->StopAllActions();
    model_->RemoveFromParent();
    model_.reset();
  }
  if (fabao_id <= 0) return;
  model_ = std::make_unique<ModelAnimate>(ResPath::GetFaBaoAnimPath, root_.get(), GameMath::DirDown);
  model_->SetFrameInterval(FrameTime::Stand / 2);
  model_->Show(fabao_id);
  DoUpDownAct();
}

void FabaoBoard::DoUpDownAct() {
  if (!model_ || is_attacking_) return;
  // Only the earlier bob is stopped, by its tag, so that two never run at once.
  model_->GetAnimNode()->stopActionByTag(BOB_TAG);
  ActionPtr bob = RepeatForever::create(
      Sequence::create({MoveTo::create(BOB_SECONDS, {0, BOB_HEIGHT}), MoveTo::create(BOB_SECONDS, {0, 0})}));
  bob->setTag(BOB_TAG);
  model_->RunAction(bob);
}

void FabaoBoard::DoAttackAct() {
  if (!model_) return;
  is_attacking_ = true;
  model_->StopAllActions();
  // A full turn backwards, back to where the model stood, and half a turn forwards.
  const Vec2 end = model_->GetAnimPosition();
  // Takes 0.4 + 0.1 + 0.2 = 0.7 seconds. The turns of -360 and 180 leave the model upside down, so
  // the callback sets the rotation back to 0.
  model_->RunAction(
      Sequence::create({RotateBy::create(SPIN_SECONDS, -360), MoveTo::create(RETURN_SECONDS, end),
                        RotateBy::create(SPIN_BACK_SECONDS, 180), CallFunc::create([this] {
                          is_attacking_ = false;
                          model_->SetRotation(0);
                          DoUpDownAct();
                        })}));
}

void FabaoBoard::DoFreeMoveAct() {
  if (is_attacking_) return;
  // Over to the owner's front and back behind it, at the height where it floats.
  const double y = root_->getPosition().y;
  // The side opposite to where the root rests: facing right it rests at -100, swoops to 100 and
  // returns.
  const double away = dir_ == GameMath::DirRight ? OffsetX : -OffsetX;
  root_->runAction(Sequence::create(
      {MoveTo::create(SWOOP_SECONDS, {away, y}), MoveTo::create(SWOOP_SECONDS, {-away, y})}));
}

void FabaoBoard::SetDirNumber(int dir) {
  if (dir != GameMath::DirRight && dir != GameMath::DirLeft) return;
  dir_ = dir;
  const Vec2 target{dir == GameMath::DirRight ? -OffsetX : OffsetX, height_};
  // A root still at height 0 has not been placed yet and jumps to its spot; later turns glide
  // there.
  if (root_->getPosition().y <= 0) {
    root_->setPosition(target);
  } else {
    root_->runAction(MoveTo::create(TURN_SECONDS, target));
  }
}

void FabaoBoard::SetHeight(double height) {
  height_ = height;
  SetDirNumber(dir_);
}

void FabaoBoard::SetOpacity(int value) {
  if (model_) model_->GetSprite().setOpacity(value);
}

}  // namespace ostrel
