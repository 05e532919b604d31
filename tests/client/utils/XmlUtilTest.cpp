/*
 * Checks reading and replacing tag contents in plain text, including stray, nested and unclosed
 * tags.
 */
#include "client/utils/XmlUtil.h"

#include <gtest/gtest.h>

namespace ostrel::XmlUtil {
namespace {

TEST(XmlUtilTest, ReadsTheFirstElement) {
  // The stray closing tag is skipped, and the nested opening tag is dropped from the content.
  EXPECT_EQ(GetTagContent("</a><a>x<a>y</a><a>z</a>", "a"), "xy");
  EXPECT_EQ(GetTagContent("<a></a>", "a"), "");
  EXPECT_EQ(GetTagContent("<ab>x</ab><a>open", "a"), std::nullopt);
}

TEST(XmlUtilTest, ReplacesEveryElementOnce) {
  // The inserted text holds the tag itself and must not be searched again.
  EXPECT_EQ(RelaceTagContent("1<a>x</a>2<a>y</a>3<a>", "a", "<a>%1</a>"), "1<a>%1</a>2<a>%1</a>3<a>");
}

}  // namespace
}  // namespace ostrel::XmlUtil
