/*
 * Keeps the nodes that draw one scene object in step with its position, depth, scale, tint,
 * opacity and visibility. Setters such as SetOpacity and SetRotation store their value and walk
 * the nodes that exist, while EnsureCoreNode and MakeLayerSprite read the stored values for nodes
 * made later. An animation request goes through ChangeLayerResFrameAnim, which records it before
 * looking at visibility, so that SetVisible can replay it through the same method. Events reach
 * the owner from a listener on the sprite or, for a hidden object, from a timer.
 */
#include "client/core/DrawObj.h"

#include <algorithm>
#include <cmath>

#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/ports/StoryPort.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

constexpr int FIRST_ENDLESS_LOOPS = 10;

// A given scene wins, then the render unit's stage once that is set up, then the host's scene, so
// an object can be built before RenderUnit::InitAsMainStage has run.
GameScene& SceneOf(GameScene* given) {
  if (given != nullptr) return *given;
  if (HandleRenderUnit != nullptr && HandleRenderUnit->GetCoreScene() != nullptr)
    return *HandleRenderUnit->GetCoreScene();
  return HostAdapter::GetGameScene();
}

bool KeepsItsScale(int layer) {
  return std::ranges::find(NotScaleLayer, layer) != NotScaleLayer.end();
}

}  // namespace

DrawObj::DrawObj(DrawObjOwner& owner, GameScene* scene)
    : scene_obj_(&owner), core_game_scene_(&SceneOf(scene)) {}

// The owner pointer is cleared and the listener guard revoked before the nodes go: sprites are
// shared, so a caller that kept one may hold it longer than this object lives. The timer is reset
// here too, because its callback captures this object directly.
DrawObj::~DrawObj() {
  scene_obj_ = nullptr;
  core_game_scene_ = nullptr;
  lifetime_.Revoke();
  timer_quest_.Reset();
  for (const Group& group : core_nodes_) group.node->removeFromParent();
  core_nodes_.clear();
  anim_cache_.clear();
}

void DrawObj::SetPos(double x, double y) {
  // Stored before the depth is set, because SetLocalZOrder may make the scene-object group node,
  // and EnsureCoreNode places a new node at core_pos_.
  core_pos_ = {x, y};
  for (const Group& group : core_nodes_) group.node->setPosition(core_pos_);
  // At y 120 the depth is -120 and at y 80 it is -80; the second is greater, so that object draws
  // in front. With an offset of 5 they become -115 and -75.
  SetLocalZOrder(static_cast<int>(std::lround(-y)));
}

void DrawObj::SetLocalZOrder(int z) {
  zorder_ = z + zorder_offest_;
  EnsureCoreNode(GRQ_SCENE_OBJ).node->setLocalZOrder(zorder_);
}

NodePtr DrawObj::GetLayerNode(int group, int layer) {
  const NodePtr* tracked = FindTracked(EnsureCoreNode(group), layer);
  return tracked != nullptr ? *tracked : nullptr;
}

Node* DrawObj::GetCoreNode(int group) const {
  const auto found = std::ranges::find(core_nodes_, group, &Group::group);
  return found != core_nodes_.end() ? found->node.get() : nullptr;
}

void DrawObj::AttachNode(NodePtr node, std::optional<Vec2> position, int group, int layer, bool is_save) {
  if (!node) return;
  Group& core = EnsureCoreNode(group);
  core.node->addChild(node, layer, layer);  // Takes it from its old parent, alive.
  // A node that joins a hidden object must be hidden here, since SetVisible returns early when the
  // state does not change and would not reach it.
  if (!visible_ && CanVisible(group, layer)) node->setVisible(false);
  if (position) node->setPosition(*position);
  // The shadow is kept even without the save flag, so that GetShadowSprite and SetAllVisible can
  // reach it.
  if (group == GRQ_SHADOW && layer == InnerLayerType::Shadow) shadow_sprite_ = node;
  if (is_save) Track(core, layer, std::move(node));
}

