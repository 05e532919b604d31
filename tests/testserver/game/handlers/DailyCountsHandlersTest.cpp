// The counts that renew each day, played through their requests: each is used at 23:30 of the server's zone
// and read again at 00:30 of its next day, both within one UTC day, and must read fresh then; a count
// renewed by a UTC day, or never, fails its row.

#include <gmock/gmock.h>

#include <functional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/CircleHandlers.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/OfficeHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t DAY = 86400;

class DailyCountsHandlersTest : public SocialFixture {
 protected:
  DailyCountsHandlersTest() : SocialFixture("{}") {
    AddGuildHandlers(game, control, bots, AddSceneHandlers(game, control));
    AddCircleHandlers(game, control);
    AddOfficeHandlers(game, control);
    ann.role->attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, 2);  // Enough to found a guild.
    ann.role->attr.Set(OBJ_ATTR::ACTOR_GOLD, 10000);
    ann.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 85);
    Enter(ann);
    Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
  }

  // Riches enough for any number of uses.
  void Afford() {
    std::vector<AttrChange> changes = RoleProgress::ExperienceSlots(1'000'000'000);
    changes.push_back({OBJ_ATTR::ACTOR_COIN, 100'000'000});
    changes.push_back({OBJ_ATTR::ACTOR_BIND_COIN, 100'000'000});
    EXPECT_TRUE(game.world.SetAttrs(*ann.role, changes));
  }

  Player& ann = AddPlayer("ann");
};

TEST_F(DailyCountsHandlersTest, EachDailyCountRenewsAtTheServersMidnight) {
  struct Case {
    const char* name;
    std::function<void()> use;
    std::function<int64_t()> read;
    int64_t fresh;
    int64_t used;  // After one use.
  };
  const Case cases[] = {
      {"soul exchanges left", [&] { Request(ann, CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::EXCHANGE}); },
       [&]() -> int64_t {
         Request(ann, CSGetExSoulCount{});
         return ann.Received<SCSoulExchangeCount>().back().remain_count;
       },
       5, 4},
      {"exploit exchanges left", [&] { Request(ann, CSGetOfficeUpgrade{.opType = 2}); },
       [&]() -> int64_t {
         Request(ann, CSGetOfficeUpgrade{.opType = 3});
         return ann.Received<SCTimesLeft>().back().times;
       },
       5, 4},
      {"bind coins donated to the guild",
       [&] {
         Request(ann,
                 CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::BIND_COIN, .donate_num = 1'000'000});
       },
       [&]() -> int64_t {
         Request(ann, CSGetGuildDetailedInfoReq{});
         return ann.Received<SCGuildDetailedInfo>().back().info->today_donate_val;
       },
       0, 1'000'000},
  };
  const int64_t midnight = ReadServerClock(game.world.Now()).midnight;
  int64_t day = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t late = midnight + day * DAY - 30 * 60;  // 23:30, of a day no other row used.
    day += 2;
    ASSERT_TRUE(game.world.SetNow(late));
    Afford();
    EXPECT_EQ(c.read(), c.fresh);
    c.use();
    EXPECT_EQ(c.read(), c.used) << "the use is counted";
    ASSERT_TRUE(game.world.SetNow(late + 29 * 60));  // 23:59.
    EXPECT_EQ(c.read(), c.used);
    ASSERT_TRUE(game.world.SetNow(late + 60 * 60));  // 00:30 of the next day.
    EXPECT_EQ(c.read(), c.fresh) << "renewed at the server's midnight";
    c.use();
    EXPECT_EQ(c.read(), c.used) << "the new day counts its own uses";
  }
}

}  // namespace
}  // namespace ostrel::testserver
