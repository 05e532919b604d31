#pragma once

#include <gmock/gmock.h>

#include "client/config/BuildFlags.h"
#include "client/config/ConfigManager.h"
#include "client/config/ModuleRegistry.h"
#include "native/FileUtils.h"
#include "support/Kernel.h"
#include "support/LogCapture.h"
#include "support/PackagedFile.h"
#include "support/TempDir.h"

namespace ostrel::test {

// The packaged data, with a folder in front of it in which a test replaces modules as an update would.
class DataFixture : public testing::Test {
 protected:
  DataFixture() { files_.setSearchPaths(InFrontOfPackage(updates_.path(), files_)); }
  ~DataFixture() override { ResetBuildFlags(); }

  void WriteModule(std::string_view module_path, std::string_view text) {
    updates_.Write(fmt::format("data/{}.json", module_path), text);
  }

  LogCapture log_;
  TempDir updates_;
  FileUtils files_;
  Kernel kernel_;
  ModuleRegistry registry_;
  ConfigManager manager_;
};

}  // namespace ostrel::test
