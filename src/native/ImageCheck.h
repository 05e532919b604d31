#pragma once

#include <string>

namespace ostrel {

// Whether the file is a JPEG or PNG picture of a sensible size that decodes from its first pixel to its last.
// It is the test that a downloaded picture passes before it is kept.
bool IsDecodableImage(const std::string& full_path);

}  // namespace ostrel
