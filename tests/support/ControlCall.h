#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "testserver/ControlRegistry.h"
#include "testserver/http/HttpMessage.h"

namespace ostrel::test {

// Runs a test-control command of a server built in the test, as the control endpoint's POST would.
inline testserver::HttpResponse PostControl(testserver::ControlRegistry& control, std::string_view name,
                                            const Json& args) {
  testserver::HttpRequest request;
  request.method = "POST";
  request.path = std::string(testserver::ControlRegistry::PATH_PREFIX) + std::string(name);
  request.body = args.Dump();
  return control.Handle(request);
}

// The same for a command that must succeed: its answer.
inline Json RunControl(testserver::ControlRegistry& control, std::string_view name, const Json& args) {
  const testserver::HttpResponse response = PostControl(control, name, args);
  EXPECT_EQ(response.status, testserver::HTTP_OK) << name << ": " << response.body;
  return Json::Parse(response.body).value_or(Json());
}

}  // namespace ostrel::test
