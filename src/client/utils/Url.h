#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace ostrel {

// Percent-encodes all but letters, digits and "-._~", which makes any text safe as a query value.
std::string UrlEncode(std::string_view text);

// The same, keeping the slashes of a path.
std::string UrlEncodePath(std::string_view path);

// Builds an address with a query, in the order of the calls:
//   UrlBuilder(endpoint).Add("spid", channel_id).Add("level", 3).Build()
class UrlBuilder {
 public:
  // The endpoint may have a query of its own.
  explicit UrlBuilder(std::string endpoint) : url_(std::move(endpoint)) {}

  template <class Value>
  UrlBuilder& Add(std::string_view key, const Value& value) {
    return AddRaw(fmt::format("{}={}", key, UrlEncode(fmt::format("{}", value))));
  }

  // Appends text that is already in query form ("a=1&b=2").
  UrlBuilder& AddRaw(std::string_view query);

  std::string Build() const { return url_; }

 private:
  std::string url_;
};

}  // namespace ostrel
