/*
 * Draws marked-up text into a rich-text widget. ParseElements first turns the text into a list of
 * elements, then Painter visits them in order and appends a run, label, button, picture or box for
 * each. Links become touchable widgets whose listener owns its link and hands it to FollowLink.
 * Painting uses up the elements, because texts and links are moved out of them. The functions for
 * runs, link labels and buttons can also be called on their own.
 */
#include "client/gameui/richtext/RichTextUtil.h"

#include <utility>

#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/richtext/Elements.h"
#include "engine/AnimateSprite.h"

namespace ostrel::RichTextUtil {
namespace {

constexpr double LINK_TOUCH_SCALE = 1.05;
constexpr Size BUTTON_PADDING{12, 5};
constexpr Size BIG_FACE_BOX{60, 43};
constexpr Size BIG_FACE_SIZE{43, 43};
constexpr double BIG_FACE_FRAME_INTERVAL = 0.15;
constexpr double STAR_SIDE = 30;
constexpr int LIT_STAR_EFFECT = 911;

// Both makers of link widgets end with this, so a widget starts out touchable; AddLink turns touch
// off again when there is no link behind it.
void MakeTouchable(Widget& widget) {
  widget.setTouchEnabled(true);
  widget.setIsHittedScale(true);
  widget.setHittedScale(LINK_TOUCH_SCALE);
}

// Appends each kind of element to one widget.
struct Painter {
  // A run brings its own size and colour, while opacity, shadow and outline are those of the whole
  // call.
  void operator()(RunElement& run) const {
    AddText(rich_text, std::move(run.text), run.font_size, run.color, text_attr);
  }

  // Takes the size of plain text but a colour of its own. The underline shows that there is a link
  // to follow; text whose link is absent is drawn without one.
  void operator()(LinkTextElement& text) const {
    AddLink(CreateLinkText(std::move(text.text), font_size, text.color, text_attr, text.link.has_value()),
            text.link);
  }

  void operator()(LinkButtonElement& button) const {
    AddLink(CreateBtn(std::move(button.text), font_size, color), button.link);
  }

  void operator()(FaceElement face) const {
    XUI::RichTextAddImage(rich_text, ResPath::GetFace(face.face_id));
  }

  void operator()(BigFaceElement face) const {
    const ResPath::AnimPath anim = ResPath::GetFaceEffectAnimPath(face.animation_id);
    const auto sprite = RenderUnit::CreateAnimSprite(anim.path, anim.name, BIG_FACE_FRAME_INTERVAL);
    sprite->setContentSize(BIG_FACE_SIZE);
    // The centre of the 43 by 43 face, x 21.5, and not that of the 60 wide box, x 30.
    sprite->setPosition(BIG_FACE_SIZE.center());
    AddBox(BIG_FACE_BOX).addChild(sprite);
  }

  // The picture sits in the middle of a square as high as plain text: at size 18 the box is 18 by
  // 18 and the picture is at 9, 9.
  void operator()(FlagElement) const {
    AddBox({font_size, font_size})
        .addChild(XUI::CreateImageView(font_size / 2, font_size / 2, ResPath::GetCommon("orn_100")));
  }

  // The row gets its full width before any star is made. With 3 of 5 lit it is 150 by 30, the
  // stars are centred at x 15, 45, 75, 105 and 135, and the first three are lit.
  void operator()(StarsElement stars) const {
    Node& row = AddBox({stars.total * STAR_SIDE, STAR_SIDE});
    for (int index = 0; index < stars.total; ++index) {
      const bool is_lit = index < stars.lit;
      const auto star = XUI::CreateImageView(index * STAR_SIDE + STAR_SIDE / 2, STAR_SIDE / 2,
                                             ResPath::GetCommon(is_lit ? "star_1_select" : "star_1_lock"));
      // A picture that cannot be made ends the row early; the box keeps its width.
      if (!star) return;
      row.addChild(star);
      if (is_lit) RenderUnit::CreateEffect(LIT_STAR_EFFECT, star.get());
    }
  }

