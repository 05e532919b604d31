#pragma once

// The operator's file of a road that needs a game master; its test file is compiled with
// OSTREL_OPERATOR_FILE, the path of the server's own operator file (tests/CMakeLists.txt).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/TempDir.h"

namespace ostrel::test {

// A copy of the operator's own file, in `folder`, with the account "ann" made a game master of level 5.
inline std::string OperatorFileWithGameMaster(const TempDir& folder) {
  std::optional<Json> config = Json::Parse(ReadFile(OSTREL_OPERATOR_FILE).value_or(""));
  EXPECT_TRUE(config.has_value());
  config->Set("gm_accounts", Json::Object({{"ann", 5}}));
  return folder.Write("operator.json", config->Dump());
}

}  // namespace ostrel::test
