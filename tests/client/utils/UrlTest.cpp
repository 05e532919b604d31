/*
 * Checks that reserved characters, spaces, line breaks and UTF-8 bytes in values are
 * percent-encoded, while raw parts pass unchanged.
 */
#include "client/utils/Url.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(UrlTest, NoValueCanChangeTheQuery) {
  EXPECT_EQ(UrlBuilder("http://h/p").Add("name", "龙 &sign=x#+%\n").Add("level", 3).AddRaw("a=1&b=2").Build(),
            "http://h/p?name=%E9%BE%99%20%26sign%3Dx%23%2B%25%0A&level=3&a=1&b=2");
  // An address that already has a query is continued with "&".
  EXPECT_EQ(UrlBuilder("http://h/p?own=1").Add("path", "a/b").Build(), "http://h/p?own=1&path=a%2Fb");
  EXPECT_EQ(UrlEncodePath("data/a b?.png"), "data/a%20b%3F.png");
}

}  // namespace
}  // namespace ostrel
