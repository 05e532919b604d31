// The stated values and edge cases of the server tables, transcribed by hand from the game's rules and read
// back from the packaged modules by path. Values that the rules leave open are not checked here.

#include <gmock/gmock.h>

#include "client/config/ModuleRegistry.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

// The value at a JSON pointer ("/mapdata/1/8/3"; list positions from 0), null where there is none.
Json At(const Json& root, std::string_view pointer) {
  Json value = root;
  size_t start = 1;
  while (start <= pointer.size() && !value.IsNull()) {
    const size_t end = std::min(pointer.find('/', start), pointer.size());
    const std::string token(pointer.substr(start, end - start));
    value = value.IsArray() ? value.At(static_cast<size_t>(std::stoul(token))) : value[token];
    start = end + 1;
  }
  return value;
}

struct Fact {
  std::string_view module;  // Below config/server/config/.
  std::string_view global;
  std::string_view pointer;
  Json expected;  // A size when `is_size`.
  bool is_size = false;
};

const Fact FACTS[] = {
    // The teleporter: three areas of 4, 13 and 8 destinations, gated by level or by circle.
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapTitle/0", Json("城市区域")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapTitle/1", Json("危险区域")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapTitle/2", Json("特殊区域")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0", Json(4), true},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1", Json(13), true},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2", Json(8), true},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0/0/4", Json("新 手 村")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0/2/4", Json("漠    城")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0/3/2", Json(70)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0/3/5", Json("70级")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/8/0", Json(27)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/8/2", Json(0)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/8/3", Json(1)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/8/5", Json("1转")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/12/0", Json(33)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/12/3", Json(5)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/0/0", Json(2)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/0/1", Json(90)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/4/2", Json(48)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/7/1", Json(93)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/7/2", Json(75)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/7/4", Json("勇者闯关")},
    // The demon-order envoy: the discounts skip 7 and 9.
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/Level", Json(60)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/Money", Json(0)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/SenceId", Json(122)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/FubenId", Json(65)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/FbTime", Json(1800)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/giveItem/0/id", Json(825)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/giveItem/0/count", Json(8)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount", Json(8), true},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/1", Json(0)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/2", Json(0.9)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/6", Json(0.7)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/8", Json(0.65)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/10", Json(0.6)},
    // The experience-rune exchange: five steps.
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/RankName", Json("ExpRuneCfgRank")},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options", Json(5), true},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/0/srcId", Json(328)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/0/srcMultiple", Json(1.5)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/0/needCoin", Json(10000)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/0/times", Json(50)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/2/srcCount", Json(2)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/4/destId", Json(1118)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/4/destMultiple", Json(6)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/4/times", Json(3)},
    // The dark hall.
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/Level", Json(50)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/maxCount", Json(3)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/Money", Json(200)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/Item/id", Json(520)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/Item/count", Json(1)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/SceneId", Json(35)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/rewardExp", Json(50000)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/RwData/0", Json("未知秘殿")},
    // The timed mails, titled by positions 7 and 8 of MailTitle.
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "", Json(2), true},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/id", Json(1)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/id", Json(2)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/sender", Json("系统")},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/sender", Json("系统")},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/opendays", Json(3)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/opendays", Json(0)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/sendtime/hour", Json(11)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/sendtime/minute", Json(4)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/sendtime/hour", Json(18)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/sendtime/minute", Json(30)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/interval", Json(2)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/interval", Json(8)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/times", Json(0)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/times", Json(10)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/cricle", Json(0)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/title", Json("合服活动")},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/title", Json("新功能预告")},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards", Json(3), true},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/0/type", Json(15)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/0/count", Json(160)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/1/id", Json(470)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/1/count", Json(10)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/2/id", Json(1)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/2/count", Json(1)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/rewards", Json(0), true},
};

class ServerTableFactsTest : public test::DataFixture {
 protected:
  static Json Table(std::string_view module, std::string_view global) {
    ModuleRegistry::Load(fmt::format("config/server/config/{}", module));
    return ModuleRegistry::Global(global);
  }
};

TEST_F(ServerTableFactsTest, EveryStatedValueStandsAtItsPath) {
  for (const Fact& fact : FACTS) {
    SCOPED_TRACE(fmt::format("{} {}", fact.global, fact.pointer));
    const Json value = At(Table(fact.module, fact.global), fact.pointer);
    ASSERT_FALSE(value.IsNull());
    if (fact.is_size) {
      EXPECT_EQ(value.Size(), static_cast<size_t>(fact.expected.AsInt()));
    } else {
      EXPECT_EQ(value, fact.expected);
    }
  }
}

TEST_F(ServerTableFactsTest, ATeleporterDestinationIsGatedByLevelOrByCircleNeverBoth) {
  int rows = 0;
  for (const Json& area : Table("NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg")["mapdata"].Items()) {
    for (const Json& row : area.Items()) {
      SCOPED_TRACE(row.At(4).AsString());
      ++rows;
      EXPECT_EQ(row.Size(), 6u);
      EXPECT_NE(row.At(2).AsInt() > 0, row.At(3).AsInt() > 0);
    }
  }
  EXPECT_EQ(rows, 25);
}

TEST_F(ServerTableFactsTest, TheExpRuneStepsFormOneChainAndCopyTheirTextsFromTalk) {
  const Json options = Table("NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg")["Options"];
  ASSERT_EQ(options.Size(), 5u);
  for (size_t i = 0; i + 1 < options.Size(); ++i)
    EXPECT_EQ(options.At(i)["destId"], options.At(i + 1)["srcId"]) << "step " << i + 1;
  const Json talk = ModuleRegistry::Load("config/server/language/Zh-CN/Talk");
  EXPECT_EQ(options.At(0)["tip"], talk["t02502"]);
  for (size_t i = 1; i < options.Size(); ++i) EXPECT_EQ(options.At(i)["tip"], talk["t02503"]);
  for (const Json& option : options.Items()) EXPECT_EQ(option["menu"], talk["t02504"]);
}

TEST_F(ServerTableFactsTest, TheMailTableDefinesItsLowerCaseGlobalAndNoneAfterItsModule) {
  Table("ActorEvent/MailInfoCfg", "mailInfoCfg");
  EXPECT_FALSE(ModuleRegistry::Global("mailInfoCfg").IsNull());
  EXPECT_TRUE(ModuleRegistry::Global("MailInfoCfg").IsNull());
}

TEST_F(ServerTableFactsTest, TheProvenanceNoteIsNoPartOfTheLoadedModule) {
  const Json module = ModuleRegistry::Load("config/server/config/NpcMiscCfg/WeiZhiAnDianCfg");
  EXPECT_FALSE(module.Has("$provenance"));
  EXPECT_EQ(module.Size(), 1u);
}

}  // namespace
}  // namespace ostrel
