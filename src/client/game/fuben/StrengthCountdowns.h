#pragma once

#include <string>

namespace ostrel {

// The brave checkpoint's two countdowns in digit pictures: its time left in the screen's corner, and the five
// seconds of its result in the centre, under the word of that result.
namespace StrengthCountdowns {

inline constexpr const char* TIME_LEFT_KEY = "tafang_right_top";
inline constexpr const char* RESULT_KEY = "tafang_middle";
inline constexpr int RESULT_SECONDS = 5;
inline constexpr int WARNING_SECONDS = 10;  // From here on the time left is drawn in the warning digits.

// Starts the corner countdown afresh.
void ShowTimeLeft(int seconds);
// Starts the centre countdown under the scene picture `word_name`, its digits moved by the offset.
void ShowStrengthFbCountdown(const std::string& word_name, double offset_x, double offset_y);
// Removes both.
void Remove();

}  // namespace StrengthCountdowns
}  // namespace ostrel
