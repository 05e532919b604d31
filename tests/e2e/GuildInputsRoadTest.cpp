// The guild window's inputs as a desktop player meets them, at each window size: the creation window's VIP
// condition drawn in the met colour for a role that meets it, the depot page's bag side that lists what the
// bag gains while it shows, and the two donation fields that take a number typed on the keyboard and give
// it.

#include <gmock/gmock.h>

#include <string>

#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/achieve/LivenessView.h"
#include "client/game/common/Colors.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildCreateView.h"
#include "client/game/guild/pages/GuildStoragePage.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/RolePort.h"
#include "e2e/GuildControls.h"
#include "e2e/KeypadControls.h"
#include "e2e/PlayerControls.h"
#include "e2e/ScreenSizeRoad.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr int DEPOT_ITEM = 1003;  // An unbound level-70 weapon, worth contribution in the depot.
constexpr std::string_view DEPOT_ITEM_NAME = "七十级剑";
constexpr std::string_view GUILD = "龙门";
constexpr std::string_view VIP_RULE = "VIP2及以上才可创建行会";
constexpr int DONATION_TASK = 88;  // The liveness row 行会捐献, whose go button opens the build page.

class GuildInputsRoadTest : public ScreenSizeRoad {
 protected:
  static GuildView& View() { return *GuildCtrl::Instance->GetView(); }
  static InputDispatcher& Keyboard() { return Director::Instance->getInput(); }
  // The colour the VIP condition is drawn in; none while it is not drawn.
  static std::optional<Color3B> RuleColour() {
    for (const auto& record : RecordingCanvas::Capture()) {
      if (record.kind == RecordingCanvas::Kind::TEXT && record.content == VIP_RULE)
        return Color3B{record.paint.color.r, record.paint.color.g, record.paint.color.b};
    }
    return std::nullopt;
  }
  // Types a number on the keyboard into the keypad a field opened, over what it shows (taken back with
  // Backspace first), and confirms it with Enter.
  void TypeOnKeypad(const std::string& number) {
    const auto reads = [] { return KeypadReads(); };
    Await([&] { return !reads().empty(); }, "the keypad");
    for (int digits = static_cast<int>(reads().size()); digits > 0; --digits)
      Keyboard().KeyPressed(KeyCode::BACKSPACE);
    Await([&] { return reads() == "0"; }, "the keypad emptied by Backspace");
    Keyboard().Text(number);
    Await([&] { return reads() == number; }, "the typed " + number);
    Keyboard().KeyPressed(KeyCode::ENTER);
    Await([] { return FindByName("lbl_pop_num") == nullptr; }, "the keypad closed by Enter");
  }
  // The build page by the liveness window's donation row, as the vitality task leads there.
  void OpenBuildPage() {
    OpenByMainScreenIcon(*client, "23", ViewName::Liveness);
    LivenessView& liveness = AchieveCtrl::Instance->Liveness();
    Await([&] { return liveness.IsOpen() && liveness.IsLoaded(); }, "the liveness window");
    const auto go = [&]() -> Node* {
      ListView* tasks = liveness.TaskList();
      for (int k = 1; tasks != nullptr && k <= tasks->GetCount(); ++k) {
        const auto* task = tasks->GetItemAt(k)->GetData<AchieveRecord>();
        if (task != nullptr && task->id == DONATION_TASK) return &tasks->GetItemAt(k)->ui.Button("btn_go");
      }
      return nullptr;
    };
    ScrollIntoView(*client, *liveness.TaskList()->GetView(), go);
    Await([&] { return go() != nullptr && IsReachable(*go()); }, "the donation row's button");
    Tap(*go());
    Await(
        [] { return View().IsOpen() && View().IsLoaded() && View().GetShowIndex() == TabIndex::guild_build; },
        "the build page");
  }
  // Whether a bag cell of the depot page draws the item's icon on top.
  static bool BagSideShows(int item_id) {
    GuildStoragePage* depot = View().storage_page.get();
    if (depot == nullptr || depot->GetBagGrid() == nullptr) return false;
    for (const auto& [index, cell] : depot->GetBagGrid()->GetAllCell()) {
      const std::optional<CellItem> item = cell->GetItem();
      if (item && item->item_id == item_id && CellShowsOnTop(*cell->GetView())) return true;
    }
    return false;
  }
};

