#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "client/gameui/displays/SheetDisplay.h"

namespace ostrel {

class AnimateSprite;

// The interface effect that a CommonDisplay shows with its figure. An id of 0 or below is none.
struct AttachedEffect {
  int effect_id = 0;
  double frame_interval = FrameTime::Effect;
  int zorder = 10;
  Vec2 offset = {};
};

// A figure on a holder node, made anew by every Show, with an optional effect. Unlike ModelAnimate it mirrors
// only the facing left: every other direction needs a sheet of its own.
class CommonDisplay final : public SheetDisplay {
 public:
  // Answers the path of a sheet, or the name of an animation in it.
  using ResFunc = std::function<std::string(int id, std::string_view action, int dir_num)>;

  explicit CommonDisplay(Node* parent, int default_direction = GameMath::DirDown, ResFunc path_func = {},
                         ResFunc name_func = {}, std::string_view action = SceneObjState::Stand);
  ~CommonDisplay() override;

  // Does nothing until both functions are set. The figure stands at (x, y) of the holder.
  void Show(int id, bool keep_direction = false, double x = 0, double y = 0, int z_order = 0);
  // Removes the figure and the effect.
  void ClearAnim();
  void ShowAnim(bool visible) { GetAnimNode()->setVisible(visible); }

  // Both forget the attached effect. An empty function leaves the present one.
  void SetPathFunc(ResFunc path_func);
  void SetNameFunc(ResFunc name_func);

  void SetFrameTime(double seconds) { frame_interval_ = seconds; }  // From the next Show on.
  // These two hold for the present figure and for every later one.
  void SetIsPauseLastFrame(bool pause);
  void SetElapsed(double seconds);
  // These two hold for the present figure only.
  void SetViewRect(const Rect& rect);
  void CancelUseViewRect();
  void SetScaleX(double scale) { GetAnimNode()->setScaleX(scale); }
  void SetScaleY(double scale) { GetAnimNode()->setScaleY(scale); }

  // Shows the figure again with this effect.
  void AddEfffect(const AttachedEffect& effect);
  void InitAddEfffect() { effect_ = {}; }

 private:
  void UpdateAnim() override { Show(id_, true); }

  ResFunc path_func_;
  ResFunc name_func_;
  AttachedEffect effect_;
  std::shared_ptr<AnimateSprite> sprite_;
  NodePtr effect_sprite_;
  std::optional<double> elapsed_;
  bool is_pause_last_frame_ = false;
};

}  // namespace ostrel
