#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/gameui/popups/MenuEntry.h"
#include "engine/Node.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class AnimateSprite;
class CustomMenu;
class QuickBuy;
class RewardBar;
class XRichText;

// Where a countdown view stands on the screen.
struct CountdownLayout {
  double x = 0;
  double y = 0;
  Size content_size = {};
  Vec2 anchor_point = ANCHOR_CENTER;
};

// How a countdown view draws its number: the digit 5 is "res/xui/<folder_name>/<num_type>5.png".
struct CountdownDigits {
  std::shared_ptr<XRichText> num_node = {};  // Without one, a new one that shows 0.
  std::string num_type = "zdl_y_";
  std::string folder_name = "scene";
};

inline constexpr double PULSE_SECONDS = 0.4;

struct CircleEffectOptions {
  double time = PULSE_SECONDS;
  std::optional<double> start_scale = {};  // By default the ring starts just wider than the node...
  std::optional<double> end_scale = {};    // ...and doubles.
  std::string res_path = {};
  Vec2 offset = {};
};

struct RectEffectOptions {
  double init_size_scale = 1;
  std::optional<double> act_size_scale = {};  // By default 1.5 times the start.
  double offset_x = 0;
  double offset_y = 0;
  double offset_w = 0;  // Added to the node's size.
  double offset_h = 0;
  std::optional<Color3B> color = {};
  std::string res_path = {};
  double time = PULSE_SECONDS;
};

// Owns the popups that many features share (quick buy, the reward bar, the role menu) and makes a few screen
// effects: an animation in the centre, countdowns in digit pictures, and pulsing highlights.
class UiInstanceMgr : public Singleton<UiInstanceMgr> {
 public:
  using TickCallback = std::function<void(double elapse_time, double total_time)>;

  struct CountdownView {
    NodePtr layout;
    CountdownDigits num_t;
    Lifetime lifetime;
  };

  UiInstanceMgr();
  ~UiInstanceMgr();

  // The callback hears only of the bar's close.
  void OpenRewardBar(double seconds = 0, std::function<void(bool is_shown)> show_callback = {});
  void CloseRewardBar();

  // Nothing without entries. `point` is the menu's top-left corner; without one it is centred.
  void OpenCustomMenu(std::vector<MenuEntry> items, MenuRole param, std::optional<Vec2> point = {},
                      std::function<void()> close_callback = {});

  // Plays a scene effect once in the screen's centre.
  void ShowEffectAnim(int effect_id, double scale);

  // Shows the seconds left over `images` until they have run out, and answers the container. A key that has a
  // view keeps it, running as it is. Without seconds the view never counts, and stays until it is removed.
  // The key is also that of the countdown in CountDownManager.
  NodePtr CreateOneCountdownView(const std::string& key, int seconds, const CountdownLayout& layout = {},
                                 CountdownDigits digits = {}, const std::vector<NodePtr>& images = {},
                                 TickCallback on_tick = {});
  void DelOneCountDownView(std::string_view key);
  // Null for a key without a view. `on_tick` runs before the number is drawn, so it may change the digits.
  CountdownView* GetCountdownView(std::string_view key);

  // A node has at most one highlight of each shape. A null node is ignored.
  static void AddCircleEffect(Node* node, const CircleEffectOptions& options = {});
  static void DelCircleEffect(Node* node);
  static void AddRectEffect(Node* node, const RectEffectOptions& options = {});
  static void DelRectEffect(Node* node);

 private:
  std::unique_ptr<RewardBar> reward_bar_;
  std::unique_ptr<QuickBuy> quick_buy_view_;
  std::unique_ptr<CustomMenu> custom_menu_;
  std::shared_ptr<AnimateSprite> effect_anim_;
  std::map<std::string, CountdownView, std::less<>> coutdown_view_list_;
};

}  // namespace ostrel
