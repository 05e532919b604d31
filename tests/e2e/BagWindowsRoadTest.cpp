// The bag's windows of the whole client against the real server: the player taps through them.

#include <gmock/gmock.h>

#include "client/game/bag/views/BagView.h"
#include "client/game/bag/views/RecycleView.h"
#include "client/game/bag/views/StorageView.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "e2e/BagRoadFixture.h"
#include "e2e/PlayerControls.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view PASSWORD = "8u7-lock";

class BagWindowsRoadTest : public test::BagRoadFixture {
 protected:
  static BagView& Bag() { return *dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag)); }
  static StorageView& Storage() {
    return *dynamic_cast<StorageView*>(ViewManager::Instance->GetView(ViewName::Storage));
  }
  static bool IsOpen(std::string_view name) { return ViewManager::Instance->IsOpen(name); }
  static LOCKSTATEID Lock() { return BagData::Instance->GetStorageLockType(); }

  void SetAttr(int slot, double value) {
    test::SetAttrs(server, "Hero", {{slot, value}});
    Await([slot, value] { return RolePort::Get().GetAttr(slot) == value; });
  }
  void TapCell(const BaseGrid& grid, int index) {
    test::Tap(grid.GetCell(index)->GetView());
    player->Settle();
  }
  // Taps the button of the open equipment detail window that carries out `code`.
  void TapTipButton(TipHandle code) {
    EquipTip& tip = TipsCtrl::Instance->GetEquipTip();
    Await([&] { return tip.IsOpen() && tip.IsLoaded(); });
    for (const char* name : {"btn_operate_1", "btn_operate_2"}) {
      if (tip.ui.Button(name).isVisible() && tip.ui.Button(name).getTag() == static_cast<int>(code)) {
        test::Tap(tip.ui.Get(name));
        player->Settle();
        return;
      }
    }
    ADD_FAILURE() << "the detail window offers no button " << static_cast<int>(code);
  }

  std::optional<test::LoginPlayer> player;
};

