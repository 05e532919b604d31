#pragma once

#include <concepts>
#include <functional>

#include "client/game/common/ResPath.h"
#include "client/gameui/displays/SheetDisplay.h"
#include "engine/AnimateSprite.h"

namespace ostrel {

// Chooses a sheet by id, action and sheet direction, like ResPath::GetMonsterAnimPath, or by the id alone,
// like ResPath::GetEffectUiAnimPath.
struct AnimPathFunc {
  AnimPathFunc() = default;
  AnimPathFunc(std::invocable<int, std::string_view, int> auto by_pose) : choose(std::move(by_pose)) {}
  AnimPathFunc(std::invocable<int> auto by_id)
      : choose([by_id](int id, std::string_view, int) { return by_id(id); }) {}

  std::function<ResPath::AnimPath(int id, std::string_view action, int dir_num)> choose;
};

// One animated figure in a window: a monster, a wing, a weapon, an effect.
//
//   boss_ = std::make_unique<ModelAnimate>(ResPath::GetMonsterAnimPath, &ui.Layout("layout_model"));
//   boss_->Show(model_id);
class ModelAnimate final : public SheetDisplay {
 public:
  explicit ModelAnimate(AnimPathFunc path_func, Node* parent = nullptr,
                        int default_direction = GameMath::DirDown,
                        std::string_view action = SceneObjState::Stand);

  // Shows the resource, facing the default direction.
  void Show(int id);
  void UpdateAnim() override;

  // Takes the figure off the screen for good.
  void RemoveFromParent();

  void SetPathFunc(AnimPathFunc path_func) { path_func_ = std::move(path_func); }  // From the next redraw on.
  void SetFrameInterval(double seconds);                                           // At once.
  void SetViewRect(const Rect& rect) { GetSprite().setViewRect(rect); }
  void CancelUseViewRect() { GetSprite().cancelUseViewRect(); }
  void SetIsPauseLastFrame(bool pause) { GetSprite().setIsPauseLastFrame(pause); }
  void SetStop() { GetSprite().setStop(); }
  void SetElapsed(double seconds) { GetSprite().setElapsed(seconds); }
  void SetVisible(bool visible) { GetSprite().setVisible(visible); }
  void MakeGray(bool is_gray);

  // GetAnimNode under its own type.
  AnimateSprite& GetSprite() const { return static_cast<AnimateSprite&>(*GetAnimNode()); }

 private:
  AnimPathFunc path_func_;
};

}  // namespace ostrel
