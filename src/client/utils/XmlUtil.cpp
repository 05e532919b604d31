/*
 * Finds elements by plain text search and reads or replaces them. Both functions rest on
 * FindElement, which cuts a text into the parts before, inside and after the first element.
 */
#include "client/utils/XmlUtil.h"

#include <fmt/core.h>

#include "engine/base/Text.h"

namespace ostrel::XmlUtil {
namespace {

// Views into the searched text, which has to outlive them.
struct Element {
  std::string_view before;
  std::string_view content;
  std::string_view after;
};

std::string OpeningTag(std::string_view tag) {
  return fmt::format("<{}>", tag);
}

std::optional<Element> FindElement(std::string_view text, std::string_view tag) {
  const std::string opening = OpeningTag(tag);
  const std::string closing = fmt::format("</{}>", tag);
  const size_t start = text.find(opening);
  if (start == std::string_view::npos) return std::nullopt;
  const std::string_view rest = text.substr(start + opening.size());
  const size_t end = rest.find(closing);
  // An opening tag that is never closed makes no element, so its text is left as it is.
  if (end == std::string_view::npos) return std::nullopt;
  return Element{text.substr(0, start), rest.substr(0, end), rest.substr(end + closing.size())};
}

}  // namespace

std::optional<std::string> GetTagContent(std::string_view str, std::string_view tag) {
  const auto element = FindElement(str, tag);
  if (!element) return std::nullopt;
  return ReplaceAll(element->content, OpeningTag(tag), "");
}

std::string RelaceTagContent(std::string_view str, std::string_view tag, std::string_view rep_content) {
  std::string result;
  // Going on from the text after the element ends the loop even if the replacement holds the tag.
  // "a<b>x</b>c" with "-" becomes "a-c".
  while (const auto element = FindElement(str, tag)) {
    result.append(element->before).append(rep_content);
    str = element->after;
  }
  return result.append(str);
}

}  // namespace ostrel::XmlUtil
