#pragma once

#include <string>

namespace ostrel::test {

// The label that the placeholder art writes on a picture, by the picture's path ("res/xui/mainui/tip_4.png"),
// as a manifest line that names the path alone gives it; "(no picture)" when no such line names it.
std::string ManifestLabel(const std::string& path);

}  // namespace ostrel::test
