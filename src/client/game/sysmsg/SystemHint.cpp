/*
 * Shows short notices over the game through floating channels and two marquees. Each floating
 * channel keeps a deque of nodes, oldest first: a new notice enters at the back, the oldest is
 * reused or removed when the channel is full, and then the whole deque, the newcomer included, is
 * raised. A start position is therefore where a notice begins its rise, not where it comes to
 * rest. Marquee texts are queued at once but started only while is_loading_ is false, which a
 * scene event brings about. The bubble for a silent server stands apart and has a single node.
 */
#include "client/game/sysmsg/SystemHint.h"

#include <cmath>
#include <cstdlib>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/systool/EventSystem.h"
#include "engine/actions/Actions.h"

namespace ostrel {

// A channel of outlined lines, each of which pushes the older ones up.
struct SystemHint::LineChannel {
  size_t capacity;
  double font_size;
  Color3B color;
  // The width at which the text wraps; ShowLine then shrinks the node to the width that the text
  // really takes.
  double width;
  bool ignored_link;
  double stay_seconds;
  int zorder;
};

namespace {

constexpr int HINT_LAYER = COMMON_CONSTS::ZORDER_SYSTEM_HINT;
constexpr double MOTION_SECONDS = 0.5;  // Of every rise and fade.
constexpr double STAY_SECONDS = 2.5;
constexpr double LINE_GAP = 5;
constexpr int LOW_LAYER = 999;

namespace FLOATINGTEXT {
constexpr double DELAYTIME = 2;
constexpr size_t QUENESIZE = 3;
constexpr double SIZE = 24;
constexpr Color3B COLOR = COLOR3B::YELLOW;
constexpr double OWN_RISE = 20;
// A new label is given both moves, its own 20 and this 30, while the older ones get only the 30.
constexpr double PUSH = 30;
}  // namespace FLOATINGTEXT

// The centre boxes and the icon floats.
constexpr Size BOX_SIZE{738, 30};
constexpr size_t BOX_CAPACITY = 3;
// Two more than the height of a box, so stacked boxes keep a gap of 2.
constexpr double BOX_PUSH = 32;
constexpr int BOX_TEXT_TAG = 1;

constexpr Size BUBBLE_SIZE{371.4, 227};

void AddToHintLayer(const NodePtr& node) {
  HandleRenderUnit->AddUi(node, HINT_LAYER, HINT_LAYER);
}

ActionPtr Rise(double distance) {
  return MoveBy::create(MOTION_SECONDS, {0, distance});
}

ActionPtr StayAndFade(double stay_seconds) {
  // The node ends up hidden but still attached, so that ReuseOrCreate can take it up again. Where
  // the node should go for good, RemoveSelf has to follow in the caller's sequence.
  return Sequence::create({DelayTime::create(stay_seconds), FadeOut::create(MOTION_SECONDS), Hide::create()});
}

template <class Nodes>
void RaiseAll(const Nodes& nodes, double distance) {
  for (const auto& node : nodes) node->runAction(Rise(distance));
}

// Makes the newest node of a channel that keeps its nodes: the oldest one when it is full.
template <class Nodes, class Create>
auto& ReuseOrCreate(Nodes& nodes, size_t capacity, const Create& create) {
  // With a capacity of 3, the first three notices create nodes and the fourth takes over the node
  // of the first. The caller must set text and position anew, since a reused node still has its
  // old ones.
  if (nodes.size() < capacity) return *nodes.emplace_back(create());
  // A copy of the pointer, which keeps the node alive while it is in no list.
  const auto node = nodes.front();
  nodes.pop_front();
  // The former notice may still be rising or fading; its remaining actions would move or hide the
  // new one. If they had already ended, the node is transparent and hidden, which the next two
  // lines undo.
  node->stopAllActions();
  node->setVisible(true);
  node->setOpacity(OPAQUE);
  return *nodes.emplace_back(node);
}

// The same for a channel that removes them.
void PushOutOldest(std::deque<NodePtr>& nodes, size_t capacity, NodePtr newest) {
  // The newcomer is counted first, so with a capacity of 3 the fourth node pushes out the first.
  // At most one node is removed per call, which is enough because each call adds just one.
  nodes.push_back(std::move(newest));
  if (nodes.size() <= capacity) return;
  nodes.front()->removeFromParent();
  nodes.pop_front();
}

// An empty box around a centred rich text.
NodePtr CreateBox() {
  const auto box = XUI::CreateLayout(0, 0, BOX_SIZE.width, BOX_SIZE.height);
  const auto text =
      XUI::CreateRichText(BOX_SIZE.center().x, BOX_SIZE.center().y, BOX_SIZE.width, BOX_SIZE.height);
  XUI::RichTextSetCenter(*text);
  text->setVerticalAlignment(RichVAlignment::VA_CENTER);
  // The tag is how TextOfBox finds the text again. The order of 1 also keeps the text above a
  // background that is added later without an order.
  box->addChild(text, BOX_TEXT_TAG, BOX_TEXT_TAG);
  AddToHintLayer(box);
  return box;
}

NodePtr CreateBoxWithBackground() {
  constexpr Rect CAPS{140, 8, 49, 15};
  const NodePtr box = CreateBox();
  box->addChild(XUI::CreateImageViewScale9(BOX_SIZE.center().x, BOX_SIZE.center().y, BOX_SIZE.width,
                                           BOX_SIZE.height, ResPath::GetCommon("bg_110"), true, CAPS));
  return box;
}

XRichText& TextOfBox(const Node& box) {
  // Only for boxes made by CreateBox: neither the presence of the child nor its type is checked.
  return static_cast<XRichText&>(*box.getChildByTag(BOX_TEXT_TAG));
}

NodePtr CreateNetBubble() {
  constexpr double PAINTING_HEIGHT = 496;
  constexpr Rect SPEECH_CAPS{33.55, 5.25, 21.95, 8.25};
  constexpr Size SPEECH_MARGIN{23.5, 18.5};
  const auto bubble = XLayout::create(BUBBLE_SIZE.width, BUBBLE_SIZE.height);
  // Without the painting the bubble is still built, with the text alone.
  if (const auto painting = XUI::CreateImageView(82.4, 113.5, ResPath::GetBigPainting("beauty"), false)) {
    // Scales by 227 / 496, about 0.46, so that a painting 496 high fills the height of the bubble.
    painting->setScale(BUBBLE_SIZE.height / PAINTING_HEIGHT);
    bubble->addChild(painting);
  }
  constexpr Rect TEXT_BOX{163, 78.5, 200, 63};
  const auto text = XUI::CreateText(TEXT_BOX.center().x, TEXT_BOX.center().y, TEXT_BOX.width, TEXT_BOX.height,
                                    Language::Text("Common", "NetIsNoBest"),
                                    {.h_alignment = TextHAlignment::LEFT, .font_size = 18});
  // The speech box is drawn around the lines as they are laid out from the top left of their box, so that no
  // text, whatever its length or font, runs past its edge.
  const Size lines = text->getTextSize();
  // Lines measuring 120 by 20 have their centre at 163 + 60 = 223 and 141.5 - 10 = 131.5; the
  // speech box around them becomes 120 + 47 = 167 wide and 20 + 37 = 57 high.
  const Vec2 lines_center{TEXT_BOX.x + lines.width / 2, TEXT_BOX.maxY() - lines.height / 2};
  bubble->addChild(XUI::CreateImageViewScale9(
      lines_center.x, lines_center.y, lines.width + 2 * SPEECH_MARGIN.width,
      lines.height + 2 * SPEECH_MARGIN.height, ResPath::GetCommon("bg_word_remind"), true, SPEECH_CAPS));
  // Added after the speech box, so that it is drawn over it.
  bubble->addChild(text);
  return bubble;
}

}  // namespace

SystemHint::SystemHint()
    : Singleton(this, "SystemHint"),
      marquee_({.background = "bg_112", .y = -55}),
      platform_marquee_({.background = "bg_131", .y = 160}) {
  // An object that did not become the instance listens to no events. The handlers capture this, so
  // the subscriptions are members; bindings_ is declared last and is thus destroyed before the
  // marquees that the handlers use.
  if (!IsInstance()) return;
  EventSystem& events = *GlobalEventSystem;
  bindings_.push_back(events.Bind(SceneEventType::SCENE_LOADING_STATE_QUIT, [this] { IsLodingFinish(); }));
  bindings_.push_back(
      events.Bind(SceneEventType::SCENE_CHANGE_COMPLETE, [this](int, int) { OnSceneChangeComplete(); }));
  bindings_.push_back(events.Bind(LoginEventType::GAME_SERVER_SILENT, [this] { ShowNetUnstableTips(); }));
}

void SystemHint::FloatingText(Node* parent, std::string text, double x, double y) {
  // The queue is shared by all parents: a label under one node counts towards the limit of 3 and
  // is pushed up by labels shown under another.
  if (parent == nullptr || text.empty()) return;
  const auto label = XUI::CreateText(x, y, 0, 0, std::move(text),
                                     {.font_size = FLOATINGTEXT::SIZE, .color = FLOATINGTEXT::COLOR});
  parent->addChild(label, LOW_LAYER, LOW_LAYER);
  // Takes 0.5 + 2 = 2.5 seconds and then detaches the label. The queue still holds the label after
  // that, until newer ones push it out.
  label->runAction(Sequence::create(
      {Rise(FLOATINGTEXT::OWN_RISE), DelayTime::create(FLOATINGTEXT::DELAYTIME), RemoveSelf::create()}));
  PushOutOldest(text_quene_, FLOATINGTEXT::QUENESIZE, label);
  RaiseAll(text_quene_, FLOATINGTEXT::PUSH);
}

// Leaves the position to the caller, because it depends on the height that the text turns out to
// need.
XRichText& SystemHint::ShowLine(RichTextList& list, const LineChannel& channel, std::string_view text) {
  XRichText& line = ReuseOrCreate(list, channel.capacity, [&channel] {
    auto created = XUI::CreateRichText();
    // Positions given by the callers mean the lower left corner of the line.
    created->setAnchorPoint(0, 0);
    HandleRenderUnit->AddUi(created, channel.zorder, channel.zorder);
    return created;
  });
  // A reused node still has the shrunken size of its last text, so the full wrap width is restored
  // before parsing.
  line.setContentWH(channel.width, 0);
  RichTextUtil::ParseRichText(line, text, channel.font_size, channel.color,
                              {channel.ignored_link, {.outline_size = XUI::OUTLINE_SIZE}});
  const Size size = line.getInnerContainerSize();
  line.setContentWH(std::ceil(size.width), size.height);  // Rounded up, so that it wraps as it did.
  line.refreshView();
  line.runAction(StayAndFade(channel.stay_seconds));
  RaiseAll(list, size.height + LINE_GAP);
  return line;
}

void SystemHint::FloatingLabel(std::string_view text) {
  constexpr LineChannel CHANNEL{.capacity = 5,
                                .font_size = 18,
                                .color = COLOR3B::WHITE,
                                .width = 250,
                                .ignored_link = true,
                                .stay_seconds = STAY_SECONDS,
                                .zorder = LOW_LAYER};
  constexpr Vec2 TOP_LEFT{20, 40};
  XRichText& line = ShowLine(bottom_right_list_, CHANNEL, text);
  line.setPosition(BottomLeftClearOfChat(TOP_LEFT.x), TOP_LEFT.y - line.getContentSize().height);
}

// The chat window, docked at the screen's left edge, has its input bar at the bottom, where the bottom-left
// lines would lie over what the player types; while it is open they start past its right edge instead.
double SystemHint::BottomLeftClearOfChat(double left) {
  if (ViewManager::Instance == nullptr || !ViewManager::Instance->IsOpen(ViewName::Chat)) return left;
  const XuiBaseView* chat = ViewManager::Instance->GetView(ViewName::Chat);
  // An open chat that has no view or no root node yet counts as closed. With a root 400 wide and a
  // left of 20, the line starts at 420. The place is chosen once per line and does not follow a
  // chat opened later.
  const Node* body = chat != nullptr ? chat->GetRootNode() : nullptr;
  return body != nullptr ? body->getContentSize().width + left : left;
}

void SystemHint::FloatingTopRightText(std::string_view text) {
  constexpr LineChannel CHANNEL{.capacity = 3,
                                .font_size = 20,
                                .color = COLOR3B::WHITE,
                                .width = 280,
                                .ignored_link = false,
                                .stay_seconds = STAY_SECONDS,
                                .zorder = HINT_LAYER};
  constexpr double BELOW_TOP = 320;
  XRichText& line = ShowLine(top_right_list_, CHANNEL, text);
  // The left edge is set by the wrap width of 280, not by the shrunken width, so short and long
  // lines begin at the same x.
  line.setPosition(HandleRenderUnit->GetWidth() - CHANNEL.width,
                   HandleRenderUnit->GetHeight() - BELOW_TOP - line.getContentSize().height);
}

void SystemHint::BroadCastTest(std::string_view text) {
  constexpr LineChannel CHANNEL{.capacity = 1,
                                .font_size = 22,
                                .color = COLOR3B::COLOR_1CF21C,
                                .width = 900,
                                .ignored_link = true,
                                .stay_seconds = 5,
                                .zorder = HINT_LAYER};
  constexpr double BOTTOM = 450;
  XRichText& line = ShowLine(broadcast_test_list_, CHANNEL, text);
  // Centred by the shrunken width, which ShowLine has set by now.
  line.setPosition((HandleRenderUnit->GetWidth() - line.getContentSize().width) / 2, BOTTOM);
}

void SystemHint::FloatingLayoutText(std::string_view text) {
  constexpr double FONT_SIZE = 25;
  constexpr Vec2 FROM_MIDDLE{0, 220};
  Node& box = ReuseOrCreate(top_center_list_, BOX_CAPACITY, CreateBoxWithBackground);
  RichTextUtil::ParseRichText(TextOfBox(box), text, FONT_SIZE, COLOR3B::YELLOW);
  // Needed for reused boxes above all, which earlier notices have pushed upwards.
  box.setPosition(HandleRenderUnit->GetSize().center() + FROM_MIDDLE);
  box.runAction(StayAndFade(STAY_SECONDS));
  RaiseAll(top_center_list_, BOX_PUSH);
}

void SystemHint::FloatingRichText(int number, std::string_view icon_name, std::string_view number_folder,
                                  std::string_view icon_folder) {
  constexpr double START_Y = 230;
  constexpr double OWN_RISE = 64;
  constexpr double STAY = 1.5;
  // Always a new box, unlike in FloatingLayoutText; PushOutOldest removes the old ones instead of
  // reusing them.
  const NodePtr box = CreateBox();
  const ResPath::Folder numbers{number_folder};
  XRichText& images = TextOfBox(*box);
  XUI::RichTextAddImage(images, ResPath::Folder{icon_folder}(icon_name));
  if (number < 0) XUI::RichTextAddImage(images, numbers("r_minus"));
  // The whole number is one picture: -12 gives the icon, "r_minus" and "r_12", so the folder needs
  // a picture for each number shown. Widening to 64 bits first keeps the lowest int from
  // overflowing in abs.
  XUI::RichTextAddImage(images, numbers(fmt::format("r_{}", std::abs(int64_t{number}))));

  box->setPosition(HandleRenderUnit->GetWidth() / 2, START_Y);
  // Rises for 0.5 seconds, stays 1.5 and fades for 0.5. The hidden box remains in the layer until
  // later ones push it out.
  box->runAction(Sequence::create({Rise(OWN_RISE), StayAndFade(STAY)}));
  PushOutOldest(layout_rich_quene_, BOX_CAPACITY, box);
  RaiseAll(layout_rich_quene_, BOX_PUSH);
}

void SystemHint::RollingEffect(std::string text, int priority, int msg_type) {
  // An empty text is not passed on, even with the platform priority; it goes to the ordinary
  // marquee.
  if (!text.empty() && priority == GUNDONGYOUXIAN::PLATFORM_TYPE) {
    return RollingPlatformEffect(std::move(text), priority, msg_type);
  }
  marquee_.Add(std::move(text), priority, msg_type);
  if (!is_loading_) marquee_.Start();
}

void SystemHint::RollingPlatformEffect(std::string text, int priority, int msg_type) {
  platform_marquee_.Add(std::move(text), priority, msg_type);
  if (!is_loading_) platform_marquee_.Start();
}

void SystemHint::ShowNetUnstableTips() {
  constexpr double SLIDE_SECONDS = 1.5;
  constexpr double STAY = 5;
  // RemoveSelf at the end of the sequence clears the parent though the pointer is kept, so the
  // parent tells whether the bubble is still on screen.
  if (layout_net_unstable_ && layout_net_unstable_->getParent() != nullptr) return;
  const Size screen = HandleRenderUnit->GetSize();
  layout_net_unstable_ = CreateNetBubble();
  // Half the bubble's size is taken off so that its middle, not its corner, lies at the point. On
  // a 960 by 640 screen the middle starts at 640, 160 and slides up to 640, 320, half the height.
  layout_net_unstable_->setPosition(Vec2(screen.width * 2 / 3, screen.height / 4) - BUBBLE_SIZE.center());
  layout_net_unstable_->runAction(Sequence::create(
      {MoveBy::create(SLIDE_SECONDS, {0, screen.height / 4}), StayAndFade(STAY), RemoveSelf::create()}));
  AddToHintLayer(layout_net_unstable_);
}

void SystemHint::SetLoadingEffectVisible(bool visible) {
  if (LoginController::Instance == nullptr) return;
  if (visible) {
    LoginController::Instance->ShowWaitingEffect(true);
  } else {
    LoginController::Instance->RemoveWaitingEffect();
  }
}

void SystemHint::IsLodingFinish() {
  // Nothing sets this back to true, so later loading screens do not hold the marquees back.
  is_loading_ = false;
  RollingEffect();
}

void SystemHint::OnSceneChangeComplete() {
  // Concerns only messages of this type in the ordinary marquee; the platform marquee is left
  // alone.
  marquee_.DropWaiting(SYS_MSG_TYPE::SYS_MSG_SPECIAL_SCENE_CENTER_AND_ROLL);
}

}  // namespace ostrel
