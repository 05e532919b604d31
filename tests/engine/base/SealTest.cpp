/*
 * Checks that sealed text hides its content and opens again, and that altered or foreign text
 * yields nullopt.
 */
#include "engine/base/Seal.h"

#include <gtest/gtest.h>

#include "engine/base/Digest.h"

namespace ostrel {
namespace {

TEST(SealTest, HidesASecretAndGivesItBack) {
  const std::string secret = "session-key";
  const std::string sealed = SealText(secret);
  EXPECT_EQ(Base64Decode(sealed).value().find(secret), std::string::npos);
  // Sealing the same text twice gives different results, so sealed texts cannot be compared to
  // find equal secrets.
  EXPECT_NE(SealText(secret), sealed);
  EXPECT_EQ(UnsealText(sealed), secret);
  EXPECT_EQ(UnsealText(SealText("")), "");
}

TEST(SealTest, RefusesWhatItHasNotSealed) {
  std::string bytes = Base64Decode(SealText("session-key")).value();
  // One changed bit must be enough for a refusal.
  bytes.back() ^= 1;
  for (const std::string& text : {Base64Encode(bytes), Base64Encode("short"), std::string("not base64")}) {
    EXPECT_EQ(UnsealText(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace ostrel
