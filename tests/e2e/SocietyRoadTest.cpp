// Friends, the blacklist, a death record and a marriage with the real server's bot players.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <source_location>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTipRow.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/marry/MarryCtrl.h"
#include "client/game/marry/MarryOpenView.h"
#include "client/game/marry/MarryProposeView.h"
#include "client/game/society/SocietyCtrl.h"
#include "client/game/society/SocietyView.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "engine/input/InputDispatcher.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/SocietyRecords.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using enum SOCIETY_RELATION_TYPE;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

class SocietyRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error(fmt::format("the society road got stuck at line {}", line));
  }
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), static_cast<int>(where.line()));
  }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
  }

  // Taps the node once nothing covers it any more (the scene's loading screen may still be fading).
  void TapWhenReachable(Node& node, std::source_location where = std::source_location::current()) {
    Await([&] { return test::IsReachable(node); }, where);
    test::Tap(node);
  }

  static SocietyData& Data() { return SocietyCtrl::Instance->Data(); }
  static const RelationEntry* Row(SOCIETY_RELATION_TYPE type, std::string_view name) {
    for (const RelationEntry& row : Data().GetRelationshipList(type)) {
      if (row.name == name) return &row;
    }
    return nullptr;
  }
  static const MainUiIcon* TipIcon(MAINUI_TIP_TYPE kind) {
    const MainuiView* view = MainuiCtrl::Instance != nullptr ? MainuiCtrl::Instance->GetView() : nullptr;
    const MainuiTipRow* row =
        view != nullptr && view->GetChat() != nullptr ? view->GetChat()->GetTipRow() : nullptr;
    if (row == nullptr) return nullptr;
    for (const auto& icon : row->GetIcons()) {
      if (MainuiTipRow::DataOf(*icon)->kind == kind && icon->IsVisible()) return icon.get();
    }
    return nullptr;
  }
  static SocietyView& View() { return static_cast<SocietyView&>(*SocietyCtrl::Instance->GetView()); }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(SocietyRoadTest, ThePlayerBefriendsABotBlacklistsAnotherAndSeesWhoKilledThem) {
  EnterWithNewRole();
  server.Control("game/society/apply", Json::Object({{"role", "Hero"}, {"bot", "林诗音"}}));
  Await([] { return !Data().GetApplyListData().empty(); });

  // The society icon opens the suggestions (which the server's answer then fills with the online bots), whose
  // agree button befriends the bot.
  View().Open(TabIndex::society_apply_list);
  ApplyListItem* row = nullptr;
  Await([&] {
    ListView* list = View().GetList(TabIndex::society_apply_list);
    // The three online bots, once the suggestions have replaced the application.
    if (!View().IsLoaded() || list == nullptr || Data().GetApplyListData().size() != 3) return false;
    row = nullptr;
    for (const auto& item : list->GetAllItems()) {
      auto* apply = dynamic_cast<ApplyListItem*>(item.get());
      // The row that shows her where the suggestions have her, so no later redraw moves her away.
      const auto& entries = Data().GetApplyListData();
      const auto at = std::ranges::find(entries, std::string("林诗音"), &ApplyEntry::name);
      if (apply != nullptr && apply->IsUiCreated() && apply->Data() != nullptr &&
          apply->Data()->name == "林诗音" && apply->GetIndex() == at - entries.begin() + 1)
        row = apply;
    }
    return row != nullptr;
  });
  TapWhenReachable(row->ui.Get("btn_agree"));
  Await([] { return Row(FRIEND, "林诗音") != nullptr; });
  EXPECT_EQ(Row(FRIEND, "林诗音")->is_online, 1);

  // The role menu's blacklist entry, by name.
  SocietyPort::Get().AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE::ADD, BLACKLIST, 0, "白云生");
  Await([] { return Row(BLACKLIST, "白云生") != nullptr; });

  // The friend goes offline and the list says so.
  server.Control("game/bots/online", Json::Object({{"name", "林诗音"}, {"online", false}}));
  Await([] { return Row(FRIEND, "林诗音")->is_online == 0; });

  // A scripted kill: the killer becomes an enemy and the death record names it.
  server.Control("game/society/kill", Json::Object({{"role", "Hero"}, {"killer", "铁无心"}}));
  Await([] { return Row(ENEMY, "铁无心") != nullptr; });
  SocietyCtrl::OnRequestDeadRecord();
  Await([] { return !Data().dead_record_list.empty(); });
  EXPECT_THAT(Data().dead_record_list[0], HasSubstr("铁无心"));
  EXPECT_THAT(Data().dead_record_list[0], HasSubstr("新手村"));

  // What the server keeps, the next login reads again.
  const Json relations = server.Control("game/society/relations", Json::Object({{"role", "Hero"}}));
  EXPECT_EQ(relations.Items().size(), 3U);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// 白云生 asks a player of level 30 who comes within his sight to be friends and, a friend, proposes five
