// The server revelry in the whole client against the real server, reached through its main-screen icon: the
// icon shows once the event is on, an exchange hands in the boss drops from the bag, an online tier turns
// claimable once today's time reaches it and is claimed, the single-recharge link opens its tab, and a new
// discount day updates the discount window and the picture of its icon; after the server is killed and
// started anew on its store the exchange and the claim are still there.

#include <gmock/gmock.h>

#include <ctime>
#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/SceneObj.h"
#include "client/game/serverrevelry/ServerRevelryActCtrl.h"
#include "client/game/serverrevelry/ServerRevelryActView.h"
#include "client/game/serverrevelry/ServerRevelryPages.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/richtext/Links.h"
#include "client/manager/RemindManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Placement.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Reveller";
constexpr int BOSS_A = 2167;  // Five of each make exchange row 1.
constexpr int BOSS_B = 2168;
constexpr int ONLINE_PRIZE = 1073;  // Ten of them come with the first online tier.

class ServerRevelryRoadTest : public test::StoreRoadFixture {
 protected:
  void GiveItem(int item_id, int num) {
    server->Control("game/give_item",
                    Json::Object({{"role_id", GameVoManager::Instance->GetMainRoleVo().RoleId()},
                                  {"item_id", item_id},
                                  {"num", num}}));
  }
  static int64_t Held(int item_id) { return ItemData::Instance->GetItemNumInBagById(item_id); }
  static ServerRevelryActData& Data() { return ServerRevelryActCtrl::Instance->Data(); }
  static ServerRevelryActView& View() { return ServerRevelryActCtrl::Instance->View(); }
  void OpenByIcon() {
    test::OpenByMainScreenIcon(*client, ServerRevelryActCtrl::ICON_RES, ViewName::ServerRevelryAct);
  }
  void TapWhenReachable(const std::function<Node*()>& control,
                        std::source_location where = std::source_location::current()) {
    Await([&] { return control() != nullptr && test::IsReachable(*control()); }, where);
    test::Tap(*control());
  }
  static ServerOnlineRewardRender* OnlineRow(int row) {
    ListOf<ServerOnlineRewardRender>* rows = View().OnlinePage().GetList();
    return rows != nullptr ? rows->GetItemAt(row) : nullptr;
  }
  // Each count of a needed item is drawn whole, within its own exchange row and under its own item's icon,
  // for every row wholly in the list's box: a count that hangs below its cell lies between two rows, where
  // the needed items' list cuts it away.
  static bool CountsStandUnderTheirItems() {
    constexpr double SLACK = 1;
    ListOf<BossCollectChangeRender>* rows = View().BossPage().GetList();
    if (rows == nullptr || rows->GetCount() == 0) return false;
    const Rect list = test::ScreenBox(*rows->GetView());
    const auto records = RecordingCanvas::Capture();
    int counts = 0;
    for (int k = 1; k <= rows->GetCount(); ++k) {
      BossCollectChangeRender* row = rows->GetItemAt(k);
      const Rect row_box = test::ScreenBox(*row->GetView());
      if (!test::BoxLiesWithin(row_box, list) || row->GetNeeds() == nullptr) continue;
      for (int n = 1; n <= row->GetNeeds()->GetCount(); ++n) {
        BossCellRender* need = row->GetNeeds()->GetItemAt(n);
        const Node* icon = test::CellIcon(*need->GetView());
        if (icon == nullptr) return false;
        const Rect item = test::ScreenBox(*icon);
        const Rect label = test::ScreenBox(need->ui.Rich("rich_collect"));
        bool drawn = false;
        for (const auto& line : records) {
          if (line.kind != RecordingCanvas::Kind::TEXT || line.content.empty() ||
              !label.containsPoint(line.bounds.center()))
            continue;
          drawn = true;
          // Drawn whole (no list's clip cuts it to less than the label's height), within the row, under the
          // item's icon.
          const Rect& shown = line.bounds;
          const bool under_item =
              shown.maxY() <= item.y + SLACK && shown.x < item.maxX() && item.x < shown.maxX();
          if (shown.height < label.height - SLACK || !test::BoxLiesWithin(shown, row_box) || !under_item)
            return false;
        }
        if (!drawn) return false;
        ++counts;
      }
    }
    return counts > 0;
  }
  static std::optional<uint8_t> OnlineFlag(size_t row) {
    const auto& block = Data().GetOnlineBlock();
    if (!block || row >= block->flag_list.size()) return std::nullopt;
    return block->flag_list[row];
  }
};

