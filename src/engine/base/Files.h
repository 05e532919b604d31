#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole-file operations on plain paths. None throws, and none leaves a half-written file behind.
namespace ostrel {

// Nothing when `path` is not a readable regular file.
std::optional<std::string> ReadFile(const std::string& path, size_t max_bytes = SIZE_MAX);

// The size of a regular file; nothing for anything else.
std::optional<int64_t> FileSize(const std::string& path);

// Writes a temporary file that only its owner can read and renames it over `path`. Like the two functions
// below, it makes missing folders and logs a failure.
bool WriteFileAtomic(const std::string& path, std::string_view content);
bool CopyFileAtomic(const std::string& from, const std::string& to);
bool MoveFileAtomic(const std::string& from, const std::string& to);

// Removes a file, or a whole folder when `path` ends in "/". True when nothing is left there.
bool RemovePath(const std::string& path);

// `folder` ending in "/".
std::string AsFolder(std::string_view folder);

}  // namespace ostrel
