#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/ports/NameBoardEntry.h"
#include "engine/widgets/XRichText.h"

// The lines of the boards over scene objects: centred rich texts sized to their content, whose texts are
// drawn in the game font at size 18 with the board's shadow and outline.
namespace ostrel::BoardText {

inline constexpr double FONT_SIZE = 18;
inline constexpr double EFFECT_FRAME_TIME = 0.15;  // Seconds per frame of an effect in a line.
inline constexpr double EFFECT_LINE_HEIGHT = 18;

// A line with its box at (x, y).
std::shared_ptr<XRichText> CreateLine(double x, double y, double w, double h);

// The colour of a name that a record keeps as the number 0xRRGGBB.
Color3B NameColor(uint32_t rgb);

// A text run in the board style; nothing for an empty text. The text is shown as it is, never as markup.
void AddText(XRichText& line, std::string text, Color3B color, bool is_styled = true);
// An entry of a scene logic's list: a text in its colour, an atlas picture, or an effect in a node w / 2 wide
// and a line high.
void AddEntry(XRichText& line, const NameBoardEntry& entry);

// The node that plays an effect entry's animation.
NodePtr CreateEffectNode(const NameBoardEffect& effect);

}  // namespace ostrel::BoardText
