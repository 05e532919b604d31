#pragma once

#include <string_view>

// Checks for text from outside (file lists, data tables, the server) that is about to become part of a path.
namespace ostrel {

// True for one file or folder name: not empty, not "." or "..", and free of slashes, backslashes, colons
// and control characters.
bool IsSafePathSegment(std::string_view name);

// True for safe segments joined by "/", so that root + path always names something below root.
bool IsSafeRelativePath(std::string_view path);

}  // namespace ostrel
