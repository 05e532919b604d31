/*
 * Checks that text and number fields are joined without separators, followed by the configured
 * key, and digested as lower-case hexadecimal MD5.
 */
#include "client/utils/Signer.h"

#include <gtest/gtest.h>

#include "native/Settings.h"

namespace ostrel {
namespace {

TEST(SignerTest, DigestsTheFieldsFollowedByTheKey) {
  const Settings settings(Json::Object({{"login_verify_key", "56"}}));
  EXPECT_EQ(Signer::Operator().Sign("12", 34), "e10adc3949ba59abbe56e057f20f883e");  // MD5 of "123456".
}

}  // namespace
}  // namespace ostrel
