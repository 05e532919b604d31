// The windows that links name are the ones the game registers.

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/richtext/Links.h"
#include "client/manager/ViewManager.h"
#include "support/TestClient.h"

namespace ostrel {
namespace {

// Windows a link may name that nothing in the game registers, each with its reason.
const std::set<std::string, std::less<>> UNREGISTERED = {
    "Zhanjiang",  // The hero companion is dormant: nothing creates its controller.
    "ClickNpc",   // Not a window: the NPC's own dialog answers.
};

TEST(LinkWindowsTest, EveryOpenLinkAndNpcFunctionLeadsToARegisteredWindow) {
  test::TestClient client;
  ASSERT_TRUE(client.StartGame());
  std::vector<std::string> lost;
  for (int type = 0; type < 1000; ++type) {
    for (const auto& row : {RichTextUtil::GetOpenLinkCfg(type), RichTextUtil::GetClickNpcOpenViewCfg(type)}) {
      if (row && !UNREGISTERED.contains(row->view_name) && ViewManager::Instance->GetView(row->view_name) == nullptr)
        lost.push_back(fmt::format("{} → {}", type, row->view_name));
    }
  }
  EXPECT_THAT(lost, testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