TEST_F(BagWindowsRoadTest, TheStorageLocksMovesAnItemBothWaysAndKeepsIngots) {
  EnterWithNewRole();
  player.emplace(*client);
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  SetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, 1);
  SetAttr(OBJ_ATTR::ACTOR_GOLD, 500);
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });  // The scene's loading screen.

  // The main screen's bag icon opens the bag; its storage button opens the storage beside it.
  OpenBagByItsIcon();
  Await([] { return Bag().IsLoaded() && Bag().GetGrid() != nullptr; });
  player->Taps("btn_storage");
  Await([] { return IsOpen(ViewName::Storage) && Storage().GetGrid() != nullptr; });

  // A password is set through the popups, typed twice; locked again, the storage opens for now with it.
  player->Taps("btn_storage_lock");
  Await([] { return IsOpen(StorageViews::Encryption); });
  player->Types("edit_password_0_0", PASSWORD);
  player->Types("edit_passwordconfirm_0_0", PASSWORD);
  player->Taps("btn_OK");
  Await([] { return Lock() == LOCKSTATEID::UNLOCKED && !IsOpen(StorageViews::Encryption); });
  player->Taps("btn_storage_lock");
  Await([] { return IsOpen(StorageViews::Protect); });
  player->Taps("btn_lsjs");
  Await([] { return Lock() == LOCKSTATEID::LOCKED; });
  player->Taps("btn_lsjs");
  Await([] { return IsOpen(StorageViews::TempUnlock); });
  player->Types("edit_password_0_0", PASSWORD);
  player->Taps("btn_OK");
  Await([] { return Lock() == LOCKSTATEID::UNLOCKED; });
  ViewManager::Instance->Close(StorageViews::Protect);
  player->Settle();

  // The sword goes into the storage from its bag cell's detail window, and back from its storage cell's.
  const Identity sword = items().GetItem(SWORD)->series;
  TapCell(*Bag().GetGrid(), items().GetItemIndex(SWORD));
  TapTipButton(TipHandle::HANDLE_INPUT);
  Await([&] { return BagData::Instance->GetStorageItem(1, 1) != nullptr; });
  EXPECT_EQ(BagData::Instance->GetStorageItem(1, 1)->series, sword);
  Await([] { return Storage().GetGrid()->GetCell(0)->GetData().As<ItemRecord>() != nullptr; });
  EXPECT_EQ(items().GetItemInBagBySeries(sword), nullptr);
  TapCell(*Storage().GetGrid(), 0);
  TapTipButton(TipHandle::HANDLE_TAKEOUT);
  Await([&] { return items().GetItemInBagBySeries(sword) != nullptr; });
  EXPECT_EQ(BagData::Instance->GetStorageItem(1, 1), nullptr);

  // Ingots are typed on the keypad and stored; the label follows the server's answer. The stored amount's
  // field opens the window where it is typed.
  player->Taps("label_gold_num");
  Await([] { return IsOpen(ViewName::StorageMoney); });
  ViewManager::Instance->Close(ViewName::StorageMoney);
  Await([] { return !IsOpen(ViewName::StorageMoney); });
  player->Taps("btn_save_money");
  player->Taps("rich_gold_num");
  for (const char digit : std::string_view("200")) player->Taps(fmt::format("layout_num_{}", digit));
  player->Taps("btn_num_ok");
  player->Taps("btn_save_moeny");
  Await([] { return BagData::Instance->GetStorageGoldNum() == 200; });
  Await([] { return Storage().ui.Text("label_gold_num").getString() == "200"; });
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) == 300; });

  // Neither side keeps or writes the password.
  EXPECT_THAT(test::RequestsSeen<CSStorageLockReq>(server), IsEmpty());
  for (const std::string& line : client->log.Lines()) EXPECT_THAT(line, Not(HasSubstr(PASSWORD)));
  EXPECT_THAT(server.Output(), Not(HasSubstr(PASSWORD)));
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// Below the VIP grades of the bag's storage and recycling buttons, the city's storekeeper and recycler, to
// whom the bag's VIP-limit tips send the player, open those windows from their dialogs.
TEST_F(BagWindowsRoadTest, BelowTheirVipGradesTheCitysNpcsOpenTheStorageAndTheRecycling) {
  constexpr int STOREKEEPER = 13, RECYCLER = 14;  // 仓库管理员 at (103, 121), 装备回收员 at (101, 129).
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
  ASSERT_EQ(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE), 0);

  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 2}, {"x", 101}, {"y", 124}}));
  Await([] { return Scene::Instance->GetSceneId() == 2 && !Scene::Instance->IsSceneLoading(); });
  test::OpenByNpcService(*client, STOREKEEPER, "打开仓库", ViewName::Storage);
  Await([] { return IsOpen(ViewName::Bag) && Storage().GetGrid() != nullptr && Storage().IsLoaded(); },
        "the storage drawn beside the bag");
  EXPECT_TRUE(Storage().ui.Get("btn_storage_cleanup").isVisible());
  ViewManager::Instance->Close(ViewName::Bag);  // Closing the bag closes the storage beside it.
  Await([] { return !IsOpen(ViewName::Storage); });

  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 2}, {"x", 99}, {"y", 131}}));
  Await([] {
    return Scene::Instance->GetMainRole()->GetLogicPos().x == 99 && Scene::Instance->GetMainRole()->IsStand();
  });
  test::OpenByNpcService(*client, RECYCLER, "装备回收", ViewName::Recycle);
  const auto recycle = [] {
    return dynamic_cast<RecycleView*>(ViewManager::Instance->GetView(ViewName::Recycle));
  };
  // The rows fill as the list refreshes after the window opens: their titles are waited for, not read at once.
  Await(
      [&] {
        return IsOpen(ViewName::Bag) && recycle()->GetList() != nullptr &&
               recycle()->GetList()->GetCount() > 0 &&
               test::ShowsText("40级以下装备", recycle()->GetRootNode());
      },
      "the recycling rows drawn");
  EXPECT_TRUE(test::ShowsText("一键回收", recycle()->GetRootNode()));
}

// A gem has no use of its own: its detail window's use button keeps it, and the player reads why.
TEST_F(BagWindowsRoadTest, AGemUsedFromTheBagIsKeptAndThePlayerToldWhy) {
  constexpr int GEM = 601;  // Three of them in the new role's bag.
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
  OpenBagByItsIcon();
  Await(
      [] {
        return Bag().IsLoaded() && Bag().GetGrid() != nullptr &&
               Bag().GetGrid()->GetFirstCellByItemId(GEM) != nullptr;
      },
      "the gem's cell");
  Await([] { return items().GetItemConfig(GEM) != nullptr; }, "the gem's configuration");
  TapWhenReachable(*Bag().GetGrid()->GetFirstCellByItemId(GEM)->GetView(), "the gem's cell");
  NodePtr use;
  Await([&] { return (use = test::FindByText("使用")) != nullptr && test::IsReachable(*use); },
        "the detail window's use button");
  test::Tap(*use);
  Await([] { return test::ShowsText("该物品不能直接使用"); }, "the refusal drawn");
  EXPECT_EQ(items().GetItemNumInBagById(GEM), 3);
}

}  // namespace
}  // namespace ostrel
