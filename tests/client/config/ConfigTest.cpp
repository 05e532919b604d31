/*
 * Checks the typed readers over the configuration tables: lookups by id, packed option defaults,
 * recharge amounts, fallbacks for faulty or absent records, and the loading steps at start-up.
 * Most tests read the packaged data, and the others write a module first to provoke a case.
 */
#include "client/config/Config.h"

#include <span>
#include <stdexcept>

#include "client/config/ConfigRoot.h"
#include "client/preload/RequireList.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using ConfigTest = test::DataFixture;

TEST_F(ConfigTest, TellsARowThatHoldsZeroFromNoRow) {
  EXPECT_TRUE(Config::NotAutoTaskFb(109));
  EXPECT_FALSE(Config::NotAutoTaskFb(2));
  // Task 8500 has a row whose value is 0 and task 1 has no row, so a plain number could not tell
  // the two apart.
  EXPECT_EQ(Config::TaskSort(8500), 0);
  EXPECT_EQ(Config::TaskSort(1), std::nullopt);
}

TEST_F(ConfigTest, FindsEachTable) {
  EXPECT_EQ(Config::AutoUseItem(1011), 2);
  EXPECT_EQ(Config::AutoUseItemCommon(1239), "获得{wordcolor;1cf21c;5}灵玉精华");
  EXPECT_EQ(Config::AutoUseItemCommon(964), "获得{wordcolor;1cf21c;100}灵玉精华");
  EXPECT_EQ(Config::AutoUseItemCommon(1465), "使用后激活称号{wordcolor;1cf21c;有钱任性}");
  ASSERT_TRUE(Config::WelcomeEffect());
  EXPECT_GT(Config::WelcomeEffect()->interval, 0);
  ASSERT_TRUE(Config::PreviewEffect(2));
  EXPECT_FALSE(Config::PreviewEffect(1));  // A preview without a voice.
  EXPECT_TRUE(Config::GetItemUseItem(1324));
  EXPECT_TRUE(Config::FirstOpenEffect(228));
  EXPECT_EQ(Config::TaskFly(8201), Config::TaskFlyType::ANY_STATE);
  EXPECT_TRUE(Config::TaskTips(12));
  EXPECT_FALSE(Config::TaskTips(13));
  EXPECT_TRUE(Config::NotPingbiGuild(170));
  EXPECT_TRUE(Config::CanNotSelect(273));
  EXPECT_FALSE(Config::CanNotSelect(275));
}

TEST_F(ConfigTest, PacksTheOptionDefaultsAsTheServerStoresThem) {
  const Config::SettingDefaults setting = Config::Setting();
  EXPECT_EQ(setting.CheckBoxValue, 0b1'0010'1000'1100'0011'0000'0000U);
  // The low 30 of 32 flags are set.
  EXPECT_EQ(setting.DefineSkillUserState, 0x3fffffffU);
  EXPECT_EQ(setting.effect_percent, 5);
  EXPECT_EQ(setting.music_percent, 60);
  // PickUpEqLvIndex counts from one, hence the subtraction.
  EXPECT_EQ(setting.EquipLvList.at(setting.PickUpEqLvIndex - 1).id, 50);

  ASSERT_EQ(setting.recovery_lines.size(), 3U);
  const Config::RecoveryLine& line = setting.recovery_lines[1];
  EXPECT_EQ(line.hp_percent, 50);
  EXPECT_EQ(line.ItemAt(3).id, 1254);
  for (const int index : {0, 1, 4}) EXPECT_TRUE(line.ItemAt(index).canShop) << index;
}

TEST_F(ConfigTest, AReviewBuildIgnoresTheOperatorsRechargeAmounts) {
  EXPECT_EQ(Config::ChargeAmounts("").size(), 9U);
  // An amount that is unreadable or not positive is dropped, and the others keep their order.
  EXPECT_THAT(Config::ChargeAmounts("100,x,-5,200"), ElementsAre(100, 200));
  IS_EXAMINE = true;
  EXPECT_THAT(Config::ChargeAmounts("100"), ElementsAre(600, 3000, 9800, 19800, 32800, 64800));
}

TEST_F(ConfigTest, AFaultyDecorationKeepsTheFirstLook) {
  // Look 2 is sound, look 3 has an empty id and look 4 has no row. The last two both fall back to
  // look 1 but log different messages.
  WriteModule("config/config_decoration", R"({"2": {"id": 10001, "name": "fog"}, "3": {"id": ""}})");
  EXPECT_EQ(Config::decoration(2).id, 10001);
  EXPECT_EQ(Config::decoration(3).id, 1);
  EXPECT_EQ(Config::decoration(4).id, 1);
  EXPECT_TRUE(log_.Contains("decoration_config resid == nil decoration_id:3"));
  EXPECT_TRUE(log_.Contains("decoration_config not find, decoration_id:4"));
}

TEST_F(ConfigTest, AChannelWithoutARechargeFolderTakesTheDefaultOne) {
  WriteModule("config/server/config/vip/1/ChargeConfig", "[1]");
  WriteModule("config/server/config/vip/7/ChargeConfig", "[7]");
  // Pairs of channel and expected first value. Each written module holds the number of its own
  // folder, so the value tells which one was read: 7 has a folder, 8 has none and takes 1, and
  // channel 0 gets neither.
  for (const auto& [channel, folder] : {std::pair{7, 7}, {8, 1}, {0, 0}}) {
    SDK_CHANNEL = channel;
    EXPECT_EQ(loadChargeConfig().At(0).AsInt(), folder) << channel;
  }
}

TEST_F(ConfigTest, StartUpRaisesABrokenModuleAndKeepsTheOthersForGood) {
  WriteModule("config/config_chatfilter", "[");
  const auto steps = RequireList();
  // The first step loads the broken module and must throw, where a request through the manager
  // would only log and return null. The remaining steps have to run without throwing.
  EXPECT_THROW(steps.value().front()(), std::runtime_error);
  for (const auto& step : std::span(steps.value()).subspan(1)) step();
  EXPECT_TRUE(log_.Contains("config_chatfilter"));

  // After 200 seconds a module loaded on request would have been forgotten and this empty one
  // read. Modules loaded at start-up stay, so the list below still has its ids.
  WriteModule("config/server/config/GlobalConfig", "{}");
  kernel_.RunFor(200, 1);
  EXPECT_THAT(ServerConstants::Load().UseCloseBagItemId, testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace ostrel