TEST_F(ServerRevelryRoadTest, AnExchangeAndAnOnlineClaimOutliveARestart) {
  StartServer();
  // The server's day at noon: the hour online below stays inside it.
  server->Control("game/clock",
                  Json::Object({{"unix_time", MINI_TIME_BASE + ShortNow() / 86400 * 86400 + 43200}}));
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  client->RunFor(0.5);
  const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(ServerRevelryActCtrl::ICON_RES);
  EXPECT_TRUE(icon == nullptr || !icon->IsVisible());  // No state yet.
  server->Control("game/events/server_revelry",
                  Json::Object({{"end_time", ShortNow() + 5 * 86400}, {"state", 1}}));
  OpenByIcon();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::server_revelry_collect_boss);

  // The exchange hands in the boss drops.
  GiveItem(BOSS_A, 5);
  GiveItem(BOSS_B, 5);
  Await([] { return Held(BOSS_A) == 5 && Held(BOSS_B) == 5; });
  Await([] { return RemindManager::Instance->GetRemind(RemindName::ServerRevelryCollectBoss) >= 1; });
  Await([] { return CountsStandUnderTheirItems(); }, "each count under its own item, within its row");
  const double bound = RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_GOLD);
  TapWhenReachable([]() -> Node* {
    ListOf<BossCollectChangeRender>* rows = View().BossPage().GetList();
    BossCollectChangeRender* row = rows != nullptr ? rows->GetItemAt(1) : nullptr;
    return row != nullptr ? &row->ui.Button("btn_boss_collect") : nullptr;
  });
  Await([] { return Held(BOSS_A) == 0 && Held(BOSS_B) == 0; });
  Await([&] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_GOLD) == bound + 388; });

  // The first online tier, greyed below its hour, claimable once the server's clock has passed it.
  // The server keeps the visit each minute: its start is where the count goes on less the seconds kept.
  const Json record = server->Control("game/events/server_revelry_role", Json::Object({{"role", ROLE}}));
  const int64_t entered = record["online_stamp"].AsInt64() - record["online_seconds"].AsInt64();
  server->Control("game/clock", Json::Object({{"unix_time", entered + 3500}}));
  test::OpenTab(*client, View(), TabIndex::server_revelry_online_polite);
  Await([] { return OnlineRow(1) != nullptr && !OnlineRow(1)->ui.Button("btn_getReward").isEnabled(); });
  server->Control("game/clock", Json::Object({{"unix_time", entered + 3700}}));
  test::OpenTab(*client, View(), TabIndex::server_revelry_monster);
  test::OpenTab(*client, View(), TabIndex::server_revelry_online_polite);  // Showing the tab asks again.
  Await([] { return OnlineRow(1) != nullptr && OnlineRow(1)->Glow().IsShown(); });
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::ServerRevelryOnlineReward), 1);
  TapWhenReachable([]() -> Node* {
    return OnlineRow(1) != nullptr ? &OnlineRow(1)->ui.Button("btn_getReward") : nullptr;
  });
  Await([] { return OnlineFlag(0) == 1; });
  Await([] { return Held(ONLINE_PRIZE) == 10; });
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::ServerRevelryOnlineReward), 0);

  // The single-recharge link opens its tab.
  RichTextUtil::DoByLinkType(516);
  Await([] { return View().GetShowIndex() == TabIndex::server_revelry_alone_charge; });

  // A new discount day: the discount window and the picture of its icon follow, though neither shows.
  server->Control("game/events/server_revelry", Json::Object({{"discount_day", 2}}));
  Await([] { return Data().GetDisCountDay() == 2 && Data().GetDiscountIndex() == 1; });
  const MainUiIcon* discount_icon = MainuiCtrl::Instance->GetUiIcon(ServerRevelryActCtrl::DISCOUNT_ICON_RES);
  ASSERT_NE(discount_icon, nullptr);
  ASSERT_NE(discount_icon->GetIconImage(), nullptr);
  EXPECT_THAT(discount_icon->GetIconImage()->getTexturePath(), testing::HasSubstr("icon_87_img"));
  EXPECT_FALSE(discount_icon->IsVisible());
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: the exchange and the claim are kept.
  RestartServerAndEnterAgain();
  OpenByIcon();
  test::OpenTab(*client, View(), TabIndex::server_revelry_online_polite);
  Await([] { return OnlineFlag(0) == 1; });
  EXPECT_EQ(Held(BOSS_A), 0);
  EXPECT_EQ(Held(ONLINE_PRIZE), 10);
  EXPECT_EQ(Data().GetDisCountDay(), 2);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

