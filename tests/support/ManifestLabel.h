#pragma once

#include <string>

namespace ostrel::test {

// The label that the placeholder art writes on a frame or a picture of its own, by its path ("res/xui/mainui/tip_4.png"), as
// the manifests' first line that names the path gives it (a line's braces expanded, tables queried
// included); "(no picture)" when no line names it.
std::string ManifestLabel(const std::string& path);

}  // namespace ostrel::test
