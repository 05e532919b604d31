#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/gameui/LayoutBuilder.h"
#include "client/gameui/TextureLoader.h"
#include "engine/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XCheckBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XJoystick.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XPageView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XSlider.h"
#include "engine/widgets/XText.h"

// The one header that window code includes for widgets: every widget class, the layout builder, the texture
// loader, and these helpers, which make a widget with the client's defaults and put its centre at (x, y).
// Images are atlas frames unless `is_plist` is false. A helper that is given an image answers null, after a
// logged error, when the image is missing.
//
// Sections: events, containers, buttons, images and bars, text, rich text.
namespace ostrel::XUI {

inline constexpr double FONT_SIZE = 20;
inline constexpr int OUTLINE_SIZE = 1;
inline constexpr Vec2 SHADOW_OFFSET{0, -1};

// Events.
void AddClickEventListener(Widget& node, Widget::ClickListener click_callback,
                           std::optional<bool> is_click_scale = {});
inline void RegisterNodeEvent(Node& node, Node::EventHandler callback) {
  node.setNodeEventHandler(std::move(callback));
}
inline void UnregisterScriptHandler(Node& node) {
  node.setNodeEventHandler({});
}

// Containers.
std::shared_ptr<XLayout> CreateLayout(double x, double y, double w, double h);
inline void SetBackGroundColor(XLayout& layout, Color3B c3b = COLOR3B::BLUE) {
  layout.setBackGroundColor(c3b);
}
std::shared_ptr<XScrollView> CreateScrollView(double x, double y, double w, double h,
                                              ScrollDir direction = ScrollDir::Vertical);
std::shared_ptr<XListView> CreateListView(double x, double y, double w, double h,
                                          ScrollDir direction = ScrollDir::Vertical);
std::shared_ptr<XPageView> CreatePageView(double x, double y, double w, double h,
                                          ScrollDir direction = ScrollDir::Horizontal);

// Buttons. Only a nine-slice (`is_s9`) takes the size w by h.
std::shared_ptr<XButton> CreateButton(double x, double y, double w, double h, bool is_s9,
                                      const std::string& normal, const std::string& select = {},
                                      const std::string& disable = {}, bool is_plist = true);
std::shared_ptr<XButton> CreateToggleButton(double x, double y, double w, double h, bool is_s9,
                                            const std::string& normal, const std::string& select = {},
                                            const std::string& disable = {}, bool is_plist = true);
inline void SetButtonEnabled(Widget* node, bool enabled) {
  if (node != nullptr) node->setEnabled(enabled);
}
// Shows or hides a looping effect on the widget; the first call makes it and fixes its look.
void SetButtonEffect(Node& node, bool is_visible, int effect_id = 24, double scale_x = 1, double scale_y = 1,
                     double x = 0, double y = 0);
std::shared_ptr<XCheckBox> CreateCheckBox(double x, double y, const std::string& bg,
                                          const std::string& bg_select, const std::string& bg_disable,
                                          const std::string& cross, const std::string& cross_disable,
                                          bool is_plist = true);
std::shared_ptr<XJoystick> CreateJoystick(double x, double y, const std::string& bg,
                                          const std::string& joystick, bool is_plist = true);

// Images and bars.
std::shared_ptr<XImage> CreateImageView(double x, double y, const std::string& path, bool is_plist = true);
std::shared_ptr<XImage> CreateImageViewScale9(double x, double y, double w, double h, const std::string& path,
                                              bool is_plist = true, const Rect& cap_rect = {});
SpriteFramePtr GetSpriteFrame(const std::string& path);
std::shared_ptr<Sprite> CreateSprite(const std::string& path, bool is_plist = true);
std::shared_ptr<XLoadingBar> CreateLoadingBar(double x, double y, const std::string& progress,
                                              bool is_plist = true, const std::string& bg = {},
                                              bool is_s9 = false, double w = 0, double h = 0,
                                              const Rect& cap_rect = {});
std::shared_ptr<XSlider> CreateSlider(double x, double y, const std::string& ball,
                                      const std::string& progress, const std::string& bar,
                                      bool is_plist = true);
std::shared_ptr<XSlider> Create9SpriteSlider(Size size, double x, double y, const std::string& ball,
                                             const std::string& progress, const std::string& bar,
                                             const Rect& prog_rect = {}, const Rect& bar_rect = {},
                                             bool is_plist = true);

// Text. Options are given by name: CreateText(x, y, w, h, "text", {.font_size = 18, .is_outline = true}).
struct TextOptions {
  TextHAlignment h_alignment = TextHAlignment::CENTER;
  std::string font = COMMON_CONSTS::FONT;
  double font_size = FONT_SIZE;
  Color3B color = COLOR3B::WHITE;
  TextVAlignment v_alignment = TextVAlignment::TOP;
  bool is_outline = false;
  bool is_shadow = false;
};
std::shared_ptr<XText> CreateText(double x, double y, double w, double h, std::string text = {},
                                  const TextOptions& options = {});
inline void EnableShadow(XText& text, Color4B c4b = COLOR4B::OUTLINE, Vec2 offset = SHADOW_OFFSET) {
  text.enableShadow(c4b, offset);
}
inline void EnableOutline(XText& text, Color4B c4b = COLOR4B::SHADOW, int size = OUTLINE_SIZE) {
  text.enableOutline(c4b, size);
}
// Adds the standard outline and shadow, as asked.
void setCommonTextNode(XText& text, bool is_outline, bool is_shadow);
// A single line on a nine-slice background.
std::shared_ptr<EditBox> CreateEditBox(
    double x, double y, double w, double h, const std::string& bg_path,
    EditBoxInputFlag input_flag = EditBoxInputFlag::INITIAL_CAPS_ALL_CHARACTERS,
    const std::string& font = COMMON_CONSTS::FONT, bool is_plist = true, const Rect& cap_rect = {});

// Rich text. The Add functions answer false, and add nothing, for an empty text or a missing image or node.
struct RichRunOptions {
  std::string font = COMMON_CONSTS::FONT;
  double font_size = FONT_SIZE;
  Color3B color = COLOR3B::WHITE;
  int opacity = OPAQUE;
  std::optional<Vec2> shadow_offset = {};
  int outline_size = 0;  // Anything above 0 gives the standard outline.
};
std::shared_ptr<XRichText> CreateRichText(double x = 0, double y = 0, double w = 0, double h = 0,
                                          std::optional<bool> is_ignore = {});
void RichTextSetCenter(XRichText& rich);
bool RichTextAddText(XRichText& rich, std::string text, const RichRunOptions& options = {});
bool RichTextAddImage(XRichText& rich, const std::string& path, bool is_plist = true);
bool RichTextAddImageScale9(XRichText& rich, const std::string& path, double w, double h,
                            bool is_plist = true, const Rect& cap_rect = {});
bool RichTextAddElement(XRichText& rich, NodePtr custom_node);

}  // namespace ostrel::XUI
