#pragma once

// Interface effects by what they show; the number names the sheet in res/effect_ui.
namespace ostrel::EFFECT_TYPE_NUM {

inline constexpr int RIGHT_DRAGON = 7001;
inline constexpr int LEFT_DRAGON = 7002;
inline constexpr int RIGHT_TORCH_LIGHT = 7003;
inline constexpr int LEFT_TORCH_LIGHT = 7004;
inline constexpr int HitEggs = 7010;  // The New Year egg smash.

}  // namespace ostrel::EFFECT_TYPE_NUM