std::shared_ptr<AnimateSprite> DrawObj::ChangeLayerResFrameAnim(int group, int layer,
                                                                std::string_view anim_path,
                                                                std::string_view anim_name,
                                                                const LayerAnimOptions& options) {
  Group& core = EnsureCoreNode(group);
  // Recorded before the checks below, so a request that plays nothing now is still replayed on
  // showing, and an empty request replaces the earlier one instead of letting it come back.
  Remember(group, layer, anim_path, anim_name, options);
  const NodePtr* tracked = FindTracked(core, layer);
  std::shared_ptr<AnimateSprite> sprite =
      tracked != nullptr ? std::dynamic_pointer_cast<AnimateSprite>(*tracked) : nullptr;

  if (anim_path.empty() || anim_name.empty()) {
    if (sprite) sprite->setStop();
    return sprite;
  }

  // Drops a Stop still waiting from a hidden request. If the object is shown 0.2 seconds after
  // such a request, the replay passes here and the owner does not hear an end while the animation
  // is running.
  timer_quest_.Reset();
  // CanVisible limits this to layers that follow the object's visibility. A name board on a hidden
  // object therefore goes on to play, unless a story is running.
  if (!visible_ && CanVisible(group, layer)) {
    const bool ends = options.loops && *options.loops < FIRST_ENDLESS_LOOPS;
    // The owner may be waiting for the end of an animation that will not play. A body request with
    // 3 loops gets its Stop from the timer; one with 12 loops or no count is endless and gets
    // none, unless has_callback is set.
    if (options.has_callback || (IsMain(group, layer) && ends)) StartHiddenEndTimer(sprite);
    return nullptr;
  }

  // A tracked node that is no animation (one attached with the save flag) gives way to a new sprite.
  if (!sprite) sprite = MakeLayerSprite(core, layer, options);
  if (options.rotation) sprite->setRotation(*options.rotation);
  // The height offset is included because SetHeightOffset later adds only the difference. With y
  // 20 and offset 30 the sprite stands at 50; changing the offset to 45 lifts it by 15 to 65,
  // which is again 20 plus the offset.
  if (options.position) sprite->setPosition(options.position->x, options.position->y + height_offset_);

  int loops = options.loops.value_or(COMMON_CONSTS::MAX_LOOPS);
  // A count of 9 is passed on as 9, while 10 and a missing count both become MAX_LOOPS.
  if (loops >= FIRST_ENDLESS_LOOPS) loops = COMMON_CONSTS::MAX_LOOPS;
  sprite->setAnimate(anim_path, anim_name, loops, options.delay_per_unit.value_or(DEF_DELAY_PER_UNIT),
                     options.is_flip_x.value_or(false));
  if (options.is_pause_last_frame) sprite->setIsPauseLastFrame(*options.is_pause_last_frame);
  // With a start time of 10.0 and a frame clock at 10.6, the sprite is set 0.6 seconds into its
  // animation. A start time that is not yet past leaves it at the beginning.
  if (options.anim_start_time && *options.anim_start_time < Status.NowTime)
    sprite->setElapsed(Status.NowTime - *options.anim_start_time);
  return sprite;
}

// Runs only when the layer has no animation sprite yet; later requests reuse the sprite, so the
// listener is added once and events are not reported twice. The new sprite takes the stored
// opacity, scale, tint and height, each under the same rule that its setter follows.
std::shared_ptr<AnimateSprite> DrawObj::MakeLayerSprite(Group& group, int layer,
                                                        const LayerAnimOptions& options) {
  auto sprite = AnimateSprite::create();
  if (IsMain(group.group, layer)) main_animate_ = sprite;
  if (IsMain(group.group, layer) || options.has_callback) {
    sprite->addEventListener(
        lifetime_.Guard([this](AnimateSprite& sender, AnimateEventType event, int frame) {
          if (scene_obj_ != nullptr) scene_obj_->OnMainAnimateCallback(&sender, event, frame);
        }));
  }
  if (opacity_ != DEF_OPACITY && CanOpacity(group.group, layer)) sprite->setOpacity(opacity_);
  const double off_scale = options.off_scale.value_or(1);
  if ((scale_ != DEF_SCALE || off_scale != 1) && !KeepsItsScale(layer)) sprite->setScale(scale_ * off_scale);
  if (!IsC3bEqual(color_, COLOR3B::WHITE) && CanSetColor(group.group, layer)) sprite->setColor(color_);
  if (HasHeightOffset(group.group, layer)) sprite->setPositionY(sprite->getPositionY() + height_offset_);
  // The layer id doubles as the tag, which SetScale and SetVisible read back to tell which layer a
  // child belongs to.
  group.node->addChild(sprite, layer, layer);
  Track(group, layer, sprite);
  return sprite;
}

