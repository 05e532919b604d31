/*
 * Sets up the window system on a TestHost and drives it from the update handler. Each frame
 * refreshes the shared high-precision time, then updates XUI, then steps the kernel.
 */
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include "native/FileUtils.h"
#include "native/HostAdapter.h"
#include "native/XCommon.h"
#include "support/PackagedFile.h"

namespace ostrel::test {
namespace {

constexpr int MAX_LOADING_FRAMES = 1000;

}  // namespace

TestUi::TestUi(const TestOptions& options) : TestHost(options) {
  // The test's folder is searched before the package, which is how a module written there hides
  // the packaged one.
  FileUtils::Instance->setSearchPaths(InFrontOfPackage(modules_dir_.path(), *FileUtils::Instance));
  stage_.InitAsMainStage();
  HostAdapter::Instance->setUpdateHandler([this](double dt) {
    HIGH_TIME_NOW = XCommon::getHighPrecisionTime();
    XUI::Update();
    kernel_.Step(dt);
  });
}

TestUi::~TestUi() {
  // The handler uses the kernel, a member that is destroyed before the host, so it is removed
  // first.
  HostAdapter::Instance->setUpdateHandler({});
  XUI::Delete();
}

void TestUi::WriteModule(std::string_view module_path, std::string_view json) {
  modules_dir_.Write(fmt::format("data/{}.json", module_path), json);
  ModuleRegistry::Remove(module_path);
}

void TestUi::WriteLayout(std::string_view name, std::string_view json) {
  WriteModule(fmt::format("ui/{}", name), json);
}

void TestUi::FinishLoading(const XuiBaseView& view) {
  // The limit turns a window that never finishes into a failure instead of a hang.
  for (int frames = 0; view.IsLoading() && frames < MAX_LOADING_FRAMES; ++frames) Step();
  EXPECT_FALSE(view.IsLoading()) << "the window never finished building";
}

UiConfig InlineLayout(std::string_view json) {
  return ParseLayout(Json::Parse(json).value());
}

}  // namespace ostrel::test
