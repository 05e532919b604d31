// The VIP rank, served in the process with the packaged tables: the operator's signed payment notification
// credits ingots and VIP points once per order, a forged or keyless one nothing, and a reached level's gift
// is given once.

#include <gmock/gmock.h>

#include <mutex>
#include <optional>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/RechargeMessages.h"
#include "client/protocolcommon/protocol/RoleHonourMessages.h"
#include "engine/base/Digest.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

constexpr std::string_view KEY = "test-pay-key";

class VipHandlersTest : public testing::Test {
 protected:
  VipHandlersTest() {
    game.settings = Json::Object({{"pay_notify_key", KEY}});
    AddVipHandlers(game, control, http);
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}, {OBJ_ATTR::ACTOR_GOLD, 100}}));
    line.emplace(game, *role);
    line->Enter();
    line->Take();
  }

  Json Notice(const std::string& order_id, int64_t amount, std::string_view key = KEY) const {
    const std::string role_id = std::to_string(role->id);
    return Json::Object(
        {{"orderid", order_id},
         {"roleid", role_id},
         {"amount", amount},
         {"serverid", 1},
         {"sign", Md5Hex(order_id + role_id + std::to_string(amount) + "1" + std::string(key))}});
  }
  int Post(const Json& notice) {
    const HttpResponse response =
        http.Handle({.method = "POST", .path = "/qbx/pay.php", .body = notice.Dump()}, mutex);
    line->Take();
    return response.status;
  }
  double Attr(int slot) const { return role->attr.Get(slot); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  HttpRouter http;
  std::mutex mutex;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(VipHandlersTest, ASignedOrderIsCreditedOnce) {
  EXPECT_EQ(Post(Notice("order-1", 9800)), HTTP_OK);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 100 + 9800);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), 9800);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_GRADE), 5);
  EXPECT_EQ(line->Last<SCChargeInfo>().chargeList.at(3), 1);  // The 98-yuan grade's rebate is used.
  EXPECT_EQ(Post(Notice("order-1", 9800)), HTTP_OK);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 100 + 9800);
  EXPECT_EQ(Post(Notice("order-2", 600)), HTTP_OK);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), 9800 + 600);
}

TEST_F(VipHandlersTest, AForgedOrAKeylessOrderCreditsNothing) {
  Json forged = Notice("order-1", 9800);
  forged.Set("amount", 98000);
  EXPECT_EQ(Post(forged), HTTP_FORBIDDEN);
  EXPECT_EQ(Post(Notice("order-2", 9800, "another key")), HTTP_FORBIDDEN);
  EXPECT_EQ(Post(Json::Object()), HTTP_FORBIDDEN);
  game.settings = Json::Object();
  EXPECT_EQ(Post(Notice("order-3", 9800)), HTTP_FORBIDDEN);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 100);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), 0);
  // A refused order may still be paid for real later.
  game.settings = Json::Object({{"pay_notify_key", KEY}});
  EXPECT_EQ(Post(Notice("order-1", 9800)), HTTP_OK);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), 9800);
}

TEST_F(VipHandlersTest, AReachedGiftIsGivenOnce) {
  ASSERT_EQ(Post(Notice("order-1", 100)), HTTP_OK);
  ASSERT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_GRADE), 1);
  line->Send(CSGetVIPRewardsReq{.lev_reward = 2});  // Not reached.
  line->Send(CSGetVIPRewardsReq{.lev_reward = 1});
  line->Send(CSGetVIPRewardsReq{.lev_reward = 1});  // Already given.
  line->Take();
  EXPECT_EQ(line->All<SCGetVIPRewardResult>().size(), 1u);
  EXPECT_EQ(line->Last<SCGetVIPRewardResult>().recv_vip_reward_level, 1);
  line->Send(CSGetVIPInfoReq{});
  line->Take();
  EXPECT_THAT(line->Last<SCIssueVIPInfo>().recv_vip_reward_flag, ElementsAre(1));
}

}  // namespace
}  // namespace ostrel::testserver