// The monster hunt: its page shows the table's rewards for the role, its monsters stand in the city while the
// event runs, and one struck down puts those rewards into the bag.
TEST_F(ServerRevelryRoadTest, TheHuntsMonstersStandInTheCityWhileItRunsAndAKillGivesThePagesRewards) {
  constexpr int CITY = 2;
  constexpr TilePoint HUNTING_GROUND{141, 24};  // Beside the first corner of the table's range.
  constexpr const char* HUNTED = "狂欢魔童";
  constexpr int SHARED_PRIZE = 989;  // Two of them for every profession.
  StartServer();
  server->Control("game/clock",
                  Json::Object({{"unix_time", MINI_TIME_BASE + ShortNow() / 86400 * 86400 + 43200}}));
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  server->Control("game/scene/wander", Json::Object({{"enabled", false}}));
  server->Control("game/events/server_revelry",
                  Json::Object({{"end_time", ShortNow() + 5 * 86400}, {"state", 1}}));
  const int prof = static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_PROF)) % 10;
  const int own_piece = 3001 + 10 * (prof - 1);  // The table's piece of the role's profession.

  OpenByIcon();
  test::OpenTab(*client, View(), TabIndex::server_revelry_monster);
  const auto cell = [](size_t index) -> const BaseCell* {
    OperateActTwoCellRow* row = View().MonsterPage().GetRow();
    ListOf<OperateActTwoCell>* list = row != nullptr ? row->GetList() : nullptr;
    return list != nullptr && index < list->GetAllItems().size() ? list->GetAllItems()[index] : nullptr;
  };
  // The first reward drawn is the role's own piece, once its item's configuration has come.
  Await([&] {
    return cell(0) != nullptr && cell(0)->GetItem() && cell(0)->GetItem()->item_id == own_piece &&
           ItemData::Instance->GetItemConfig(own_piece) != nullptr;
  });
  test::AwaitCellShows(
      *client, [&] { return cell(0); }, ItemData::Instance->GetItemConfig(own_piece)->name, 1);
  View().Close();

  server->Control(
      "game/scene/teleport",
      Json::Object({{"role", ROLE}, {"scene_id", CITY}, {"x", HUNTING_GROUND.x}, {"y", HUNTING_GROUND.y}}));
  Scene& scene = *Scene::Instance;
  SceneObj* hunted = nullptr;
  Await([&] {
    if (scene.GetSceneId() != CITY || scene.IsSceneLoading()) return false;
    for (const auto& [key, obj] : scene.GetMonsterList())
      if (obj->GetName() == HUNTED && !obj->IsRealDead()) hunted = obj;
    return hunted != nullptr;
  });
  const int64_t obj_id = hunted->GetObjId();
  Await([&] {
    const SceneObj* alive = scene.GetObjectByObjId(obj_id);
    if (alive == nullptr) return true;
    if (!AtkCache.is_valid && !alive->IsRealDead()) FightCtrl::Instance->DoAtkOperate(0, 0, 0, obj_id, 0);
    return false;
  });
  Await([&] { return Held(own_piece) == 1 && Held(SHARED_PRIZE) == 2; });
  EXPECT_EQ(Held(own_piece == 3001 ? 3011 : 3001), 0);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
