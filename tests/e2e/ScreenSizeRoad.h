#pragma once

// A world road played on a desktop window of a given size: the client's frame is the parameter, so one road
// runs at each of the window sizes a player uses.

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <string_view>

#include "e2e/WorldRoadFixture.h"
#include "engine/Geometry.h"

namespace ostrel::test {

class ScreenSizeRoad : public WorldRoadFixture, public testing::WithParamInterface<Size> {
 protected:
  // As EnterWithNewRole, on a window of the parameter's size.
  void EnterOnScreen(std::string_view role = "Hero",
                     std::source_location where = std::source_location::current()) {
    client.emplace(TestOptions{.platform = Platform::WINDOWS,
                               .operator_url = server.Url(),
                               .game_port = server.GamePort(),
                               .frame_size = GetParam()});
    Require(test::EnterWithNewRole(*client, role), where);
    Await(
        [] {
          return Scene::Instance != nullptr && Scene::Instance->GetSceneId() != 0 &&
                 !Scene::Instance->IsSceneLoading();
        },
        where);
    Await([] { return !ItemData::Instance->GetBagItemDataList().empty(); }, where);
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); }, where);
  }
};

// The window sizes a desktop player plays at.
inline const auto DESKTOP_SIZES = testing::Values(Size{1136, 640}, Size{1280, 800});

inline std::string SizeName(const testing::TestParamInfo<Size>& info) {
  return std::to_string(static_cast<int>(info.param.width)) + "x" +
         std::to_string(static_cast<int>(info.param.height));
}

}  // namespace ostrel::test
