/*
 * Makes widgets through the engine's create functions and gives them shared defaults: a centred
 * anchor, a position and, where the kind needs it, a size, font or colour. Most creators hand
 * their result to Placed, which passes a null on untouched, so a failed creation reaches the
 * caller as null. The rich text helpers append runs, images or nodes to an existing widget and
 * answer whether something was added. No state is kept here: the button effect is found again by
 * its name among the node's children.
 */
#include "client/gameui/XUI.h"

#include <utility>

#include "client/core/RenderUnit.h"
#include "engine/AnimateSprite.h"
#include "engine/Director.h"
#include "engine/resources/AssetCache.h"
#include "native/XCommon.h"

namespace ostrel::XUI {
namespace {

constexpr double RICH_LINE_SPACING = 5;
constexpr int BUTTON_EFFECT_ZORDER = 10;
constexpr char BUTTON_EFFECT_NAME[] = "button_effect";

// With the anchor in the middle, x and y name the widget's centre: one of 100 by 40 at (200, 100)
// spans 150 to 250 across and 80 to 120 in height.
template <class T>
std::shared_ptr<T> Placed(std::shared_ptr<T> widget, double x, double y) {
  if (widget) {
    widget->setAnchorPoint(ANCHOR_CENTER);
    widget->setPosition(x, y);
  }
  return widget;
}

// For widgets whose create function takes no size. It needs its own null check because
// setContentWH runs before the other overload makes its check.
template <class T>
std::shared_ptr<T> Placed(std::shared_ptr<T> widget, double x, double y, double w, double h) {
  if (widget) widget->setContentWH(w, h);
  return Placed(std::move(widget), x, y);
}

}  // namespace

void AddClickEventListener(Widget& node, Widget::ClickListener click_callback,
                           std::optional<bool> is_click_scale) {
  node.setTouchEnabled(true);
  node.addClickEventListener(std::move(click_callback));
  // This tests whether a value was given, not whether it is true: an explicit false is passed on,
  // while no value leaves the widget's own setting alone.
  if (is_click_scale) node.setIsHittedScale(*is_click_scale);
}

std::shared_ptr<XLayout> CreateLayout(double x, double y, double w, double h) {
  // The size already goes to create, so the overload without a size is enough.
  return Placed(XLayout::create(w, h), x, y);
}

std::shared_ptr<XScrollView> CreateScrollView(double x, double y, double w, double h, ScrollDir direction) {
  return Placed(XScrollView::create(direction), x, y, w, h);
}

std::shared_ptr<XListView> CreateListView(double x, double y, double w, double h, ScrollDir direction) {
  return Placed(XListView::create(direction), x, y, w, h);
}

std::shared_ptr<XPageView> CreatePageView(double x, double y, double w, double h, ScrollDir direction) {
  return Placed(XPageView::create(direction), x, y, w, h);
}

std::shared_ptr<XButton> CreateButton(double x, double y, double w, double h, bool is_s9,
                                      const std::string& normal, const std::string& select,
                                      const std::string& disable, bool is_plist) {
  return is_s9 ? Placed(XButton::create9Sprite(normal, select, disable, is_plist), x, y, w, h)
               : Placed(XButton::create(normal, select, disable, is_plist), x, y);
}

std::shared_ptr<XButton> CreateToggleButton(double x, double y, double w, double h, bool is_s9,
                                            const std::string& normal, const std::string& select,
                                            const std::string& disable, bool is_plist) {
  auto button = CreateButton(x, y, w, h, is_s9, normal, select, disable, is_plist);
  // CreateButton answers null when an image is missing, and that null is passed on to the caller.
  if (button) button->setToggle(true);
  return button;
}

void SetButtonEffect(Node& node, bool is_visible, int effect_id, double scale_x, double scale_y, double x,
                     double y) {
  // The child's name is the only record that the effect exists. Once it is found, a call changes
  // nothing but its visibility, so a different effect id, scale or position has no effect until
  // that child is removed. A first call with `is_visible` false still creates the effect and then
  // hides it.
  NodePtr effect = node.getChildByName(BUTTON_EFFECT_NAME);
  if (!effect) {
    effect = RenderUnit::CreateEffect(
        effect_id, &node, {.zorder = BUTTON_EFFECT_ZORDER, .position = Vec2(x, y), .on_stop = {}});
    effect->setName(BUTTON_EFFECT_NAME);
    effect->setAnchorPoint(0, 0);
    effect->setScale(scale_x, scale_y);
  }
  effect->setVisible(is_visible);
}

std::shared_ptr<XCheckBox> CreateCheckBox(double x, double y, const std::string& bg,
                                          const std::string& bg_select, const std::string& bg_disable,
                                          const std::string& cross, const std::string& cross_disable,
                                          bool is_plist) {
  return Placed(XCheckBox::create(bg, bg_select, bg_disable, cross, cross_disable, is_plist), x, y);
}

std::shared_ptr<XJoystick> CreateJoystick(double x, double y, const std::string& bg,
                                          const std::string& joystick, bool is_plist) {
  return Placed(XJoystick::create(bg, joystick, is_plist), x, y);
}

std::shared_ptr<XImage> CreateImageView(double x, double y, const std::string& path, bool is_plist) {
  return Placed(XImage::create(path, is_plist), x, y);
}

std::shared_ptr<XImage> CreateImageViewScale9(double x, double y, double w, double h, const std::string& path,
                                              bool is_plist, const Rect& cap_rect) {
  return Placed(XImage::create9Sprite(path, is_plist, cap_rect), x, y, w, h);
}

SpriteFramePtr GetSpriteFrame(const std::string& path) {
  return Director::Instance->getAssets().getSpriteFrame(path);
}

// Unlike the widget helpers, this sets neither anchor nor position; the caller places the sprite.
std::shared_ptr<Sprite> CreateSprite(const std::string& path, bool is_plist) {
  return XCommon::createSprite(path, is_plist);
}

std::shared_ptr<XLoadingBar> CreateLoadingBar(double x, double y, const std::string& progress, bool is_plist,
                                              const std::string& bg, bool is_s9, double w, double h,
                                              const Rect& cap_rect) {
  auto bar = Placed(XLoadingBar::create(progress, is_plist), x, y);
  if (!bar) return nullptr;
  // The background shares `is_plist` with the progress image, so both come from atlases or both
  // from plain files. An empty path skips the background.
  if (!bg.empty()) bar->loadBgTexture(bg, is_plist);
  // The size and `cap_rect` count only for a nine-slice bar; with `is_s9` false, a w of 300 and an
  // h of 20 are ignored.
  if (is_s9) {
    bar->setScale9Enabled(true);
    bar->setCapInsets(cap_rect);
    bar->setContentWH(w, h);
  }
  return bar;
}

std::shared_ptr<XSlider> CreateSlider(double x, double y, const std::string& ball,
                                      const std::string& progress, const std::string& bar, bool is_plist) {
  return Placed(XSlider::create(ball, progress, bar, is_plist), x, y);
}

std::shared_ptr<XSlider> Create9SpriteSlider(Size size, double x, double y, const std::string& ball,
                                             const std::string& progress, const std::string& bar,
                                             const Rect& prog_rect, const Rect& bar_rect, bool is_plist) {
  // As with the layout, create receives the size, so only the position is left to set.
  return Placed(XSlider::create9Sprite(size, ball, progress, bar, prog_rect, bar_rect, is_plist), x, y);
}

std::shared_ptr<XText> CreateText(double x, double y, double w, double h, std::string text,
                                  const TextOptions& options) {
  // The w by h box is handed over at creation together with both alignments, which is why the
  // label is later placed without a size.
  auto label = XText::create(std::move(text), options.font, options.font_size, {w, h}, options.h_alignment,
                             options.v_alignment);
  label->setColor(options.color);
  setCommonTextNode(*label, options.is_outline, options.is_shadow);
  return Placed(std::move(label), x, y);
}

// The flags only add: false leaves an outline or shadow that the text already has, so this cannot
// be used to switch one off.
void setCommonTextNode(XText& text, bool is_outline, bool is_shadow) {
  if (is_outline) text.enableOutline(COLOR4B::OUTLINE, OUTLINE_SIZE);
  if (is_shadow) text.enableShadow(COLOR4B::SHADOW, SHADOW_OFFSET);
}

std::shared_ptr<EditBox> CreateEditBox(double x, double y, double w, double h, const std::string& bg_path,
                                       EditBoxInputFlag input_flag, const std::string& font, bool is_plist,
                                       const Rect& cap_rect) {
  auto box = Placed(EditBox::create({w, h}, bg_path, is_plist, cap_rect), x, y);
  if (!box) return nullptr;
  box->setFontName(font);
  // The font can be chosen but its size cannot: every box starts at FONT_SIZE, and a caller that
  // needs another size sets it on the result.
  box->setFontSize(FONT_SIZE);
  box->setInputFlag(input_flag);
  return box;
}

std::shared_ptr<XRichText> CreateRichText(double x, double y, double w, double h,
                                          std::optional<bool> is_ignore) {
  auto rich = Placed(XRichText::create(), x, y, w, h);
  rich->setVerticalSpace(RICH_LINE_SPACING);
  // As with the click scale, no value keeps the widget's default, while true and false are both
  // applied.
  if (is_ignore) rich->setIgnoreSize(*is_ignore);
  return rich;
}

// This also overrides the ignore-size choice given to CreateRichText, so a later
// setIgnoreSize(false) is needed to undo that part.
void RichTextSetCenter(XRichText& rich) {
  rich.setHorizontalAlignment(RichHAlignment::HA_CENTER);
  rich.setIgnoreSize(true);
}

bool RichTextAddText(XRichText& rich, std::string text, const RichRunOptions& options) {
  if (text.empty()) return false;
  TextStyle style;
  style.font = options.font;
  style.font_size = options.font_size;
  // The caller chooses only the offset; the colour is fixed. An offset of (0, 0) is still a value
  // and sets a shadow, whereas no value sets none.
  if (options.shadow_offset) style.shadow = {COLOR4B::SHADOW, *options.shadow_offset};
  // The given number works only as a switch: 3 yields an outline of OUTLINE_SIZE, which is 1, and
  // 0 or less yields none.
  if (options.outline_size > 0) style.outline = {COLOR4B::OUTLINE, OUTLINE_SIZE};
  rich.pushBackElement(XRichElementText{std::move(text), options.color, std::move(style), options.opacity});
  return true;
}

bool RichTextAddImage(XRichText& rich, const std::string& path, bool is_plist) {
  // The empty path is tested first, so pushBackImage is not called for it; otherwise its answer
  // becomes the result.
  return !path.empty() && rich.pushBackImage(path, is_plist);
}

bool RichTextAddImageScale9(XRichText& rich, const std::string& path, double w, double h, bool is_plist,
                            const Rect& cap_rect) {
  // A missing image needs no check here: CreateImageViewScale9 answers null, and
  // RichTextAddElement turns that into false without adding anything.
  return !path.empty() &&
         RichTextAddElement(rich, CreateImageViewScale9(0, 0, w, h, path, is_plist, cap_rect));
}

bool RichTextAddElement(XRichText& rich, NodePtr custom_node) {
  if (!custom_node) return false;
  // The element takes over this function's pointer, so the node is not used here after the move.
  rich.pushBackElement(XRichElementCustom{std::move(custom_node)});
  return true;
}

}  // namespace ostrel::XUI