// seconds later; the
// player says no. The city's matchmaker (月老) links the wedding-grade window, where the player proposes to
// him in turn: refused once, then married, with the grade's award in the bag.
TEST_F(SocietyRoadTest, ABotBefriendsAndProposesAndThePlayerProposesThroughTheMatchmaker) {
  constexpr int MATCHMAKER = 24;
  EnterWithNewRole();
  server.Control("game/set_attrs",
                 Json::Object({{"role", "Hero"},
                               {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), 30}})}}));
  // He stands north of the village's start, out of its sight: the player walks up to him.
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", 62}, {"y", 40}}));
  Await([] { return TipIcon(MAINUI_TIP_TYPE::SOCIETY) != nullptr; });
  TapWhenReachable(TipIcon(MAINUI_TIP_TYPE::SOCIETY)->GetView()->TextureLayout());
  ApplyListItem* row = nullptr;
  Await([&] {
    ListView* list = View().GetList(TabIndex::society_apply_list);
    if (!View().IsLoaded() || list == nullptr) return false;
    row = nullptr;
    for (const auto& item : list->GetAllItems()) {
      auto* apply = dynamic_cast<ApplyListItem*>(item.get());
      if (apply != nullptr && apply->IsUiCreated() && apply->Data() != nullptr &&
          apply->Data()->name == "白云生" && test::IsReachable(apply->ui.Get("btn_agree")))
        row = apply;
    }
    return row != nullptr;
  });
  test::Tap(row->ui.Get("btn_agree"));
  Await([] { return Row(FRIEND, "白云生") != nullptr; });
  View().Close();

  // His proposal: the question form, counting down; the player says no.
  MarryProposeView& proposal = MarryCtrl::Instance->GetProposeView();
  Await([&] { return proposal.IsOpen() && proposal.IsLoaded() && proposal.IsCounting(); });
  EXPECT_THAT(test::VisibleTexts(), Contains(HasSubstr("白云生")));
  TapWhenReachable(proposal.ui.Get("btn_refuse"));
  Await([&] { return server.Output().find("marry: Hero refuses 白云生") != std::string::npos; });
  EXPECT_FALSE(proposal.IsOpen());

  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 2}, {"x", 56}, {"y", 108}}));
  Await([] { return !Scene::Instance->IsSceneLoading() && Scene::Instance->GetSceneId() == 2; });

  // A refusal first, then a yes.
  MarryOpenView& grades = MarryCtrl::Instance->GetOpenView();
  server.Control("game/marry/bot_answer", Json::Object({{"accept", false}}));
  test::OpenByNpcLink(*client, MATCHMAKER, "求婚", ViewName::MarryOpenView);
  Await([&] { return grades.IsLoaded(); });
  TapWhenReachable(grades.ui.Get("btn_grade_1"));
  Await(
      [] { return MarryCtrl::Instance->GetAlert() != nullptr && MarryCtrl::Instance->GetAlert()->IsOpen(); });
  EXPECT_THAT(test::VisibleTexts(), Contains("白云生拒绝了你的求婚"));
  MarryCtrl::Instance->GetAlert()->OnClickOK();
  EXPECT_FALSE(proposal.IsOpen());

  test::OpenByNpcLink(*client, MATCHMAKER, "求婚", ViewName::MarryOpenView);
  Await([&] { return grades.IsLoaded(); });
  TapWhenReachable(grades.ui.Get("btn_grade_2"));
  Await([&] { return proposal.IsOpen() && proposal.IsLoaded(); });
  client->RunFor(0.1);
  EXPECT_EQ(MarryCtrl::Instance->Data().getProposeINfo().isSucc, 1);
  EXPECT_THAT(test::VisibleTexts(), Contains("恭喜你与白云生结为夫妻！"));
  TapWhenReachable(proposal.ui.Get("btn_accept"));
  EXPECT_FALSE(proposal.IsOpen());

  // The grade's award, as the bag shows it.
  test::OpenBagByItsIcon(*client);
  auto& bag = dynamic_cast<BagView&>(*ViewManager::Instance->GetView(ViewName::Bag));
  for (const auto& [item_id, name] : {std::pair{602, "二级宝石"}, std::pair{1001, "新手剑"}}) {
    test::AwaitCellShows(
        *client,
        [&bag, item_id = item_id]() -> const BaseCell* {
          if (!bag.IsLoaded() || bag.GetGrid() == nullptr || ItemData::Instance->GetItem(item_id) == nullptr)
            return nullptr;
          return bag.GetGrid()->GetCell(ItemData::Instance->GetItemIndex(item_id));
        },
        name, 1);
  }
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
