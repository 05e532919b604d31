/*
 * Draws a role, a monster and an NPC through the desktop host on a virtual display, then looks for
 * them in the saved picture. The launched client supplies just the window and the design size; the
 * test itself adds the ground and the figures to the game scene. A figure counts as drawn when one
 * pixel at its body differs from the ground colour.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "client/systool/GameMath.h"
#include "engine/GameScene.h"
#include "engine/widgets/LayerColor.h"
#include "native/desktop/DesktopHost.h"
#include "native/desktop/Pixels.h"
#include "support/Figures.h"
#include "support/Kernel.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace ostrel {
namespace {

// The body check compares against this colour, so a figure whose sampled pixel matched it exactly
// would count as missing.
constexpr Color4B GROUND{38, 66, 48, 255};
constexpr double FEET_Y = 240;
constexpr double BODY_MIDDLE = 55;  // Above the feet.

// A client that asks for the game's window and does nothing else.
class Window : public ClientEntry {
 public:
  void Start() override {
    HostAdapter::Instance->createWindow("Ostrel", {1136, 640});
    Director::Instance->setDesignResolutionSize({960, 640});
  }
  void EnterBackground() override {}
  void EnterForeground() override {}
  bool NetStateChanged(int) override { return true; }
  void MemoryWarning() override {}
  void OnError(const std::string&) override {}
};

// The picture stays in the build folder: screenshot-figures.png.
TEST(DrawObjWindowTest, ARoleAMonsterAndAnNpcShowEveryLayerInTheWindow) {
  const test::VirtualDisplay display;
  const test::TempDir data;
  const auto host = DesktopHost::Create({.data_path = data.path()});
  ASSERT_TRUE(host);
  host->Launch([] { return std::make_unique<Window>(); });
  ASSERT_TRUE(host->OpenWindow());
  test::Kernel kernel;
  // The lambda holds the kernel by reference, so it may stay installed only while the kernel
  // lives.
  HostAdapter::Instance->setUpdateHandler([&](double dt) { kernel.Step(dt); });

  HostAdapter::GetGameScene().addChildToRenderGroup(LayerColor::create(GROUND, {1136, 640}), 0);
  using enum test::Figure::Kind;
  std::vector<std::unique_ptr<test::Figure>> figures;
  figures.push_back(std::make_unique<test::Figure>(ROLE, Vec2{330, FEET_Y}, GameMath::DirDownRight, "剑客"));
  figures.push_back(
      std::make_unique<test::Figure>(MONSTER, Vec2{570, FEET_Y}, GameMath::DirDownLeft, "狼妖"));
  figures.push_back(std::make_unique<test::Figure>(NPC, Vec2{810, FEET_Y}, GameMath::DirDown, "村长"));
  for (int frame = 0; frame < 60; ++frame) host->Step();
  for (const auto& figure : figures) EXPECT_GT(figure->GetStarts(), 0);

  const std::string path = std::filesystem::read_symlink("/proc/self/exe")
                               .parent_path()
                               .replace_filename("screenshot-figures.png");
  ASSERT_TRUE(host->SaveScreenshot(path));
  const Pixels picture = Pixels::Load(path).value();
  for (const double x : {330, 570, 810}) {
    // Scene y grows upwards and picture rows grow downwards: 640 - 240 - 55 samples row 345.
    const Color4B body = picture.at(static_cast<int>(x), static_cast<int>(640 - FEET_Y - BODY_MIDDLE));
    EXPECT_NE(body.rgb(), GROUND.rgb()) << "nothing drawn at x " << x;
  }
  figures.clear();
  // Locals die in reverse order, the kernel before the host, so the handler must let go of it
  // first.
  HostAdapter::Instance->setUpdateHandler(nullptr);
}

}  // namespace
}  // namespace ostrel
