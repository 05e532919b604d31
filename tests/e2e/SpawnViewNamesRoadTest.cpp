// A new role's first view of the village against the real server, on the phone's 1136 x 640, on a 1024 x 640
// screen and on the desktop's 1280 x 800 (drawn 1024 x 640): every NPC in sight stands where the main screen
// leaves the world free, so neither its body nor its name board lies under an icon, a button, a notice over
// the chat strip or the joystick.

#include <gmock/gmock.h>

#include "client/core/RenderUnit.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/gameui/board/NameBoard.h"
#include "engine/AnimateSprite.h"
#include "engine/Director.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "support/Placement.h"
#include "support/Screenshot.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int VILLAGE = 1;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.maxX() && b.x < a.maxX() && a.y < b.maxY() && b.y < a.maxY();
}

// What a control is called in a fault: its name, or else the first picture it draws.
std::string NameOf(const Node& node) {
  if (!node.getName().empty()) return node.getName();
  if (const auto* image = dynamic_cast<const XImage*>(&node); image != nullptr)
    return image->getTexturePath();
  for (const NodePtr& child : node.getChildren()) {
    if (std::string name = NameOf(*child); !name.empty()) return name;
  }
  return "";
}

// The boxes of the main screen's touchable controls, as a player sees them.
void FindControls(const Node& node, std::vector<std::pair<Rect, std::string>>& found) {
  if (!node.isVisible()) return;
  if (const auto* widget = dynamic_cast<const Widget*>(&node);
      widget != nullptr && widget->isTouchEnabled()) {
    const Rect box = test::ScreenBox(*widget);
    if (box.width > 0 && box.height > 0) found.emplace_back(box, NameOf(node));
  }
  for (const NodePtr& child : node.getChildren()) FindControls(*child, found);
}

class SpawnViewNamesRoadTest : public testing::TestWithParam<Size> {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the spawn view road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void SetUp() override {
    server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
    client.emplace(test::TestOptions{.platform = Platform::WINDOWS,
                                     .operator_url = server.Url(),
                                     .game_port = server.GamePort(),
                                     .frame_size = GetParam()});
    test::UseRealFonts();
    Require(test::EnterWithNewRole(*client, "Hero"));
    Await([] {
      return scene().GetSceneId() == VILLAGE && !scene().IsSceneLoading() &&
             scene().GetMainRole() != nullptr && !scene().GetNpcList().empty() &&
             MainuiCtrl::Instance != nullptr && MainuiCtrl::Instance->GetView() != nullptr;
    });
    Await([] {
      for (const auto& [key, obj] : scene().GetNpcList()) {
        if (obj->GetModel().GetHeight() <= 0 || obj->GetNameBoard() == nullptr) return false;
      }
      return scene().GetMainRole()->GetModel().GetHeight() > 0;
    });
    client->RunFor(2);
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_P(SpawnViewNamesRoadTest, EveryNpcInSightStandsClearOfTheMainScreensControls) {
  const Size screen = Director::Instance->getWinSize();
  const Rect view{{0, 0}, screen};
  std::vector<std::pair<Rect, std::string>> controls;
  FindControls(*MainuiCtrl::Instance->GetView()->GetRootNode(), controls);
  ASSERT_GT(controls.size(), 10u);
  std::vector<std::string> faults;
  int in_sight = 0;
  for (const auto& [key, npc] : scene().GetNpcList()) {
    const Vec2 feet = HandleRenderUnit->WorldToScreen(npc->GetModel().GetPos());
    const Vec2 head = HandleRenderUnit->WorldToScreen(
        {npc->GetModel().GetPos().x, npc->GetModel().GetPos().y + npc->GetModel().GetHeight()});
    // The name's text stands centred in its line's box.
    XRichText& line = *npc->GetNameBoard()->GetNameLine();
    const Rect box = test::ScreenBox(line);
    const double text_width = line.getInnerContainerSize().width;
    const Rect name{{box.x + (box.width - text_width) / 2, box.y}, {text_width, box.height}};
    // The figure from its feet to the top of its name; its width is its name's.
    const Rect seen{{name.x, feet.y}, {name.width, std::max(name.maxY(), head.y) - feet.y}};
    if (!Overlap(seen, view)) continue;
    ++in_sight;
    for (const auto& [box, control] : controls) {
      if (Overlap(seen, box)) {
        faults.push_back(
            fmt::format("{} at ({:.0f}, {:.0f}) {:.0f} x {:.0f} lies under '{}' at ({:.0f}, {:.0f})",
                        npc->GetName(), seen.x, seen.y, seen.width, seen.height, control, box.x, box.y));
      }
    }
  }
  if (const char* shot = std::getenv("OSTREL_SPAWN_SHOT"))
    EXPECT_TRUE(
        test::SaveScreenshot(fmt::format("{}-{:.0f}x{:.0f}.png", shot, GetParam().width, GetParam().height)));
  EXPECT_GT(in_sight, 0);
  EXPECT_THAT(faults, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, SpawnViewNamesRoadTest,
                         testing::Values(Size{1136, 640}, Size{1024, 640}, Size{1280, 800}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return fmt::format("{:.0f}x{:.0f}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace ostrel
