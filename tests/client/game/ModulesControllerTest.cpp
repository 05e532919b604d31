/*
 * Checks the order in which ModulesController builds and deletes the game's modules.
 * RecordingTable takes the real table and swaps its factories and its login start for ones that
 * write to a Journal, with + for a construction and - for a deletion. The tests compare that
 * journal with the expected order, also when a constructor throws halfway, and the last one starts
 * the real modules through TestClient. Recorders hold the journal by reference, so it has to
 * outlive the controller.
 */
#include "client/game/ModulesController.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

#include "client/game/common/BaseController.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "engine/base/Text.h"
#include "support/TestClient.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Journal = std::vector<std::string>;

class Recorder : public BaseController {
 public:
  Recorder(Journal& journal, std::string_view name) : journal_(journal), name_(name) {
    journal_.push_back("+" + name_);
  }
  ~Recorder() override { journal_.push_back("-" + name_); }

 private:
  Journal& journal_;
  std::string name_;
};

// The game's table, with every module replaced by a recorder of its name.
ModuleTable RecordingTable(Journal& journal) {
  ModuleTable table = GameModules();
  const auto record = [&journal](auto& row) {
    // The factory captures the name and not the row, which may have moved along with the table
    // before the factory runs.
    row.create = [&journal, name = row.name] { return std::make_unique<Recorder>(journal, name); };
  };
  std::ranges::for_each(table.objects, record);
  std::ranges::for_each(table.controllers, record);
  table.start_login = [&journal] { journal.push_back("login"); };
  return table;
}

TEST(ModulesControllerTest, CreatesInOrderStartsTheLoginAndDeletesInReverse) {
  test::LogCapture log;
  Journal journal;
  Journal created;
  {
    // The journal is declared outside this block, so the deletions written at the block's end can
    // still be read.
    const ModulesController modules(RecordingTable(journal));
    // A second instance is reported and creates no modules; if it did, their names would show up
    // twice in created.
    const ModulesController second(RecordingTable(journal));
    EXPECT_TRUE(log.Contains("[ModulesController] attempt to create singleton twice!"));
    // Counts the controllers alone: ORDER has 92 names, of which the first six are shared objects.
    EXPECT_EQ(modules.GetCtrlList().size(), 86);
    // Takes the creation entries out, so that the journal holds just the deletions from here on.
    created = std::exchange(journal, {});
  }
  // The shared objects, then the feature controllers; a constructor may rely only on those before it.
  constexpr std::string_view ORDER =
      "GameVoManager ViewManager AvatarManager UiInstanceMgr RemindManager FightTextMgr PerloadCtrl TimeCtrl "
      "ClientCmdCtrl LoginController Scene MainuiCtrl OtherCtrl SysMsgCtrl TipsCtrl RoleCtrl BagCtrl "
      "BrowseCtrl HelpCtrl TitleCtrl EquipmentCtrl WingNewCtrl SkillCtrl ZhuangShengCtrl InnerCtrl "
      "WordrobeCtrl ChatCtrl SocietyCtrl TeamCtrl AchieveCtrl SettingCtrl SettingProtectCtrl FightCtrl "
      "GuajiCtrl FuhuoCtrl MapCtrl TaskCtrl BossCtrl StrenfthFbCtrl MarsCtrl ComposeCtrl EqComposeCtrl "
      "GuideCtrl ShopCtrl ExploreCtrl MailCtrl WelfareCtrl ActivityCtrl VipCtrl GuildCtrl WorshipCtrl "
      "WangChengZhengBaCtrl HallowCtrl JiFenEquipmentCtrl ChargeFirstCtrl ConsignCtrl RefiningExpCtrl "
      "OpenServiceAcitivityCtrl ActiveDegreeCtrl RankingListCtrl EscortCtrl LoginRewardCtrl ExchangeCtrl "
      "FubenCtrl PrayCtrl SpecialRingCtrl FuncOpenPreviewCtrl CompPackCtrl TeleportCtrl HangUpCtrl "
      "MonthCardCtrl SuperMemberCtrl ExpJadeCtrl MindSysCtrl GodPacketCtrl LevelGiftCtrl GodEquipCtrl "
      "OfficePosCtrl MarryCtrl TowerBattleCtrl MergeServerCtrl ContinuRechargeCtrl OperateActivityCtrl "
      "WraithstoneCtrl OpenServiceDisCountCtrl MerryChristmasCtrl RuneCtrl CelebrateCtrl LimitTimeShopCtrl "
      "OperateActTwoCtrl ServerRevelryActCtrl HappyActCtrl";
  Journal order;
  for (const std::string_view name : SplitText(ORDER, " ")) order.push_back("+" + std::string(name));
  order.push_back("login");
  EXPECT_EQ(created, order);

  // Reversed, the list begins with "login", which is no module and has no deletion entry.
  Journal deleted(created.rbegin() + 1, created.rend());
  for (std::string& entry : deleted) entry[0] = '-';
  EXPECT_EQ(journal, deleted);
}

TEST(ModulesControllerTest, AFailingConstructorUndoesTheOthersInReverse) {
  Journal journal;
  ModuleTable table = RecordingTable(journal);
  // Leaves one shared object, so that and two controllers are built before the third controller
  // throws.
  table.objects.resize(1);
  table.controllers[2].create = []() -> std::unique_ptr<BaseController> {
    throw std::runtime_error("broken");
  };
  EXPECT_THROW(ModulesController{table}, std::runtime_error);
  EXPECT_THAT(journal, ElementsAre("+GameVoManager", "+PerloadCtrl", "+TimeCtrl", "-TimeCtrl", "-PerloadCtrl",
                                   "-GameVoManager"));
  // The destructor of an object whose constructor threw does not run, so Instance has to be null
  // without its help.
  EXPECT_EQ(ModulesController::Instance, nullptr);
}

TEST(ModulesControllerTest, TheRealModulesLiveAsLongAsTheGame) {
  {
    // Deleting the client at the end of the block ends the game; the checks after it look for
    // instances left behind.
    test::TestClient client;
    ASSERT_TRUE(client.StartGame());
    EXPECT_NE(ViewManager::Instance, nullptr);
    EXPECT_NE(RemindManager::Instance, nullptr);
    EXPECT_THAT(client.log.Errors(), IsEmpty());
  }
  EXPECT_EQ(ModulesController::Instance, nullptr);
  EXPECT_EQ(ViewManager::Instance, nullptr);
}

}  // namespace
}  // namespace ostrel