void DrawObj::StartHiddenEndTimer(const std::shared_ptr<AnimateSprite>& sprite) {
  if (GlobalTimerQuest == nullptr) return;
  timer_quest_ = GlobalTimerQuest->AddDelayTimer(
      [this, weak = std::weak_ptr<AnimateSprite>(sprite)] {
        if (scene_obj_ != nullptr)
          scene_obj_->OnMainAnimateCallback(weak.lock().get(), AnimateEventType::Stop, 0);
      },
      HIDDEN_END_DELAY);
}

bool DrawObj::IsClick(double x, double y) const {
  // The point is made relative to the object before the sprite tests it: a click at (130, 250) on
  // an object at (100, 200) is tested as (30, 50).
  return main_animate_ && main_animate_->isClick(x - core_pos_.x, y - core_pos_.y);
}

double DrawObj::GetHeight() const {
  if (!main_animate_) return 0;
  // A frame 120 high at scale 1.5 with an offset of 30 gives 210.
  return main_animate_->getHeight() * main_animate_->getScaleY() + height_offset_;
}

// Moves nodes by the change in offset instead of setting their height, so each layer keeps its own
// vertical position within the figure.
void DrawObj::SetHeightOffset(double height) {
  if (height == height_offset_) return;
  const double lift = height - height_offset_;
  height_offset_ = height;
  for (const Group& group : core_nodes_) {
    if (!HasHeightOffset(group.group, 0)) continue;
    for (const auto& [layer, node] : group.tracked) node->setPositionY(node->getPositionY() + lift);
  }
}

void DrawObj::SetScale(double scale, bool is_all) {
  scale_ = scale;
  for (const Group& group : core_nodes_) {
    if (group.group != GRQ_SCENE_OBJ) {
      group.node->setScale(scale);
      continue;
    }
    // Walks the children, not the tracked list, so nodes attached without the save flag are scaled
    // too.
    for (const NodePtr& child : group.node->getChildren()) {
      if (is_all || CanScale(group.group, child->getTag())) child->setScale(scale);
    }
  }
}

void DrawObj::SetOpacity(int opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  for (const Group& group : core_nodes_) {
    for (const auto& [layer, node] : group.tracked) {
      if (CanOpacity(group.group, layer)) node->setOpacity(opacity);
    }
  }
}

void DrawObj::SetRotation(double degrees) {
  rotation_ = degrees;
  for (const Group& group : core_nodes_) group.node->setRotation(degrees);
}

void DrawObj::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Must be set before the replay below, or ChangeLayerResFrameAnim would still see a hidden
  // object and play nothing.
  visible_ = visible;
  for (const Group& group : core_nodes_) {
    // Other groups can be switched as a whole, but the scene-object group also holds boards that
    // may have to stay on screen, so its children are switched one by one.
    if (group.group != GRQ_SCENE_OBJ) {
      if (CanVisible(group.group, 0)) group.node->setVisible(visible);
      continue;
    }
    for (const NodePtr& child : group.node->getChildren()) {
      const int layer = child->getTag();
      if (!CanVisible(group.group, layer)) continue;
      child->setVisible(visible);
      // Only animations that can be replayed from the cache are stopped; other sprites are just
      // hidden.
      if (visible || !IsRemembered(group.group, layer)) continue;
      if (auto* sprite = dynamic_cast<AnimateSprite*>(child.get())) sprite->setStop();
    }
  }
  if (!visible) return;
  // Each replay writes its entry again, so the walk goes over a copy.
  for (const LayerAnim& anim : std::vector(anim_cache_)) {
    ChangeLayerResFrameAnim(anim.group, anim.layer, anim.anim_path, anim.anim_name, anim.options);
  }
}

void DrawObj::SetAllVisible(bool visible) {
  // Shares the flag with SetVisible, so a following SetVisible with the same value returns at once
  // and replays nothing.
  visible_ = visible;
  for (const Group& group : core_nodes_) {
    if (group.group != GRQ_SCENE_OBJ) {
      group.node->setVisible(visible);
      continue;
    }
    for (const NodePtr& child : group.node->getChildren()) child->setVisible(visible);
  }
  if (shadow_sprite_) shadow_sprite_->setVisible(visible);
}