  // A null widget, which CreateBtn can return, leaves no trace in the text, and its link is
  // dropped with it.
  void AddLink(const WidgetPtr& widget, std::optional<Link>& link) const {
    if (!widget) return;
    widget->setTouchEnabled(link.has_value());
    // The listener takes the link over, because the element it came from is gone once
    // ParseRichText returns while a touch can come much later.
    if (link) widget->addClickEventListener([link = std::move(*link)] { FollowLink(link); });
    XUI::RichTextAddElement(rich_text, widget);
  }

  // The local pointer ends with this call, so the reference is good as long as the rich text holds
  // the box.
  Node& AddBox(Size size) const {
    const auto box = XLayout::create(size.width, size.height);
    XUI::RichTextAddElement(rich_text, box);
    return *box;
  }

  // The widget and the text attributes are references to what the caller passed, so a Painter must
  // not outlive the ParseRichText call that makes it.
  XRichText& rich_text;
  double font_size;
  Color3B color;
  const TextAttr& text_attr;
};

}  // namespace

void ParseRichText(XRichText& rich_text, std::string_view content, double font_size, Color3B color,
                   const ParseOptions& options) {
  // The elements own their texts, so `content` is no longer read once the old elements of the
  // widget are removed.
  std::vector<Element> elements = ParseElements(content, font_size, color, options.ignored_link);
  rich_text.removeAllElements();
  const Painter painter{rich_text, font_size, color, options.text_attr};
  for (Element& element : elements) std::visit(painter, element);
}

std::shared_ptr<XRichText> ParseRichText(std::string_view content, double font_size, Color3B color,
                                         const Rect& box, const ParseOptions& options) {
  auto rich_text = XUI::CreateRichText(box.x, box.y, box.width, box.height);
  ParseRichText(*rich_text, content, font_size, color, options);
  return rich_text;
}

void AddText(XRichText& rich_text, std::string text, double font_size, Color3B color,
             const TextAttr& text_attr) {
  XUI::RichTextAddText(rich_text, std::move(text),
                       {.font_size = font_size,
                        .color = color,
                        .opacity = text_attr.opacity,
                        .shadow_offset = text_attr.shadow_offset,
                        .outline_size = text_attr.outline_size});
}

std::shared_ptr<XText> CreateLinkText(std::string text, double font_size, Color3B color,
                                      const TextAttr& text_attr, bool under_line) {
  auto label = XText::create(std::move(text), COMMON_CONSTS::FONT, font_size);
  label->setColor(color);
  label->setUnderLine(under_line);
  label->setOpacity(text_attr.opacity);
  if (text_attr.shadow_offset) label->enableShadow(COLOR4B::BLACK, *text_attr.shadow_offset);
  // An outline size of 0, the default, leaves the outline off, just as an absent offset leaves out
  // the shadow.
  if (text_attr.outline_size > 0) label->enableOutline(COLOR4B::BLACK, text_attr.outline_size);
  MakeTouchable(*label);
  return label;
}

// Returns null when the button cannot be created, so callers have to check.
std::shared_ptr<XButton> CreateBtn(std::string text, double font_size, Color3B color) {
  auto button = XButton::create9Sprite(ResPath::GetCommon("img9_101"));
  if (!button) return nullptr;
  button->setTitleFontName(COMMON_CONSTS::FONT);
  button->setTitleFontSize(font_size);
  button->setTitleColor(color);
  button->setTitleText(std::move(text));
  // The title can be measured once its font, size and text are set. A title of 40 by 18 gives a
  // button of 52 by 23.
  const Size title = button->getTitleLabel()->getTextSize();
  button->setContentWH(title.width + BUTTON_PADDING.width, title.height + BUTTON_PADDING.height);
  MakeTouchable(*button);
  return button;
}

}  // namespace ostrel::RichTextUtil
