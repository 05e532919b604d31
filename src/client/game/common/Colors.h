#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/game/common/GameEnum.h"
#include "engine/Color.h"

// The client's colours: two palettes, the colours of grades and kinds, and the forms in which tables, markup
// ("1eff00") and the server (0xAARRGGBB) carry a colour.
namespace ostrel {

// The opaque palette. The COLOR_ names are the quality colours; not all match their digits exactly.
namespace COLOR3B {
inline constexpr Color3B WHITE{255, 255, 255};
inline constexpr Color3B GREEN{30, 255, 0};
inline constexpr Color3B BRIGHT_GREEN{0, 255, 0};
inline constexpr Color3B BLUE{54, 196, 255};
inline constexpr Color3B PURPLE{163, 53, 238};
inline constexpr Color3B PURPLE2{222, 0, 255};
inline constexpr Color3B ORANGE{255, 127, 0};
inline constexpr Color3B RED{255, 40, 40};
inline constexpr Color3B YELLOW{255, 255, 0};
inline constexpr Color3B G_Y{244, 255, 0};
inline constexpr Color3B GOLD{255, 200, 0};
inline constexpr Color3B DULL_GOLD{199, 179, 119};
inline constexpr Color3B BLACK{0, 0, 0};
inline constexpr Color3B BROWN{81, 43, 27};
inline constexpr Color3B GRAY{166, 166, 166};
inline constexpr Color3B OLIVE{237, 217, 178};
inline constexpr Color3B PINK{219, 112, 219};
inline constexpr Color3B LIGHT_BROWN{156, 139, 111};
inline constexpr Color3B G_W{176, 166, 148};
inline constexpr Color3B G_W2{244, 230, 207};
inline constexpr Color3B R_Y{190, 135, 64};
inline constexpr Color3B DEEP_R_Y{227, 131, 73};
inline constexpr Color3B DEEP_ORANGE{226, 185, 61};
inline constexpr Color3B COLOR_FFF7D8{255, 247, 216};
inline constexpr Color3B COLOR_FFDF3C{255, 223, 60};
inline constexpr Color3B COLOR_FFE199{255, 225, 153};
inline constexpr Color3B COLOR_E828FF{232, 40, 255};
inline constexpr Color3B COLOR_FF7C07{255, 124, 7};
inline constexpr Color3B COLOR_07CDFF{8, 206, 255};
inline constexpr Color3B COLOR_FF3934{255, 48, 44};
inline constexpr Color3B COLOR_1CF21C{28, 242, 28};
}  // namespace COLOR3B

// The palette with alpha, for text outlines and shadows.
namespace COLOR4B {
inline constexpr Color4B OUTLINE{0, 0, 0, 150};
inline constexpr Color4B SHADOW{0, 0, 0, 150};
inline constexpr Color4B BLACK{0, 0, 0, 255};
inline constexpr Color4B ORANGE{255, 127, 0, 255};
inline constexpr Color4B BrulyWood{190, 176, 141, 255};
inline constexpr Color4B OldLace{255, 246, 220, 255};
inline constexpr Color4B Red{255, 0, 0, 255};
inline constexpr Color4B COLOR_FFF7D8{255, 247, 216, 255};
inline constexpr Color4B COLOR_FFDF3C{255, 223, 60, 255};
inline constexpr Color4B COLOR_FFE199{255, 225, 153, 255};
inline constexpr Color4B COLOR_E828FF{232, 40, 255, 255};
inline constexpr Color4B COLOR_FF7C07{255, 124, 8, 255};
inline constexpr Color4B COLOR_07CDFF{8, 206, 255, 255};
inline constexpr Color4B COLOR_FF3934{255, 48, 44, 255};
inline constexpr Color4B COLOR_1CF21C{28, 242, 28, 255};
}  // namespace COLOR4B

// Values for a run of consecutive keys. Keys come from outside, so one that is not in the run finds nothing.
template <class Value, size_t N>
struct ColorTable {
  constexpr std::optional<Value> operator[](int64_t key) const {
    if (key < first_key || key >= first_key + static_cast<int64_t>(N)) return std::nullopt;
    return values[static_cast<size_t>(key - first_key)];
  }