void DrawObj::SetColor(Color3B color) {
  if (IsC3bEqual(color, color_)) return;
  color_ = color;
  for (const Group& group : core_nodes_) {
    for (const auto& [layer, node] : group.tracked) {
      if (CanSetColor(group.group, layer)) node->setColor(color);
    }
  }
}

// Stores nothing, unlike SetColor, so it acts on the nodes tracked at the time of the call.
void DrawObj::MakeGray(bool is_gray) {
  for (const Group& group : core_nodes_) {
    for (const auto& [layer, node] : group.tracked) HostAdapter::makeGray(*node, is_gray);
  }
}

void DrawObj::SetAllFrameInterval(double seconds) {
  for (const Group& group : core_nodes_) {
    for (const auto& [layer, node] : group.tracked) {
      if (auto* sprite = dynamic_cast<AnimateSprite*>(node.get())) sprite->setFrameInterval(seconds);
    }
  }
}

bool DrawObj::CanScale(int group, int layer) const {
  return group != GRQ_SCENE_OBJ || !KeepsItsScale(layer);
}

bool DrawObj::CanOpacity(int group, int layer) const {
  return group != GRQ_SCENE_OBJ + 1 || layer != InnerLayerType::AutoEffect;
}

// The shadow does not follow the object's visibility, and the select, name and title boards follow
// it only while a story is running. SetAllVisible bypasses these rules.
bool DrawObj::CanVisible(int group, int layer) const {
  if (group == GRQ_SHADOW) return false;
  if (group != GRQ_SCENE_OBJ) return true;
  const bool is_board =
      layer == InnerLayerType::Select || layer == InnerLayerType::Name || layer == InnerLayerType::Title;
  return !is_board || StoryPort::Get().GetIsStoring();
}

DrawObj::Group* DrawObj::FindGroup(int group) {
  const auto found = std::ranges::find(core_nodes_, group, &Group::group);
  return found != core_nodes_.end() ? &*found : nullptr;
}

// A scene-object group node made while the object is hidden stays shown, for its layers follow the object's
// visibility one by one and showing the object again shows only them.
DrawObj::Group& DrawObj::EnsureCoreNode(int group) {
  if (Group* found = FindGroup(group)) return *found;
  // The reference points into a vector, so it is valid only until another group is made; callers
  // must not keep it across a further EnsureCoreNode for a new group.
  Group& made = core_nodes_.emplace_back(Group{group, Node::create(), {}});
  core_game_scene_->addChildToRenderGroup(made.node, group);
  made.node->setPosition(core_pos_);
  if (rotation_ != DEF_ROTATION) made.node->setRotation(rotation_);
  if (!visible_ && group != GRQ_SCENE_OBJ && CanVisible(group, 0)) made.node->setVisible(false);
  return made;
}

NodePtr* DrawObj::FindTracked(Group& group, int layer) {
  const auto found = std::ranges::find(group.tracked, layer, &std::pair<int, NodePtr>::first);
  return found != group.tracked.end() ? &found->second : nullptr;
}

void DrawObj::Track(Group& group, int layer, NodePtr node) {
  if (NodePtr* tracked = FindTracked(group, layer)) {
    *tracked = std::move(node);
  } else {
    group.tracked.emplace_back(layer, std::move(node));
  }
}

void DrawObj::Remember(int group, int layer, std::string_view anim_path, std::string_view anim_name,
                       const LayerAnimOptions& options) {
  // There is one entry for each pair of group and layer, so repeated requests do not grow the
  // cache and a replay starts only the latest animation.
  const auto found = std::ranges::find_if(
      anim_cache_, [&](const LayerAnim& anim) { return anim.group == group && anim.layer == layer; });
  LayerAnim& anim = found != anim_cache_.end() ? *found : anim_cache_.emplace_back();
  // Assigned in place, so that a turn of a walker reuses the storage of the names it had.
  anim.group = group;
  anim.layer = layer;
  anim.anim_path.assign(anim_path);
  anim.anim_name.assign(anim_name);
  anim.options = options;
}

bool DrawObj::IsRemembered(int group, int layer) const {
  return std::ranges::any_of(
      anim_cache_, [&](const LayerAnim& anim) { return anim.group == group && anim.layer == layer; });
}

}  // namespace ostrel
