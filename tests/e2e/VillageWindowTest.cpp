// The whole client in a window of a virtual display, against the real server: a new role in the village with
// the figures round it. The picture stays in the build folder: screenshot-village.png.

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "client/Globals.h"
#include "client/MainEntry.h"
#include "client/PlayerTask.h"
#include "client/core/RenderUnit.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/preload/MainLoader.h"
#include "native/Settings.h"
#include "native/desktop/DesktopHost.h"
#include "native/desktop/Pixels.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace ostrel {
namespace {

constexpr int VILLAGE = 1;
// The bound holds for each wait on its own, since StepUntil starts its clock anew at every call.
constexpr auto PATIENCE = std::chrono::seconds(90);
constexpr double BODY_MIDDLE = 50;  // Points above a figure's feet.

class VillageWindowTest : public testing::Test {
 protected:
  VillageWindowTest() { ResetGlobals(Platform::WINDOWS); }
  // The host goes first: members are destroyed only after this body, so without the explicit reset
  // it would outlive the globals cleared here.
  ~VillageWindowTest() override {
    host_.reset();
    ResetGlobals();
  }

  Json Settings() const {
    // Before `::` the compiler looks only for types and namespaces, so this names the class
    // although the method bears the same name.
    Json settings = Settings::Load(test::TestSettingsPath(), {}).value();
    settings.Set(Settings::OPERATOR_URL, server_.Url());
    // The port is known only from the running server, so the entry is built at run time.
    const Json entry = Json::Object({{"id", 1},
                                     {"key_id", 1},
                                     {"name", "本地"},
                                     {"ip", "127.0.0.1"},
                                     {"port", server_.GamePort()},
                                     {"flag", 2}});
    settings.Set(Settings::GLOBAL_CONFIG_OVERRIDES,
                 Json::Object({{"server_info", Json::Object({{"server_list", Json::Array({entry})}})}}));
    return settings;
  }

  // Steps the window's frames, as the program does, until `done`.
  void StepUntil(const std::function<bool()>& done) {
    const auto started = std::chrono::steady_clock::now();
    // The condition is tested before the first step, so one that already holds costs no frame. The
    // time is checked only between steps.
    while (!done()) {
      if (std::chrono::steady_clock::now() - started > PATIENCE)
        throw std::runtime_error("the window got stuck");
      host_->Step();
    }
  }

  static bool IsGameStarted() {
    // Early polls may find no loader, or another task in place of PlayerTask; both give null and
    // count as not started.
    const auto* player = MainLoader::Instance != nullptr
                             ? dynamic_cast<const PlayerTask*>(MainLoader::Instance->GetCurrentTask())
                             : nullptr;
    return player != nullptr && player->IsGameStarted();
  }

  // Whether every figure in sight has its body drawn.
  static bool ShowsItsFigures() {
    const Scene& scene = *Scene::Instance;
    // Empty lists must fail here, or the loop below would have nothing to reject and report
    // success too soon.
    if (scene.GetSceneId() != VILLAGE || scene.IsSceneLoading() || scene.GetMainRole() == nullptr ||
        scene.GetNpcList().empty() || scene.GetMonsterList().empty())
      return false;
    for (const auto* group : {&scene.GetNpcList(), &scene.GetMonsterList(), &scene.GetRoleList()}) {
      for (const auto& [key, obj] : *group) {
        if (obj->GetModel().GetHeight() <= 0) return false;
      }
    }
    return true;
  }

  // Members are destroyed in reverse order, so the server outlasts the display, the data folder
  // and the host.
  test::ServerProcess server_;
  test::VirtualDisplay display_;
  test::TempDir data_;
  std::unique_ptr<DesktopHost> host_;
};

TEST_F(VillageWindowTest, ANewRoleStandsInTheVillageAmongItsFigures) {
  server_.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  host_ =
      DesktopHost::Create({.platform = Platform::WINDOWS, .data_path = data_.path(), .settings = Settings()});
  ASSERT_TRUE(host_);
  host_->Launch(MainEntry::Create);
  ASSERT_TRUE(host_->OpenWindow());
  StepUntil(IsGameStarted);
  LoginController::Instance->LoginPlatSucc("ann");
  LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
  // The role is requested only once the game server's connection stands.
  StepUntil([] { return GameNet::Instance->IsGameServerConnected(); });
  LoginController::Instance->SendCreateRole("剑客", 1, 0);
  // No welcome or tutorial covers the village.
  GuideCtrl::Instance->SetGuideOpen(false);
  GuideCtrl::Instance->MarkWelcomeShown();
  GuideCtrl::Instance->AutoTask().SetOn(false);
  GuideCtrl::Instance->SetKeyEquipOffers(false);
  // The role id is tested first, so the scene is not read until the role has one.
  StepUntil([] { return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0 && ShowsItsFigures(); });
  // The frames of the figures' first animations, and the map pictures round the role.
  const auto shown = std::chrono::steady_clock::now();
  // Real time is measured while frames go on being stepped, which a sleep would not do.
  StepUntil([&] { return std::chrono::steady_clock::now() - shown > std::chrono::seconds(2); });

  // For an executable /build/tests/e2e the parent is /build/tests, and replacing its last part
  // gives /build/screenshot-village.png.
  const std::string path = std::filesystem::read_symlink("/proc/self/exe")
                               .parent_path()
                               .replace_filename("screenshot-village.png");
  ASSERT_TRUE(host_->SaveScreenshot(path));
  const Pixels picture = Pixels::Load(path).value();
  const Scene& scene = *Scene::Instance;
  // Each figure's body differs from the ground a little to its side, where no figure stands.
  std::vector<const SceneObj*> figures{scene.GetMainRole()};
  for (const auto* group : {&scene.GetNpcList(), &scene.GetMonsterList()}) {
    for (const auto& [key, obj] : *group) figures.push_back(obj);
  }
  // Picture pixels per view unit: 1920 pixels over a width of 960 give 2. The same factor serves
  // the height.
  const double scale = picture.width / HandleRenderUnit->GetWidth();
  for (const SceneObj* obj : figures) {
    const Vec2 feet = obj->GetModel().GetPos();
    const Vec2 body = HandleRenderUnit->WorldToScreen({feet.x, feet.y + BODY_MIDDLE});
    const int x = static_cast<int>(body.x * scale);
    // Screen heights count up from the bottom, picture rows down from the top: at height 640 and
    // scale 1, 200 becomes row 440.
    const int y = picture.height - static_cast<int>(body.y * scale);
    // A figure outside the picture has no pixel to read and is passed over.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
    // The offset is in picture pixels and stops at the last column: in a width of 1280, x 1250 is
    // compared with 1279. A failed figure does not keep the others from being checked.
    EXPECT_NE(picture.at(x, y).rgb(), picture.at(std::clamp(x + 60, 0, picture.width - 1), y).rgb())
        << obj->GetName() << " is not drawn at " << x << ", " << y;
  }
  // This comes after the last use of `figures`, whose pointers lead to the scene's own objects.
  host_->Shutdown();
}

}  // namespace
}  // namespace ostrel
