#pragma once

#include <optional>
#include <string>
#include <string_view>

// Zip archives that hold one text, as the content network publishes its file lists.
namespace ostrel {

// The first file of the archive. Nothing when the archive is missing; nothing and a logged error when it
// is damaged or unpacks to an absurd size.
std::optional<std::string> ReadZipText(const std::string& path);

bool WriteZipText(const std::string& path, const std::string& entry_name, std::string_view text);

}  // namespace ostrel
