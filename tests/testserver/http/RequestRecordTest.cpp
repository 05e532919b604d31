/*
 * Adds requests straight to a record and reads them back as JSON through the control registry's
 * http_requests command, so both what is kept and what the command answers are checked. No server
 * or socket takes part. The tests pin the prefix filter, the oldest-first order and the limit on
 * how much is kept.
 */
#include "testserver/http/RequestRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "testserver/ControlRegistry.h"

namespace ostrel::testserver {
namespace {

class RequestRecordTest : public testing::Test {
 protected:
  Json Recorded(std::string_view prefix) {
    const HttpResponse response = control.Handle({.method = "POST",
                                                  .path = "/control/http_requests",
                                                  .body = Json::Object({{"prefix", prefix}}).Dump()});
    EXPECT_EQ(response.status, HTTP_OK);
    return Json::Parse(response.body).value_or(Json());
  }

  ControlRegistry control;
  // Built on the registry, which therefore has to be declared first: members are built in that
  // order and destroyed in reverse.
  RequestRecord record{control};
};

TEST_F(RequestRecordTest, AnswersTheRequestsBelowAPrefixOldestFirst) {
  record.Add({.method = "GET", .path = "/cdn/a.jpg", .target = "/cdn/a.jpg"}, 200);
  record.Add({.method = "POST", .path = "/verify2", .target = "/verify2?sign=x", .body = "{}"}, 404);
  record.Add({.method = "GET", .path = "/cdn/b.jpg", .target = "/cdn/b.jpg"}, 200);
  const Json cdn = Recorded("/cdn/");
  ASSERT_EQ(cdn.Size(), 2U);
  EXPECT_EQ(cdn.At(0)["path"].AsString(), "/cdn/a.jpg");
  EXPECT_EQ(cdn.At(1)["path"].AsString(), "/cdn/b.jpg");
  const Json verify = Recorded("/verify2");
  ASSERT_EQ(verify.Size(), 1U);
  EXPECT_EQ(verify.At(0)["status"].AsInt(), 404);
  EXPECT_EQ(verify.At(0)["body"].AsString(), "{}");
}

TEST_F(RequestRecordTest, ALongRunKeepsOnlyTheLatestRequests) {
  // Forty more than fit: pic0 to pic39 have to give way, which leaves pic40 as the oldest and
  // ANSWERED - 1 as the index of the newest.
  constexpr size_t ANSWERED = RequestRecord::KEPT + 40;
  for (size_t index = 0; index < ANSWERED; ++index) {
    const std::string path = "/cdn/pic" + std::to_string(index) + ".jpg";
    record.Add({.method = "GET", .path = path, .target = path}, 200);
  }
  const Json kept = Recorded("/cdn/");
  ASSERT_EQ(kept.Size(), RequestRecord::KEPT);
  EXPECT_EQ(kept.At(0)["path"].AsString(), "/cdn/pic40.jpg");
  EXPECT_EQ(kept.At(kept.Size() - 1)["path"].AsString(), "/cdn/pic" + std::to_string(ANSWERED - 1) + ".jpg");
}

}  // namespace
}  // namespace ostrel::testserver
