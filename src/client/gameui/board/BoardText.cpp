/*
 * Builds the rich-text lines of the boards and the pieces inside them. A board takes an empty line
 * from CreateLine and then appends to it with AddText or AddEntry, which picks a text, a picture
 * or an effect by the type the entry holds.
 */
#include "client/gameui/board/BoardText.h"

#include <fmt/format.h>

#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/gameui/XUI.h"
#include "engine/AnimateSprite.h"

namespace ostrel::BoardText {

std::shared_ptr<XRichText> CreateLine(double x, double y, double w, double h) {
  std::shared_ptr<XRichText> line = XUI::CreateRichText(x, y, w, h);
  XUI::RichTextSetCenter(*line);
  return line;
}

Color3B NameColor(uint32_t rgb) {
  // Padded to six digits, so that 0xff becomes "0000ff" and not "ff".
  return Str2C3b(fmt::format("{:06x}", rgb));
}

void AddText(XRichText& line, std::string text, Color3B color, bool is_styled) {
  XUI::RichRunOptions options{.font = COMMON_CONSTS::FONT, .font_size = FONT_SIZE, .color = color};
  if (is_styled) {
    options.shadow_offset = XUI::SHADOW_OFFSET;
    options.outline_size = XUI::OUTLINE_SIZE;
  }
  XUI::RichTextAddText(line, std::move(text), options);
}

NodePtr CreateEffectNode(const NameBoardEffect& effect) {
  const ResPath::AnimPath anim =
      effect.path_func != nullptr ? effect.path_func(effect.effect_id) : ResPath::AnimPath{};
  std::shared_ptr<AnimateSprite> sprite =
      RenderUnit::CreateAnimSprite(anim.path, anim.name, EFFECT_FRAME_TIME, COMMON_CONSTS::MAX_LOOPS);
  sprite->setContentWH(effect.w, effect.h);
  return sprite;
}

void AddEntry(XRichText& line, const NameBoardEntry& entry) {
  if (const auto* text = std::get_if<NameBoardText>(&entry)) {
    AddText(line, text->text, text->color);
  } else if (const auto* image = std::get_if<NameBoardImage>(&entry)) {
    XUI::RichTextAddImage(line, image->img_path);
  } else if (const auto* effect = std::get_if<NameBoardEffect>(&entry)) {
    NodePtr holder = Node::create();
    // The line reserves half the effect's width: an effect 100 wide gets a holder of 50 by 18,
    // with its sprite at (0, 9).
    holder->setContentWH(effect->w / 2, EFFECT_LINE_HEIGHT);
    NodePtr sprite = CreateEffectNode(*effect);
    sprite->setPosition(0, EFFECT_LINE_HEIGHT / 2);
    holder->addChild(sprite);
    XUI::RichTextAddElement(line, holder);
  }
}

}  // namespace ostrel::BoardText
