#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/InnerLayerType.h"
#include "engine/GameScene.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
enum class AnimateEventType;

// What a draw object needs of the scene object that owns it. The owner holds its draw object and deletes it
// before it goes, so the draw object never calls a gone owner.
class DrawObjOwner {
 public:
  // The events of the body animation. A hidden object plays nothing; the end of a finite body animation asked
  // for while hidden is reported as a Stop half a second later, with the layer's sprite or null.
  virtual void OnMainAnimateCallback(AnimateSprite* sprite, AnimateEventType event, int frame) = 0;

 protected:
  ~DrawObjOwner() = default;
};

// The layers whose nodes keep their own scale when the figure is scaled: the boards over it.
inline constexpr std::array NotScaleLayer{InnerLayerType::Name, InnerLayerType::Title, InnerLayerType::Face,
                                          InnerLayerType::TaskMark};

// How a layer's frame animation plays; a missing value takes its default.
struct LayerAnimOptions {
  std::optional<bool> is_flip_x;         // false
  std::optional<double> delay_per_unit;  // Seconds per frame: 0.15.
  bool has_callback = false;             // The owner hears this layer's events too.
  std::optional<int> loops;              // 1 to 9 plays; 10 or more, and none, without end.
  std::optional<bool> is_pause_last_frame;
  std::optional<Vec2> position;     // In the group node; lifted by the height offset.
  std::optional<double> off_scale;  // Times the figure's scale: 1.
  std::optional<double> rotation;
  std::optional<double> anim_start_time;  // On the frame clock: a later start joins the animation midway.
};

// The visible model of one scene object. In each render group that it uses it owns one group node at the
// object's world position, and under it the object's layers, one per layer id (InnerLayerType), with z-order
// and tag equal to the id. It applies scale, opacity, visibility, tint, grey and rotation to the layers by
// fixed rules, sorts objects by depth, and remembers each layer's last animation, so that a hidden object
// plays nothing and shows its latest animations again when it is shown.
class DrawObj {
 public:
  static constexpr double DEF_SCALE = 1;
  static constexpr double DEF_ROTATION = 0;
  static constexpr int DEF_OPACITY = 255;
  static constexpr bool DEF_VISIBLE = true;
  static constexpr double HIDDEN_END_DELAY = 0.5;  // Seconds after which a hidden body animation ends.
  static constexpr double DEF_DELAY_PER_UNIT = 0.15;

  // Draws into the main stage's game scene, or into `scene` when given.
  explicit DrawObj(DrawObjOwner& owner, GameScene* scene = nullptr);
  ~DrawObj();
  DrawObj(const DrawObj&) = delete;
  DrawObj& operator=(const DrawObj&) = delete;

  // Moves every group node; the depth becomes -y, so that an object lower on the screen draws over one
  // higher.
  void SetPos(double x, double y);
  Vec2 GetPos() const { return core_pos_; }
  void SetZorderOffest(int offset) { zorder_offest_ = offset; }
  void SetLocalZOrder(int z);  // z plus the offset, on the scene-object group node.
  int GetLocalZOrder() const { return zorder_; }

  // The tracked node of a layer, or null. Makes the group node when it is missing.
  NodePtr GetLayerNode(int group, int layer);
  // The group node, or null; it is made by the operations that name its group.
  Node* GetCoreNode(int group) const;

  // Moves a ready-made node into a layer. With `is_save` it becomes the layer's tracked node, which the rules
  // of opacity, tint, grey, height and frame interval reach. A null node is ignored.
  void AttachNode(NodePtr node, std::optional<Vec2> position = {}, int group = GRQ_SCENE_OBJ, int layer = 0,
                  bool is_save = false);

  // Plays a layer's frame animation, restarting it; an empty path or name stops the layer's sprite, which
  // stays attached. Answers the layer's sprite, or null when a hidden object plays nothing.
  std::shared_ptr<AnimateSprite> ChangeLayerResFrameAnim(int group, int layer, std::string_view anim_path,
                                                         std::string_view anim_name,
                                                         const LayerAnimOptions& options = {});

