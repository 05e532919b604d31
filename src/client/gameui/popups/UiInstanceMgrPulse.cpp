// The pulsing highlights. Each is a child of the node it marks, and is found again by its name.

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr const char* CIRCLE_NAME = "circle_effect";
constexpr const char* RECT_NAME = "rect_effect";
constexpr int PULSE_ZORDER = 99;
// Both growth factors multiply the start scale, so an end scale left unset follows a start scale
// that the caller did set.
constexpr double CIRCLE_GROWTH = 2;
constexpr double RECT_GROWTH = 1.5;

// Both shapes share this. The name given here is what the Add methods check and RemovePulse looks
// for, so it has to be the same constant in all three places.
void AddPulse(Node& node, const char* name, const NodePtr& image, double time, double start, double end) {
  image->setName(name);
  image->setScale(start);
  image->runAction(RepeatForever::create(Sequence::create({
      Spawn::create({ScaleTo::create(time, end), FadeOut::create(time)}),
      CallFunc::create([self = image.get(), start] {
        // ScaleTo ends at a fixed scale and FadeOut at nothing, so without this reset the second
        // round would neither grow nor be seen. The capture is a raw pointer because a NodePtr
        // would let the action keep its own node alive.
        self->setScale(start);
        self->setOpacity(OPAQUE);
      }),
  })));
  node.addChild(image, PULSE_ZORDER);
}

void RemovePulse(Node* node, const char* name) {
  if (node == nullptr) return;
  if (const NodePtr image = node->getChildByName(name)) image->removeFromParent();
}

}  // namespace

void UiInstanceMgr::AddCircleEffect(Node* node, const CircleEffectOptions& options) {
  // A second call leaves the running ring as it is, whatever its options. To change them, delete
  // the effect first.
  if (node == nullptr || node->getChildByName(CIRCLE_NAME)) return;
  const Size size = node->getContentSize();
  const Vec2 center = size.center() + options.offset;
  const auto ring = XUI::CreateImageView(
      center.x, center.y,
      options.res_path.empty() ? ResPath::GetSkillIcon("common_exterior_effect") : options.res_path);
  if (!ring) return;
  // Only the widths count: a node 99 wide and a ring picture 50 wide give (99 + 1) / 50 = 2, and
  // the ring grows to 4.
  const double start = options.start_scale.value_or((size.width + 1) / ring->getContentSize().width);
  AddPulse(*node, CIRCLE_NAME, ring, options.time, start, options.end_scale.value_or(start * CIRCLE_GROWTH));
}

void UiInstanceMgr::DelCircleEffect(Node* node) {
  RemovePulse(node, CIRCLE_NAME);
}

void UiInstanceMgr::AddRectEffect(Node* node, const RectEffectOptions& options) {
  if (node == nullptr || node->getChildByName(RECT_NAME)) return;
  const Size size = node->getContentSize();
  const Vec2 center = size.center() + Vec2{options.offset_x, options.offset_y};
  // The nine-slice already has the node's size plus the offsets, so its scale starts from 1 and
  // not from a ratio of widths. A node of 100 by 40 with offset_w 10 gets a frame of 110 by 40,
  // which grows to 165 by 60.
  const auto frame = XUI::CreateImageViewScale9(
      center.x, center.y, size.width + options.offset_w, size.height + options.offset_h,
      options.res_path.empty() ? ResPath::GetCommon("img9_109") : options.res_path);
  if (!frame) return;
  if (options.color) frame->setColor(*options.color);
  const double start = options.init_size_scale;
  AddPulse(*node, RECT_NAME, frame, options.time, start,
           options.act_size_scale.value_or(start * RECT_GROWTH));
}

void UiInstanceMgr::DelRectEffect(Node* node) {
  RemovePulse(node, RECT_NAME);
}

}  // namespace ostrel
