// The tutorial's progress served in the process: saved per role, answered in two halves, and a guide the
// server starts through the test control.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/GuideHandlers.h"

namespace ostrel::testserver {
namespace {

// Serves the guide handlers to two roles, each with its own client line, so a test can show that
// one role's progress or guide does not reach the other. Save and Ask are the two uses of one
// request, told apart by op_type; saving has no answer, so a test asks afterwards to see what was
// kept. The control commands give a second view of the same progress.
class GuideHandlersTest : public testing::Test {
 protected:
  GuideHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddGuideHandlers(game, control);
    ann = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
    ann_line.emplace(game, *ann, 1);
    bob_line.emplace(game, *bob, 2);
    ann_line->Enter();
    bob_line->Enter();
  }

  Json Control(const std::string& name, Json args) {
    return test::RunControl(control, name, args);
  }
  // Both values come back in one number: flag 0 in the low sixteen bits, flag 1 in the high ones.
  int32_t Ask(test::RoleLine& line) {
    line.Send(CSGetGuideInfo{.op_type = 0});
    line.Take();
    EXPECT_TRUE(line.Received<SCGuideInfoMsg>());
    return line.Last<SCGuideInfoMsg>().guideInfo;
  }
  // The value is passed on as it is, so tests can send one that does not fit into a half.
  void Save(test::RoleLine& line, int flag, int value) {
    line.Send(CSGetGuideInfo{.op_type = 1, .flag = static_cast<uint8_t>(flag), .value = value});
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* ann = nullptr;
  Role* bob = nullptr;
  std::optional<test::RoleLine> ann_line, bob_line;
};

TEST_F(GuideHandlersTest, ProgressIsSavedPerRoleAndAnsweredInTwoHalves) {
  EXPECT_EQ(Ask(*ann_line), 0);
  Save(*ann_line, 0, 5);
  Save(*ann_line, 1, 3);
  ann_line->Take();
  EXPECT_FALSE(ann_line->Received<SCGuideInfoMsg>());  // A save has no answer.
  // 5 in the low half and 3 in the high half make 196613.
  EXPECT_EQ(Ask(*ann_line), 5 | (3 << 16));
  EXPECT_EQ(Ask(*bob_line), 0);

  // Zero is a value like others: it clears its own half and leaves the 3 in the other.
  Save(*ann_line, 0, 0);
  EXPECT_EQ(Ask(*ann_line), 3 << 16);
  const Json state = Control("game/guide/state", Json::Object({{"role", "ann"}}));
  EXPECT_EQ(state["guide_id"].AsInt(), 0);
  EXPECT_EQ(state["preview_id"].AsInt(), 3);
}

TEST_F(GuideHandlersTest, ValuesBeyondSixteenBitsAndUnknownFlagsAreDropped) {
  Save(*ann_line, 0, 7);
  // 0x10000 is the first value too large for sixteen bits; packed as it is, it would spill into
  // the half of flag 1. The -1 below would set bits in both.
  Save(*ann_line, 0, 0x10000);
  Save(*ann_line, 0, -1);
  Save(*ann_line, 2, 9);
  EXPECT_EQ(Ask(*ann_line), 7);
}

TEST_F(GuideHandlersTest, TheControlStartsAGuideOnTheRolesClient) {
  Control("game/guide/open", Json::Object({{"role", "bob"}, {"guide_id", 11}}));
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCGuideOpenByServer>().guideId, 11);
  ann_line->Take();
  EXPECT_FALSE(ann_line->Received<SCGuideOpenByServer>());
}

}  // namespace
}  // namespace ostrel::testserver
