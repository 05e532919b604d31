/*
 * Encodes text byte by byte for use in an address and appends queries to one.
 */
#include "client/utils/Url.h"

namespace ostrel {
namespace {

std::string Encode(std::string_view text, std::string_view kept_marks) {
  std::string encoded;
  for (const char c : text) {
    const bool is_alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (is_alphanumeric || kept_marks.find(c) != std::string_view::npos) {
      encoded += c;
    } else {
      // A character of several bytes becomes several escapes: "é" in UTF-8 gives "%C3%A9". Without
      // the cast a signed char above 127 would be formatted as a negative number.
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

}  // namespace

std::string UrlEncode(std::string_view text) {
  return Encode(text, "-._~");
}

std::string UrlEncodePath(std::string_view path) {
  return Encode(path, "-._~/");
}

UrlBuilder& UrlBuilder::AddRaw(std::string_view query) {
  url_ += url_.find('?') == std::string::npos ? '?' : '&';
  url_ += query;
  return *this;
}

}  // namespace ostrel
