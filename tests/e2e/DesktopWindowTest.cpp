#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "native/desktop/Pixels.h"
#include "support/ChildProcess.h"
#include "support/PollUntil.h"
#include "support/ScopedVariable.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace ostrel {
namespace {

using testing::HasSubstr;

// The client in a window of its own display. The picture of its last frame stays in the build folder.
class WindowedClient {
 public:
  WindowedClient(const std::string& picture_name, std::vector<std::string> args)
      : path_(std::filesystem::read_symlink("/proc/self/exe").parent_path().replace_filename(picture_name)) {
    std::filesystem::remove(path_);
    args.insert(args.end(), {"--screenshot", path_, "--settings", test::TestSettingsPath()});
    process_.emplace("ostrel", args);
  }

  // Checks the window that the client had when it ended, and answers its picture.
  Pixels LastPicture() const {
    const Pixels picture = Pixels::Load(path_).value();
    EXPECT_EQ(picture.width, 1136);
    EXPECT_EQ(picture.height, 640);
    std::set<int> brightnesses;
    for (int y = 0; y < picture.height; ++y) brightnesses.insert(GreyOf(picture.at(picture.width / 2, y)).r);
    EXPECT_GT(brightnesses.size(), 20u) << path_ << " is blank";
    return picture;
  }

  test::ChildProcess& process() { return *process_; }

 private:
  test::VirtualDisplay display_;
  std::string path_;
  std::optional<test::ChildProcess> process_;
};

TEST(DesktopWindowTest, ShowsTheLoadingScreenFirst) {
  const test::TempDir data;
  WindowedClient client("screenshot-loading.png", {"--frames", "3", "--data-path", data.path()});
  ASSERT_EQ(client.process().Wait(), 0) << client.process().Output();
  EXPECT_THAT(client.process().Output(), HasSubstr("load_script:Start"));
  client.LastPicture();
}

TEST(DesktopWindowTest, AClickOnTheLoginButtonShowsTheServerChoice) {
  const test::TempDir data;
  data.Write("user_default.json", R"({"last_account": "ann"})");
  WindowedClient client("screenshot-server-choice.png", {"--data-path", data.path()});
  ASSERT_TRUE(client.process().WaitForOutput("StartLogin")) << client.process().Output();

  // The account window takes some frames to build; once it has gone, the same spot is empty.
  EXPECT_TRUE(test::PollUntil([&] {
    test::ChildProcess("/usr/bin/xdotool", {"search", "--name", "^Ostrel$", "mousemove", "--window", "%1",
                                            "568", "454", "click", "1"})
        .Wait();
    return client.process().Output().find("Login::LoadServerList") != std::string::npos;
  }));
  ASSERT_EQ(client.process().Stop(), 0) << client.process().Output();

  const Pixels picture = client.LastPicture();
  const Color4B lamp = picture.at(372, 410);
  const Color4B enter_button = picture.at(470, 530);
  EXPECT_GT(lamp.g, 2 * lamp.r) << "the server's lamp is not green";
  EXPECT_GT(enter_button.r, 2 * enter_button.g) << "the enter button is not red";
}

TEST(DesktopWindowTest, GoesOnToTheLoginScreen) {
  const test::TempDir data;
  WindowedClient client("screenshot-login.png", {"--frames", "300", "--data-path", data.path()});
  ASSERT_EQ(client.process().Wait(), 0) << client.process().Output();
  EXPECT_THAT(client.process().Output(), HasSubstr("StartLogin"));
  client.LastPicture();
}

TEST(DesktopWindowTest, WithoutADisplayTheClientFailsAndNamesTheWayOut) {
  const test::ScopedVariable driver("SDL_VIDEODRIVER", "x11");
  const test::ScopedVariable display("DISPLAY", "");
  const test::TempDir data;
  test::ChildProcess client("ostrel", {"--data-path", data.path()});
  EXPECT_EQ(client.Wait(), 1);
  EXPECT_THAT(client.Output(), HasSubstr("--headless"));
}

}  // namespace
}  // namespace ostrel
