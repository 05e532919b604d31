#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>

#include "support/ChildProcess.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

namespace ostrel::test {
namespace {

namespace fs = std::filesystem;

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view READY = "ostrel-server ready:";

// The build tree that holds this test's executable (<build>/bin/e2e_tests).
std::string BuildTree() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// `cmake --install` into a prefix, which is then moved: the programs must find their files beside themselves,
// wherever that is, and nothing in the build tree or the checkout. They run from a folder of their own.
TEST(InstalledCopyTest, TheInstalledClientAndServerFindEveryFileFromAnyFolder) {
  const TempDir folder;
  ChildProcess install(OSTREL_CMAKE, {"--install", BuildTree(), "--prefix", folder.path() + "first"});
  ASSERT_EQ(install.Wait(), 0) << install.Output();
  fs::rename(folder.path() + "first", folder.path() + "moved");
  const std::string prefix = folder.path() + "moved/";
  const std::string settings = prefix + "share/ostrel/fixtures/test-settings.json";
  fs::create_directories(folder.path() + "work");
  const std::string work = folder.path() + "work";

  // Its world lives in memory: a test never touches the world of the user who runs it.
  ChildProcess server(prefix + "bin/ostrel-server",
                      {"--http-port", "0", "--settings", settings, "--db", ":memory:"}, work);
  ASSERT_TRUE(server.WaitForOutput(READY)) << server.Output();
  int http_port = 0;
  const std::string ready = server.Output();
  std::sscanf(ready.c_str() + ready.find(READY) + READY.size(), " http port %d", &http_port);

  const ScopedVariable operator_url("OSTREL_OPERATOR_URL", "http://127.0.0.1:" + std::to_string(http_port));
  ChildProcess client(
      prefix + "bin/ostrel",
      {"--headless", "--frames", "300", "--data-path", folder.path() + "data", "--settings", settings}, work);
  EXPECT_EQ(client.Wait(), 0) << client.Output();
  EXPECT_THAT(client.Output(), HasSubstr("RenderUnit:InitAsMainStage"));
  // A missing table, text, picture or frame is logged as an error.
  EXPECT_THAT(client.Output(), Not(HasSubstr("[Error]")));
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_THAT(server.Output(), Not(HasSubstr("cannot read")));
}

}  // namespace
}  // namespace ostrel::test