  static bool IsMain(int group, int layer) { return group == GRQ_SCENE_OBJ && layer == InnerLayerType::Main; }
  const std::shared_ptr<AnimateSprite>& GetMainAnimate() const { return main_animate_; }
  const NodePtr& GetShadowSprite() const { return shadow_sprite_; }

  // Whether a world point hits the body's frame; false without a body.
  bool IsClick(double x, double y) const;
  // The body's height as drawn, with its scale, plus the height offset; 0 without a body.
  double GetHeight() const;
  double GetHightOffest() const { return height_offset_; }
  void SetHeightOffset(double height);

  // The scene-object layers take the scale unless they keep their own (NotScaleLayer) and `is_all` is
  // false; the other groups are scaled whole.
  void SetScale(double scale, bool is_all = false);
  double GetScale() const { return scale_; }
  void SetOpacity(int opacity);
  int GetOpacity() const { return opacity_; }
  void SetRotation(double degrees);
  double GetRotation() const { return rotation_; }

  // Hides or shows the layers that follow the object's visibility; hiding stops the remembered animations,
  // showing plays each layer's latest one again.
  void SetVisible(bool visible);
  bool IsVisible() const { return visible_; }
  // Hides or shows everything, boards and shadow too; plays and stops nothing.
  void SetAllVisible(bool visible);

  void SetColor(Color3B color);  // Tints the tracked scene-object layers from 40 to 60.
  Color3B GetColor() const { return color_; }
  void MakeGray(bool is_gray);  // Every tracked node; the tint stays as it is.
  void SetAllFrameInterval(double seconds);

  // The per-layer rules.
  bool CanScale(int group, int layer) const;
  bool CanOpacity(int group, int layer) const;
  bool CanVisible(int group, int layer) const;
  static bool HasHeightOffset(int group, int /*layer*/) { return group != GRQ_SHADOW; }
  static bool CanSetColor(int group, int layer) {
    return group == GRQ_SCENE_OBJ && layer >= InnerLayerType::FIRST_TINTED &&
           layer <= InnerLayerType::LAST_TINTED;
  }

 private:
  struct Group {
    int group = 0;
    NodePtr node;
    std::vector<std::pair<int, NodePtr>> tracked;  // By layer id.
  };
  struct LayerAnim {
    int group = 0;
    int layer = 0;
    std::string anim_path;
    std::string anim_name;
    LayerAnimOptions options;
  };

  Group* FindGroup(int group);
  Group& EnsureCoreNode(int group);
  static NodePtr* FindTracked(Group& group, int layer);
  static void Track(Group& group, int layer, NodePtr node);
  void Remember(int group, int layer, std::string_view anim_path, std::string_view anim_name,
                const LayerAnimOptions& options);
  bool IsRemembered(int group, int layer) const;
  std::shared_ptr<AnimateSprite> MakeLayerSprite(Group& group, int layer, const LayerAnimOptions& options);
  void StartHiddenEndTimer(const std::shared_ptr<AnimateSprite>& sprite);

  DrawObjOwner* scene_obj_;
  GameScene* core_game_scene_;
  Vec2 core_pos_;
  std::vector<Group> core_nodes_;  // In the order of their making.
  std::vector<LayerAnim> anim_cache_;
  std::shared_ptr<AnimateSprite> main_animate_;
  NodePtr shadow_sprite_;
  double scale_ = DEF_SCALE;
  double rotation_ = DEF_ROTATION;
  int opacity_ = DEF_OPACITY;
  bool visible_ = DEF_VISIBLE;
  Color3B color_;
  double height_offset_ = 0;
  int zorder_offest_ = 0;
  int zorder_ = 0;
  Subscription timer_quest_;
  Lifetime lifetime_;
};

}  // namespace ostrel
