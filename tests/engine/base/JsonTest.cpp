/*
 * Checks that broken JSON is refused as a whole and that lookups in a parsed value fall back
 * instead of failing.
 */
#include "engine/base/Json.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(JsonTest, MalformedTextYieldsNothing) {
  // Well formed, but nested so deep that it must be refused.
  const std::string too_deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string("[1] x"), too_deep}) {
    EXPECT_FALSE(Json::Parse(text)) << text.substr(0, 20);
  }
  // Brackets inside a string are not nesting, even after an escaped quote.
  EXPECT_TRUE(Json::Parse("\"\\\"" + std::string(500, '[') + "\""));
}

TEST(JsonTest, MissingOrMistypedValuesReadAsTheFallback) {
  const Json json = *Json::Parse(R"({"list":[1],"text":"abc","huge":1e300,"empty":""})");
  // A missing key gives a value that can itself be searched, so a whole chain ends in the
  // fallback.
  EXPECT_EQ(json["none"]["deeper"].At(3).AsInt(7), 7);
  EXPECT_EQ(json["list"].At(1).AsInt(7), 7);
  EXPECT_EQ(json["text"].AsInt(7), 7);
  EXPECT_EQ(json["empty"].AsInt(7), 7);
  EXPECT_EQ(json["huge"].AsInt(7), 7);
  EXPECT_EQ(json["list"].AsString("x"), "x");
  EXPECT_TRUE(json["text"].Items().empty());
}

TEST(JsonTest, NumbersAndTextsConvertWithoutLoss) {
  const Json json = *Json::Parse(R"({"id":"9007199254740993","port":7001})");
  // This is 2^53 + 1, which a double cannot hold, so the text must not pass through one.
  EXPECT_EQ(json["id"].AsInt64(), 9007199254740993);
  EXPECT_EQ(json["port"].AsString(), "7001");
}

TEST(JsonTest, ChangingACopyLeavesTheOriginalAlone) {
  const Json original = Json::Object({{"inner", Json::Object({{"a", 1}})}});
  Json inner = original["inner"];
  inner.Set("b", true).Erase("a");
  EXPECT_EQ(original.Dump(), R"({"inner":{"a":1}})");
  EXPECT_EQ(inner.Dump(), R"({"b":true})");
}

}  // namespace
}  // namespace ostrel
