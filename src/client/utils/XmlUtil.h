#pragma once

#include <optional>
#include <string>
#include <string_view>

// Tagged elements inside texts. An element runs from "<tag>" to the nearest "</tag>" after it.
namespace ostrel::XmlUtil {

// The content of the first element, less any further "<tag>" inside it; nothing when there is no element.
std::optional<std::string> GetTagContent(std::string_view str, std::string_view tag);

// `str` with every element, tags included, replaced by `rep_content`, which is not searched again.
std::string RelaceTagContent(std::string_view str, std::string_view tag, std::string_view rep_content);

}  // namespace ostrel::XmlUtil
