#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "engine/base/Files.h"
#include "native/desktop/DesktopHost.h"
#include "native/desktop/Pixels.h"
#include "support/ChildProcess.h"
#include "support/PollUntil.h"
#include "support/ScopedVariable.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Pictures stay in the build folder, for a person to look at.
std::string PicturePath(const std::string& name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().replace_filename(name);
}

// The client in a window of its own display. The picture of its last frame stays in the build folder.
class WindowedClient {
 public:
  WindowedClient(const std::string& picture_name, std::vector<std::string> args,
                 const std::string& settings_path = test::TestSettingsPath())
      : path_(PicturePath(picture_name)) {
    std::filesystem::remove(path_);
    args.insert(args.end(), {"--screenshot", path_, "--settings", settings_path});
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

// Dialog text is light and everything behind the dialog is dimmed, so only text is this bright.
int64_t CountTextPixels(const Pixels& picture, const SDL_Rect& area) {
  int64_t count = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Color4B color = picture.at(x, y);
      count += std::min({color.r, color.g, color.b}) > 140 ? 1 : 0;
    }
  }
  return count;
}

// A phone's road, on which the operator announces a newer package than the one installed.
class NewPackageDialogTest : public testing::Test {
 protected:
  NewPackageDialogTest() {
    server_.Control("operator_config", *Json::Parse(R"({"version_info": {"package_info": {
        "version": "9.9.9", "msg": "发现新版本，请下载安装最新安装包后再进入游戏"}}})"));
    Json settings = Json::Parse(*ReadFile(test::TestSettingsPath()))->Set("operator_url", server_.Url());
    settings_path_ = files_.Write("settings.json", settings.Dump());
  }

  std::vector<std::string> ClientArgs(std::vector<std::string> more) const {
    more.insert(more.end(), {"--platform", "android", "--data-path", device_.path()});
    return more;
  }

  test::TempDir files_;
  test::TempDir device_;
  test::ServerProcess server_;
  std::string settings_path_;
};

// The frames run out while the dialog is still open: it holds nothing up.
TEST_F(NewPackageDialogTest, ReadsInTheWindowWhileTheFramesGoOnBehindIt) {
  WindowedClient client("screenshot-new-package.png", ClientArgs({"--frames", "360"}), settings_path_);
  ASSERT_EQ(client.process().Wait(), 0) << client.process().Output();
  EXPECT_THAT(client.process().Output(), HasSubstr("dialog:\t版本更新\t发现新版本，请下载"));
  EXPECT_THAT(client.process().Output(), Not(HasSubstr("dialog answered")));
  const Pixels picture = client.LastPicture();
  EXPECT_GT(CountTextPixels(picture, {0, 0, picture.width, picture.height}), 1000);
}

TEST_F(NewPackageDialogTest, SigtermEndsTheProgramCleanlyWhileTheDialogIsOpen) {
  WindowedClient client("screenshot-new-package-stopped.png", ClientArgs({}), settings_path_);
  ASSERT_TRUE(client.process().WaitForOutput("dialog:\t版本更新")) << client.process().Output();
  EXPECT_EQ(client.process().Stop(), 0) << client.process().Output();
  client.LastPicture();
}

// A client that only asks for the window and the device's exit prompt.
class ExitPromptEntry : public ClientEntry {
 public:
  void Start() override {
    HostAdapter::Instance->createWindow("Ostrel", {1136, 640});
    Director::Instance->setDesignResolutionSize({1136, 640});
    PlatformAdapter::Instance->OpenExitDialog();
  }
  void EnterBackground() override {}
  void EnterForeground() override {}
  bool NetStateChanged(int) override { return true; }
  void MemoryWarning() override {}
  void OnError(const std::string&) override {}
};

// The desktop host in this process, on the display: each line of the prompt has its glyphs drawn.
TEST(DesktopWindowTest, TheExitPromptReadsInTheWindow) {
  const test::VirtualDisplay display;
  const test::TempDir data;
  const auto host = DesktopHost::Create({.data_path = data.path()});
  ASSERT_TRUE(host);
  host->Launch([] { return std::make_unique<ExitPromptEntry>(); });
  ASSERT_TRUE(host->OpenWindow());
  for (int i = 0; i < 3; ++i) host->Step();
  const std::string path = PicturePath("screenshot-exit-prompt.png");
  ASSERT_TRUE(host->SaveScreenshot(path));
  const Pixels picture = Pixels::Load(path).value();

  const AlertPanel& alerts = static_cast<DesktopPlatform&>(*PlatformAdapter::Instance).GetAlerts();
  ASSERT_TRUE(alerts.HasDialog());
  const AlertPanel::Layout layout = alerts.Lay({picture.width, picture.height});
  std::vector<AlertPanel::Line> lines{layout.title};
  lines.insert(lines.end(), layout.message.begin(), layout.message.end());
  for (const AlertPanel::Button& button : layout.buttons) lines.push_back(button.label);
  std::vector<std::string> texts;
  for (const AlertPanel::Line& line : lines) {
    texts.push_back(line.text);
    const SDL_Rect area =
        SnapToPixels({line.box.x, picture.height - line.box.maxY(), line.box.width, line.box.height});
    // A CJK glyph has dozens of solid pixels at this size.
    EXPECT_GT(CountTextPixels(picture, area), 30 * static_cast<int64_t>(line.text.size() / 3)) << line.text;
  }
  EXPECT_THAT(texts, ElementsAre("提示", "是否退出游戏", "取消", "确定"));
}

}  // namespace
}  // namespace ostrel