TEST_P(GuildInputsRoadTest, AVipSixFounderDonatesByKeyboardAndSeesTheBagBesideTheDepot) {
  EnterOnScreen();
  SetAttrs(server, "Hero",
           {{OBJ_ATTR::ACTOR_GOLD, 1'000.0},
            {OBJ_ATTR::ACTOR_VIP_GRADE, 6},
            {OBJ_ATTR::ACTOR_BIND_COIN, 5'000'000.0},
            {OBJ_ATTR::CREATURE_LEVEL, 60}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == 5'000'000; });

  // The creation window: at VIP 6 its VIP 2 condition is drawn as met.
  OpenGuildByItsIcon(*client);
  Await([] { return View().IsLoaded() && View().GetShowIndex() == TabIndex::guild_join_list; });
  GuildCreateView& create = OpenGuildCreation(*client);
  Await([] { return RuleColour().has_value(); }, "the creation window's condition");
  EXPECT_EQ(*RuleColour(), COLOR3B::GREEN);
  FoundGuildInItsWindow(*client, create, GUILD);

  // The depot page: an item the bag gains while it shows joins the bag side.
  OpenTab(*client, View(), TabIndex::guild_storage);
  Await([] { return View().storage_page != nullptr && View().storage_page->GetBagGrid() != nullptr; },
        "the depot page");
  client->RunFor(0.5);
  EXPECT_FALSE(BagSideShows(DEPOT_ITEM));
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", DEPOT_ITEM}}));
  Await([] { return BagSideShows(DEPOT_ITEM); },
        std::string("the bag side's ") + std::string(DEPOT_ITEM_NAME));

  // Its coin field takes 5 (ten thousands) from the keyboard, and the button gives them.
  const int funds = GuildCtrl::Instance->Data().GetGuildInfo().guild_bankroll;
  TapWhenReachable(View().ui.Get("layout_coin_edit"), "the depot's coin field");
  TypeOnKeypad("5");
  Await([] { return LabelShowsOnTop(View().ui.Get("label_donate_coin"), "5"); }, "the field's 5");
  TapWhenReachable(View().ui.Button("btn_donate_coin"), "the depot's donate button");
  Await([&] { return GuildCtrl::Instance->Data().GetGuildInfo().guild_bankroll == funds + 50'000; },
        "the guild's funds");
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  Await([] { return !View().IsOpen(); }, "the guild window closed by Esc");

  // The build page's count field takes 2 units from the keyboard, and the donation is drawn as made.
  OpenBuildPage();
  const int64_t unit = static_cast<int64_t>(GuildData::GetGuildCfg()["global"]["coinLimit"].AsDouble());
  const int64_t before = GuildCtrl::Instance->Data().GetGuildInfo().today_donate_val;
  TapWhenReachable(View().ui.Get("img_donate_times_bg"), "the build page's count field");
  TypeOnKeypad("2");
  Await([] { return LabelShowsOnTop(View().ui.Get("label_donate_times"), "2"); }, "the field's 2");
  TapWhenReachable(View().ui.Button("btn_build_donate"), "the build page's donate button");
  const std::string donated = std::to_string(before + 2 * unit);
  Await([&] { return LabelShowsOnTop(View().ui.Get("label_has_donate"), donated); }, "today's " + donated);
}

INSTANTIATE_TEST_SUITE_P(Screens, GuildInputsRoadTest, DESKTOP_SIZES, SizeName);

}  // namespace
}  // namespace ostrel::test