  int first_key;
  std::array<Value, N> values;
};

struct SexColor {
  std::string_view symbol;
  std::string_view color_text;
  Color3B color;
};

inline constexpr ColorTable<Color3B, 7> ITEM_COLOR{
    GameEnum::ITEM_COLOR_WHITE,
    {COLOR3B::COLOR_FFF7D8, COLOR3B::COLOR_1CF21C, COLOR3B::COLOR_07CDFF, COLOR3B::COLOR_E828FF,
     COLOR3B::COLOR_FF7C07, COLOR3B::COLOR_FF3934, COLOR3B::COLOR_FFDF3C}};
// The colour of an item of `quality`: a quality the table does not hold (above gold) takes the white grade's,
// as the item's own text does.
inline Color3B ItemQualityColor(int quality) {
  return ITEM_COLOR[quality].value_or(*ITEM_COLOR[GameEnum::ITEM_COLOR_WHITE]);
}
inline constexpr ColorTable<Color3B, 6> EQUIP_COLOR{
    GameEnum::EQUIP_COLOR_GREEN,
    {COLOR3B::COLOR_1CF21C, COLOR3B::COLOR_07CDFF, COLOR3B::COLOR_E828FF, COLOR3B::COLOR_FF7C07,
     COLOR3B::COLOR_FF3934, COLOR3B::COLOR_FFDF3C}};
inline constexpr ColorTable<std::string_view, 4> CAMP_COLOR{GameEnum::ROLE_CAMP_0,
                                                            {"ffffff", "ff7f00", "1eff00", "36c4ff"}};
inline constexpr ColorTable<Color3B, 4> CAMP_COLOR3B{
    GameEnum::ROLE_CAMP_0, {COLOR3B::WHITE, COLOR3B::ORANGE, COLOR3B::GREEN, COLOR3B::BLUE}};
inline constexpr ColorTable<SexColor, 2> SEX_COLOR{
    GameEnum::MALE, {{{"♂", "00ffff", {0, 255, 255}}, {"♀", "db70db", {219, 112, 219}}}}};
inline constexpr ColorTable<Color3B, 3> PROF_COLOR3B{GameEnum::ROLE_PROF_1,
                                                     {{{0, 255, 255}, {219, 112, 219}, {0, 255, 255}}}};

// By strengthening level, 0 to 48.
extern const ColorTable<std::string_view, 49> STRENGTH_COLOR;

// By grade.
inline constexpr ColorTable<Color3B, 12> JINJIE_COLOR3B{
    0,
    {COLOR3B::WHITE, COLOR3B::GREEN, COLOR3B::GREEN, COLOR3B::BLUE, COLOR3B::BLUE, COLOR3B::PURPLE,
     COLOR3B::PURPLE, COLOR3B::ORANGE, COLOR3B::ORANGE, COLOR3B::RED, COLOR3B::RED, COLOR3B::RED}};
inline constexpr ColorTable<Color3B, 5> NEW_EQUIP_COLOR{
    0, {COLOR3B::WHITE, COLOR3B::GREEN, COLOR3B::BLUE, COLOR3B::PURPLE, COLOR3B::ORANGE}};
inline constexpr ColorTable<Color3B, 6> PERI_COLOR3B{
    1, {COLOR3B::WHITE, COLOR3B::GREEN, COLOR3B::BLUE, COLOR3B::PURPLE, COLOR3B::ORANGE, COLOR3B::RED}};
inline constexpr ColorTable<Color3B, 6> PERI_HALO_COCOR3B{
    0, {COLOR3B::WHITE, COLOR3B::WHITE, COLOR3B::GREEN, COLOR3B::BLUE, COLOR3B::PURPLE, COLOR3B::ORANGE}};

// Six lower-case hexadecimal digits, red first.
std::string C3b2Str(Color3B c3b);

// The colour of six hexadecimal digits. Any other length is logged and gives white; a bad pair gives 255.
Color3B Str2C3b(std::string_view str);

// The same for eight digits, of which the first two (the alpha) are ignored.
Color3B Str2C3bEx(std::string_view str);

// The colour of 0xAARRGGBB. Opaque pure red and pure green become the palette's softer ones.
Color3B UInt2C3b(uint32_t value);

constexpr bool IsC3bEqual(Color3B a, Color3B b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace ostrel
