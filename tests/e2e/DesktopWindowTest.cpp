#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "native/desktop/Pixels.h"
#include "support/ChildProcess.h"
#include "support/PollUntil.h"
#include "support/ScopedVariable.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

using testing::HasSubstr;

// An X server on a free display, which the programs that the test starts then use.
class VirtualDisplay {
 public:
  VirtualDisplay()
      : server_("/usr/bin/Xvfb",
                {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x720x24"}),
        display_("DISPLAY", ":" + AwaitNumber()) {}

 private:
  // The server prints it on a line of its own once it accepts clients.
  std::string AwaitNumber() const {
    std::string number;
    const auto is_printed = [&] {
      std::istringstream output(server_.Output());
      while (std::getline(output, number) && !output.eof()) {
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) return true;
      }
      return false;
    };
    EXPECT_TRUE(test::PollUntil(is_printed)) << server_.Output();
    return number;
  }

  test::ChildProcess server_;
  test::ScopedVariable display_;
  test::ScopedVariable driver_{"SDL_VIDEODRIVER", "x11"};
  test::ScopedVariable audio_{"SDL_AUDIODRIVER", "dummy"};
  // Mesa's software OpenGL is slow to start, and leaks.
  test::ScopedVariable renderer_{"SDL_RENDER_DRIVER", "software"};
  test::ScopedVariable framebuffer_{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
};

// Runs the client for so many frames and checks its window. The picture stays in the build folder.
void ExpectAPictureAfter(int frames, const std::string& file_name, std::string_view log_line) {
  const VirtualDisplay display;
  const test::TempDir data;
  const std::string path =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().replace_filename(file_name);
  std::filesystem::remove(path);
  test::ChildProcess client("ostrel", {"--frames", std::to_string(frames), "--screenshot", path,
                                       "--data-path", data.path(), "--settings", test::TestSettingsPath()});
  ASSERT_EQ(client.Wait(), 0) << client.Output();
  EXPECT_THAT(client.Output(), HasSubstr(log_line));

  const Pixels picture = Pixels::Load(path).value();
  EXPECT_EQ(picture.width, 1136);
  EXPECT_EQ(picture.height, 640);
  std::set<int> brightnesses;
  for (int y = 0; y < picture.height; ++y) brightnesses.insert(GreyOf(picture.at(picture.width / 2, y)).r);
  EXPECT_GT(brightnesses.size(), 20u) << path << " is blank";
}

TEST(DesktopWindowTest, ShowsTheLoadingScreenFirst) {
  ExpectAPictureAfter(3, "screenshot-loading.png", "load_script:Start");
}

TEST(DesktopWindowTest, GoesOnToTheLoginScreen) {
  ExpectAPictureAfter(300, "screenshot-login.png", "StartLogin");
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
