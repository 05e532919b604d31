// Opens every window that the client registers, with a role, a bag and worn equipment to show, and checks
// what a player would see of it: no widgets that cross, no text out of its box, nothing off the window or the
// screen, nothing cut by its panel's edge or standing half on the title bar, no raw keys, placeholders, empty
// slots or empty captions; and in what the window draws, nothing shown under a later picture, no row of a
// list drawn empty or clipped away and no title bar without its title.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>

#include <fmt/ranges.h>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/MaterialFbView.h"
#include "client/game/guild/pages/GuildCreateView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiSmallParts.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/other/OtherCtrl.h"
#include "client/game/role/rename/RoleNameDialogs.h"
#include "client/game/roleold/ChangeHeadView.h"
#include "client/game/roleold/RoleView.h"
#include "client/game/scene/Scene.h"
#include "client/game/tafang/FubenResultViews.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/title/older/TitlePopups.h"
#include "client/game/wing/older/SelectFaZhen.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/game/wing/older/WingDialogView.h"
#include "client/game/zhanjiang/ZhanjiangCtrl.h"
#include "client/gameui/XuiBaseView.h"
#include "client/manager/ViewManager.h"
#include "client/windows/WarPetRoster.h"
#include "client/windows/WindowCheck.h"
#include "e2e/PlayerControls.h"
#include "engine/Director.h"
#include "engine/base/Json.h"
#include "engine/input/InputDispatcher.h"
#include "engine/text/TextMetrics.h"
#include "engine/widgets/XButton.h"
#include "native/FileUtils.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/HeroMessages.h"
#include "protocolcommon/protocol/MailMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "protocolcommon/protocol/TeamMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/Placement.h"
#include "support/Screenshot.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;
using Faults = std::vector<std::string>;

// The screens every window is checked on: the narrowest frame that still takes the wide 960 x 640 design (a
// frame of 3:2 takes the tall one), and the widest that the design is drawn for.
constexpr Size NARROWEST_WIDE_SCREEN{968, 640};
constexpr Size WIDEST_SCREEN{1136, 640};

// A screen, and how its texts are measured: by the fixed headless metrics (a line as high as its font size),
// or by the desktop's font, whose lines are taller than their size and whose letters have their own widths,
// as a player on the desktop sees them.
struct Screen {
  Size size;
  bool desktop_font = false;
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.size.width << " x " << screen.size.height << (screen.desktop_font ? ", desktop font" : "");
}
constexpr int MAX_LOADING_FRAMES = 200;
// The bar that carries the title of the shared window frame and of the dialogs and panels made like it.
constexpr const char* TITLE_BAR = "res/xui/common/bg_popup_title.png";
constexpr int64_t MAIN_ROLE_ID = 1000;

// Faults the check finds that are not mended yet, each "<window>: <widget>: <fault>" as a pattern. Remove an
// entry when its fault is gone; the check then holds the window to it.
const std::vector<std::string> NOT_MENDED_YET = {
    // The role's tile place, "x,y" in green under the map's name beside the map button: a player reads the
    // pair there as the coordinates that every minimap shows, so it needs no word of its own.
    "MainUi: #0/#1/#1/#1: shows the number .*",
    // The bag grid's page, "1/8" under the grid that it pages: the window gives it no caption, and under a
    // paged grid it reads as the page.
    "RuneView\\[\\d+\\]: .*/lbl_bag_page: shows the number .*",
    // Windows that a player leaves only by a button of their own (a cancel, an answer, a start), by what they
    // wait for, or not at all: neither a × nor a tap outside nor the back key closes them yet.
    "(ActOpenRemind|CelebrateView|FubenFactionBattleView|Fuhuo|FuncOpen|Help|ItemUse|LimitTimeShopView|"
    "MarryProposeView|RefreshBossView|RenameView|StrenfthFbGuide|Welcome|ck_buy_financing|ck_protect): "
    "has no way out.*",
    // The tutorial's equipment prompt closes by its own button, but the back key closes what lies under it.
    "KeyEquip: the back key leaves it open",
    // The panels of a running activity beside the main screen, which the activity's own exit closes.
    "(CommonLeftView|FuBenLeftView|WorldBossLeftView): has no way out.*",
};

bool IsKnown(const std::string& fault) {
  return std::ranges::any_of(NOT_MENDED_YET, [&fault](const std::string& known) {
    return std::regex_match(fault, std::regex(known));
  });
}

// The button pictures that carry a title wherever a layout uses them with one.
std::vector<std::string> FindCaptionFrames() {
  std::set<std::string> frames;
  std::function<void(const Json&)> visit = [&](const Json& node) {
    if (node["t"].AsString().starts_with("btn") && !node["txt"].AsString().empty()) {
      frames.insert(node["pn"].AsString());
    }
    for (const Json& child : node["c"].Items()) visit(child);
  };
  const std::string root = FileUtils::Instance->getPackageRoot() + "data/ui";
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    for (const Json& layout : ConfigManager::Instance->GetUiConfig(entry.path().stem().string()).Items()) {
      visit(layout);
    }
  }
  return {frames.begin(), frames.end()};
}

class WindowSweepTest : public testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    // OSTREL_SWEEP_SHOT=<file.png> with OSTREL_SWEEP_DUMP=<label> also draws that window, with the desktop's
    // font.
    shot_ = std::getenv("OSTREL_SWEEP_SHOT");
    if (GetParam().desktop_font || shot_ != nullptr) {
      client_.Start();
      test::UseRealFonts();
      // Without the font file every letter would measure 0 and the check would judge nothing.
      ASSERT_GT(Director::Instance->getTextMetrics().Advance(U'中', TextStyle{}), 0)
          << "the desktop font is missing: scripts/build installs it (scripts/packages.txt)";
    }
    ASSERT_TRUE(client_.StartGame());
    // Every window and tab opens whatever the role's level, as the unlock rules are not under test.
    unlocked_ = ViewManager::Instance->RegisterCheckFunOpen([](auto...) { return FunOpenAnswer{}; });
    EnterWorld();
    caption_frames_ = FindCaptionFrames();
  }

  // A level-60 warrior with a name, money, a guild, a bag and a strengthened weapon on.
  void EnterWorld() {
    // The scene's map pictures come from the content network: any packaged picture will do for them.
    const std::string picture = FileUtils::Instance->getStringFromFile(
        FileUtils::Instance->fullPathForFilename("res/xui/painting/discount1.jpg"));
    ASSERT_FALSE(picture.empty());
    client_.http->Reply("/scene/", picture, ScriptedHttpService::FOR_GOOD);
    server_.Push(SCChangeScene{.scene_name = "青石城", .scene_id = 1, .pos_x = 60, .pos_y = 50});
    SCCreateMainRole role{.obj_id = MAIN_ROLE_ID, .all_name = "试剑客"};
    role.attr.Set(OBJ_ATTR::CREATURE_LEVEL, 60);
    role.attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
    role.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 1);
    role.attr.Set(OBJ_ATTR::CREATURE_HP, 900);
    role.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 1000);
    role.attr.Set(OBJ_ATTR::CREATURE_MP, 300);
    role.attr.Set(OBJ_ATTR::CREATURE_MAX_MP, 400);
    role.attr.Set(OBJ_ATTR::ACTOR_GOLD, 123456);
    role.attr.Set(OBJ_ATTR::ACTOR_BIND_GOLD, 5000);
    role.attr.Set(OBJ_ATTR::ENTITY_X, 60);
    role.attr.Set(OBJ_ATTR::ENTITY_Y, 50);
    server_.Push(role);
    server_.Push(
        SCItemConfig{.item_list = {
                         {.item_id = 561, .name = "回春药", .show_quality = 1, .type = 103, .icon = 5},
                         {.item_id = 1001, .name = "新手剑", .show_quality = 1, .type = 1, .icon = 1},
                         {.item_id = 1002, .name = "新手衣", .show_quality = 1, .type = 2, .icon = 2},
                     }});
    server_.Push(SCRoleBagItemList{.item_list = {Item(1, 561, 20), Item(2, 1002, 1)}});
    server_.Push(SCEquipList{.equip_list = {Item(3, 1001, 1)}});
    // The weapon's and the helmet's slots strengthened, so that the slots show their levels.
    server_.Push(SCEquipstrengthenInfo{
        .strengthen_list = {{.slot = 0, .strengthen_level = 7}, {.slot = 1, .strengthen_level = 12}}});
    ASSERT_TRUE(client_.RunUntil([] { return !Scene::Instance->IsSceneLoading(); }));
    client_.RunFor(3);  // Until the loading screen has faded.
  }

  static ItemRecord Item(uint64_t series, uint16_t item_id, int64_t num) {
    return ItemRecord{
        .series = {series}, .item_id = item_id, .durability = 100, .durability_max = 100, .num = num};
  }

  // Opens a window at a tab and records what it alone draws: nothing when it does not open.
  std::vector<RecordingCanvas::Record> OpenAndCapture(std::string_view name, int tab) {
    ViewManager::Instance->Open(name, tab);
    XuiBaseView* view = ViewManager::Instance->GetView(name);
    if (view == nullptr || !view->IsOpen()) return {};
    Settle(*view);
    Node& outermost = view->GetRealRootNode() != nullptr ? *view->GetRealRootNode() : *view->GetRootNode();
    return test::CaptureOf(outermost);
  }

  void Settle(const XuiBaseView& view) {
    for (int frames = 0; view.IsLoading() && frames < MAX_LOADING_FRAMES; ++frames) client_.Step();
    client_.RunFor(0.5);
  }

  // The faults of an open window, less the known ones.
  Faults Check(const XuiBaseView& view, const std::string& label, const std::set<int>& tabs = {}) {
    const Node* body = view.GetRootNode();
    const Node* outermost = view.GetRealRootNode() != nullptr ? view.GetRealRootNode() : body;
    if (body == nullptr) return {label + ": nothing was built"};
    test::WindowCheck check{outermost, body, Director::Instance->getWinSize(), caption_frames_};
    check.title_bars = {TITLE_BAR};
    if (TabControl* strip = view.tabbar.Get()) {
      for (const int tab : tabs) {
        if (const Node* toggle = strip->GetToggleTarget(tab).node)
          check.edge_parts.push_back(toggle->getParent());
      }
    }
    FindNamed(*outermost, "scroll_tabbar", check.edge_parts);
    // OSTREL_SWEEP_DUMP=<label> prints that window's widgets, to read its faults against.
    if (const char* dump = std::getenv("OSTREL_SWEEP_DUMP"); dump != nullptr && label == dump) {
      std::cout << test::DescribeWidgets(check);
      if (shot_ != nullptr) EXPECT_TRUE(test::SaveScreenshot(shot_));
    }
    Faults faults;
    for (const Faults& found :
         {test::FindLayoutFaults(check), test::FindTextFaults(check), test::FindDrawingFaults(check)}) {
      for (const std::string& fault : found) faults.push_back(label + ": " + fault);
    }
    for (const std::string& line : client_.log.Errors()) {
      // A picture the window names and the art lacks shows as nothing where a figure, a name or an icon
      // belongs.
      if (line.find("missing text") != std::string::npos ||
          line.find("No such atlas frame") != std::string::npos ||
          line.find("No such image file") != std::string::npos) {
        faults.push_back(label + ": " + line);
      }
    }
    client_.log.Clear();
    std::erase_if(faults, IsKnown);
    return faults;
  }

  static void FindNamed(const Node& node, std::string_view name, std::vector<const Node*>& found) {
    if (node.getName() == name) found.push_back(&node);
    for (const NodePtr& child : node.getChildren()) FindNamed(*child, name, found);
  }

  // A window that shows what its opener hands it gets what a player's opener hands it.
  void HandOverWhatItShows(const std::string& name) {
    if (name == ViewName::VIPLimit) {
      TipsCtrl::HasVipPower(1, true,
                            {.vip = 1,
                             .power_name = "随身仓库",
                             .scene_name = "青石城",
                             .npc_name = "仓库管理员",
                             .r_btn = "立即前往"});
    }
    // Days 1 and 2 signed, so that the calendar shows signed days, missed days to make up and today's; the
    // first seven-day reward claimed and the next two waiting.
    if (name == ViewName::Welfare) {
      server_.Push(SCMainRoleAttrChange{.attr_list = {{OBJ_ATTR::ACTOR_ACTOR_SIGNIN, 0b110}}});
      server_.Push(SCSevenDaysLoadingGetInformation{.add_up_days = 3,
                                                    .kind_number_rewards = {{1, 1}, {2, 0}, {3, 0}}});
    }
    // A pet fighting, one resting and one locked: the roster shows each pet's head, name and painting.
    if (name == ViewName::Mars) {
      test::PushWarPetRoster(server_);
    }
    // A member of a guild with a long notice: the guild's own pages show.
    if (name == ViewName::Guild) {
      server_.Push(SCMainRoleAttrChange{.attr_list = {{OBJ_ATTR::ACTOR_GUILD_ID, 7}}});
      server_.Push(SCGuildDetailedInfo{
          .is_join_guild = 1,
          .info = GuildDetails{
              .guild_rank = 1,
              .self_position = 1,
              .guild_name = "青石盟",
              .leader_name = "铁无心",
              .founder_name = "铁无心",
              .private_affiche = "本会每晚八点集合攻城，请各位会员准时上线，缺席三次者移出行会，谢谢配合",
              .guild_max_level = 3,
              .max_member_num = 50,
              .cur_member_num = 12,
              .guild_bankroll = 5000,
              .guild_affiche = "本会每晚八点集合攻城，请各位会员准时上线，缺席三次者移出行会，谢谢配合"}});
    }
    // The brave checkpoints' state: none cleared yet, the buttons name the next checkpoint.
    if (name == ViewName::StrenfthFb) server_.Push(SCBraveCheckpoints{.checkpoint_data = 1});
    // Three mails, the first with an attachment: the first is selected.
    if (name == ViewName::Mail) {
      SCMailInfo mails;
      for (uint32_t k = 1; k <= 3; ++k) {
        mails.mail_list.push_back(
            {.mail_id = {k},
             .title = fmt::format("系统邮件{}", k),
             .content = "恭喜获得奖励",
             .create_time = 1000 * k,
             .reward_list = k == 1 ? std::vector<MailReward>{{.type = 0, .id = 561, .count = 5}}
                                   : std::vector<MailReward>{}});
      }
      server_.Push(mails);
    }
    // Killed with no free revival left and no revive stone: the window offers the paid one.
    if (name == ViewName::Fuhuo) {
      server_.Push(SCFuhuoAck{.killer_name = "守城卫士", .auto_fuhuo_time = 30, .free_fuhuo_count = 0});
    }
    // Two refines of the day done, and what the next one gives.
    if (name == ViewName::RefiningExp) {
      server_.Push(
          SCGetRefiningExpMsg{.times = 2, .exps = 100000, .reachLevel = 25, .yb = 50, .openTime = 100});
    }
    // A claimed pack with its stamp, the next with its button, and the packs that wait.
    if (name == ViewName::GodPacket) server_.Push(SCGodPacketInfo{.info = {1, 0, 0, 0, 0}});
    if (name == ViewName::OpenServiceAcitivity) {
      server_.Push(SCOpenServerActivityInfo{.activity_open_type_list = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
      server_.Push(SCOpenServerAcitivitData{.activity_type = 1, .gift_bug_flag_list = {1, 0, 0, 0}});
      server_.Push(SCOpenServerAcitivitData{
          .activity_type = 3,
          .grade_list = {
              {OpenServerActivityDrawType::CanDraw, 1}, {}, {OpenServerActivityDrawType::AlreadyDraw, 3}}});
      server_.Push(SCOpenServerAcitivitData{.activity_type = 2,
                                            .boss_group_list = {{.kill_boss_flag_list = {1, 0, 1, 0}}}});
      server_.Push(SCOpenServerAcitivitData{
          .activity_type = 9,
          .consume_draw_flag = {
              .isConsumeAward = 1, .curConSumeCount = 6000, .rankList = {{"铁无心", 9000, 1}}}});
    }
    if (name == ViewName::OperateActivityView) {
      server_.Push(SCCommonActStateInfo{.EndTime = 2'000'000'000, .OpenList = {1, 1, 1, 1}});
      server_.Push(SCCommonActInfo{.actType = 0,
                                   .recharge = CumulativeRecharge{.recharge_count = 20000, .flag_list = {1}},
                                   .shop = LimitShopList{.fresh_time = 2'000'000'000,
                                                         .data_list = {{1, 1, 1}, {18, 0, 2}, {14, 0, 3}}},
                                   .online = OnlineRewardList{.onlineTime = 3700, .flag_list = {0, 0}},
                                   .OpenList = {1, 1, 1, 1}});
    }
    if (name == ViewName::OperateTwo) {
      SCOPerateTwoState state;
      state.endTime = 2'000'000'000;
      state.state = 1;
      server_.Push(state);
      server_.Push(SCOperateTwoInfo{.actType = 0,
                                    .today_charge_count = 5000,
                                    .continuous = ContinuousRecharge{},
                                    .fashion_shop = FashionShop{{-1, 1}},
                                    .gift_shop = FlagList{{1, 2, 4}},
                                    .ranking = OperateTwoRanking{.countNum = 100, .flat_list = {{"甲", 30000}}}});
    }
    if (name == ViewName::ServerRevelryAct || name == ViewName::CommonDiscountView) {
      SCServerRevelryState state;
      state.endTime = 2'000'000'000;
      state.state = 1;
      server_.Push(state);
      using enum ServerRevelryFlag;
      server_.Push(SCServerRevelryData{
          .actType = 0,
          .online = OnlineRewardList{.onlineTime = 7300, .flag_list = {1, 0, 0, 0}},
          .single_recharge = RevelrySingleRecharge{{ArleadyDrawFlag, CanDrawFlag, NoCanDrawFlag}},
          .cumulative_recharge = RevelryCumulativeRecharge{.total_charge_num = 600, .data = {CanDrawFlag}},
          .discount = RevelryDiscount{.index = 1, .day = 2}});
    }
  }

  // Opens the window at each of its tabs in turn and checks each.
  Faults Sweep(const std::string& name) {
    HandOverWhatItShows(name);
    XuiBaseView* view = ViewManager::Instance->GetView(name);
    std::set<int> tabs;
    for (const LayoutRow& row : view->config_tab) tabs.insert(row.tabs.begin(), row.tabs.end());
    tabs.erase(0);
    // The rename dialog opens at the kind of name to change, never at page 0.
    if (name == ViewName::RenameView) tabs = {OtherCtrl::RoleRenameType, OtherCtrl::GuildRenameType};
    if (tabs.empty()) tabs.insert(view->def_index);
    Faults faults;
    for (const int tab : tabs) {
      const std::string label = tabs.size() > 1 ? fmt::format("{}[{}]", name, tab) : name;
      client_.log.Clear();
      ViewManager::Instance->Open(name, tab);
      view = ViewManager::Instance->GetView(name);
      if (view == nullptr || !view->IsOpen()) {
        faults.push_back(label + ": does not open");
        continue;
      }
      // A window that opens on a page of its own, whatever its opener names, shows the others at a tap on
      // their tabs.
      if (view->GetShowIndex() != tab) {
        view->ChangeToIndex(tab);
        Settle(*view);
      }
      Settle(*view);
      const Faults found = Check(*view, label, tabs);
      faults.insert(faults.end(), found.begin(), found.end());
    }
    if (name != ViewName::MainUi) {
      const Faults closing = CloseByBackKey(*view, name);
      faults.insert(faults.end(), closing.begin(), closing.end());
      ViewManager::Instance->Close(name);
    }
    client_.RunFor(0.2);
    return faults;
  }

  // A player can close the window, and the back key does: it asks nothing about ending the game over it.
  Faults CloseByBackKey(const XuiBaseView& view, const std::string& label) {
    if (!view.CanPlayerClose()) {
      const std::string fault = label + ": has no way out (no ×, no tap outside, no back key)";
      return IsKnown(fault) ? Faults{} : Faults{fault};
    }
    Director::Instance->getInput().KeyReleased(KeyCode::BACK);
    client_.Step();
    Faults faults;
    if (view.IsOpen()) faults.push_back(label + ": the back key leaves it open");
    if (test::ShowsText(Language::Text("Common", "IsEndGame"))) {
      faults.push_back(label + ": the back key asks whether to end the game");
      Director::Instance->getInput().KeyReleased(KeyCode::BACK);
    }
    std::erase_if(faults, IsKnown);
    return faults;
  }

  test::FakeGameServer server_;
  test::TestClient client_{{.frame_size = GetParam().size}};
  std::vector<std::string> caption_frames_;
  Subscription unlocked_;
  const char* shot_ = nullptr;
};

TEST_P(WindowSweepTest, EveryWindowReadsWellOnTheScreen) {
  ASSERT_EQ(Director::Instance->getWinSize(), GetParam().size);
  const std::vector<std::string> names = ViewManager::Instance->GetViewNames();
  EXPECT_GT(names.size(), 50u);
  Faults faults;
  for (const std::string& name : names) {
    const Faults found = Sweep(name);
    faults.insert(faults.end(), found.begin(), found.end());
  }
  EXPECT_THAT(faults, IsEmpty()) << fmt::format("{}", fmt::join(faults, "\n"));
}

// Nothing in the game makes the dormant star wing and hero windows; their controllers are made here.
TEST_P(WindowSweepTest, TheDormantWingAndHeroWindowsReadWell) {
  WingCtrl wing;
  ZhanjiangCtrl hero;
  Faults faults = Sweep(std::string(ViewName::Wing));
  const Faults hero_faults = Sweep(std::string(ViewName::Zhanjiang));
  faults.insert(faults.end(), hero_faults.begin(), hero_faults.end());
  server_.Push(SCHeroAttrChange{.hero_id = 1, .hero_name = "战将", .hero_level = 1, .max_hp = 500});
  server_.Push(SCIssueHeroData{.hero_level = 1, .exercise_energy_lv = 1});
  client_.Step();
  const Faults activated = Sweep(std::string(ViewName::Zhanjiang));
  faults.insert(faults.end(), activated.begin(), activated.end());
  auto dialog = NewView<WingDialogView>();
  dialog->Open();
  Settle(*dialog);
  const Faults dialog_faults = Check(*dialog, "WingDialog");
  faults.insert(faults.end(), dialog_faults.begin(), dialog_faults.end());
  dialog->Close();
  auto gift = NewView<WindBuyGiftView>();
  gift->SetViewData(561, 88, {}, "限时礼包");
  Settle(*gift);
  const Faults gift_faults = Check(*gift, "WindBuyGift");
  faults.insert(faults.end(), gift_faults.begin(), gift_faults.end());
  gift->Close();
  client_.RunFor(0.2);
  EXPECT_THAT(faults, IsEmpty()) << fmt::format("{}", fmt::join(faults, "\n"));
}

// The material dungeons' window shows a dungeon's detail beside its list once a row is tapped.
TEST_P(WindowSweepTest, TheMaterialDungeonsDetailReadsWell) {
  server_.Push(SCFuBenEnterInfo{
      .fuben_list = {{.fuben_id = 20, .fuben_type = 2, .rest_enter_times = 3, .total_enter_times = 3}}});
  ViewManager::Instance->Open(ViewName::MaterialFbView);
  MaterialFbView& view = FubenCtrl::Instance->GetMaterialFbView();
  ASSERT_TRUE(view.IsOpen());
  Settle(view);
  ASSERT_NE(view.GetList(), nullptr);
  ASSERT_NE(view.GetList()->GetItemAt(1), nullptr);
  test::Tap(*view.GetList()->GetItemAt(1)->GetView());
  Settle(view);
  client_.RunFor(0.6);  // Until the panels have slid apart.
  ASSERT_TRUE(view.ui.Layout("layout_into_fb").isVisible());
  // The two panels stand side by side, each a window of its own: the screen's layer holds them.
  const Node* outermost = view.GetRealRootNode() != nullptr ? view.GetRealRootNode() : view.GetRootNode();
  test::WindowCheck check{outermost, outermost, Director::Instance->getWinSize(), caption_frames_};
  check.title_bars = {TITLE_BAR};
  Faults faults;
  for (const Faults& found :
       {test::FindLayoutFaults(check), test::FindTextFaults(check), test::FindDrawingFaults(check)}) {
    faults.insert(faults.end(), found.begin(), found.end());
  }
  EXPECT_THAT(faults, IsEmpty());
  ViewManager::Instance->Close(ViewName::MaterialFbView);
}

// The brave checkpoint's result opens as its dungeon is left; its OK button says what it is, on success and
// on failure alike.
TEST_P(WindowSweepTest, TheCheckpointResultReadsWell) {
  for (const int result : {static_cast<int>(STRENFTH_FB_STATE::ALL_SUCCESS), 0}) {
    FubenCtrl::Instance->SetStrengthViewData({.result = result, .level_num = 3});
    FubenCtrl::Instance->OpenStrengthRV();
    StrengthResultView* view = FubenCtrl::Instance->StrengthResultWindow();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsOpen());
    Settle(*view);
    EXPECT_THAT(Check(*view, fmt::format("StrengthResult[{}]", result)), IsEmpty());
    const std::vector<RecordingCanvas::Record> drawn = test::CaptureOf(view->ui.Layout("layout_btn_ok"));
    EXPECT_TRUE(std::ranges::any_of(drawn, [](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::TEXT && record.content == "确定";
    })) << result;
    view->Close();
    client_.RunFor(0.2);
  }
}

// The guild's creation dialog opens from the guild window of a role without a guild.
TEST_P(WindowSweepTest, TheGuildCreationDialogReadsWell) {
  auto dialog = NewView<GuildCreateView>();
  dialog->Open();
  Settle(*dialog);
  EXPECT_THAT(Check(*dialog, "GuildCreate"), IsEmpty());
  dialog->Close();
}

// The city's NPCs stand close together, and their names on its map with them.
TEST_P(WindowSweepTest, TheCityMapReadsWell) {
  server_.Push(SCChangeScene{.scene_name = "青石城", .scene_id = 2, .pos_x = 78, .pos_y = 105});
  ASSERT_TRUE(client_.RunUntil(
      [] { return Scene::Instance->GetSceneId() == 2 && !Scene::Instance->IsSceneLoading(); }));
  client_.RunFor(3);
  EXPECT_THAT(Sweep(std::string(ViewName::Map)), IsEmpty());
}

// The detail windows have no name to be opened by: they open from an item.
TEST_P(WindowSweepTest, ItemTipsReadWellOnTheScreen) {
  Faults faults;
  const struct {
    ItemRecord item;
    XuiBaseView& view;
  } cases[] = {{Item(1, 561, 20), TipsCtrl::Instance->GetItemTip()},
               {Item(2, 1002, 1), TipsCtrl::Instance->GetEquipTip()}};
  for (const auto& c : cases) {
    client_.log.Clear();
    TipsCtrl::Instance->OpenItem(c.item, ItemTipFrom::FROM_BAG);
    ASSERT_TRUE(c.view.IsOpen()) << c.item.item_id;
    Settle(c.view);
    const Faults found = Check(c.view, fmt::format("tip of {}", c.item.item_id));
    faults.insert(faults.end(), found.begin(), found.end());
    c.view.Close();
    client_.RunFor(0.2);
  }
  EXPECT_THAT(faults, IsEmpty()) << fmt::format("{}", fmt::join(faults, "\n"));
}

// A weapon of the bag shows its tip beside the worn weapon's: neither lies over the other, and the first
// tip's close button takes a tap.
TEST_P(WindowSweepTest, TheWornPiecesTipStandsBesideTheTipItIsComparedWith) {
  TipsCtrl::Instance->OpenItem(Item(4, 1001, 1), ItemTipFrom::FROM_BAG);
  EquipTip& tip = TipsCtrl::Instance->GetEquipTip();
  ASSERT_TRUE(tip.IsOpen());
  Settle(tip);
  ASSERT_NE(tip.GetCompareTip(), nullptr);
  EquipTip& worn = *tip.GetCompareTip();
  ASSERT_TRUE(worn.IsOpen());
  Settle(worn);
  const Rect first = test::ScreenBox(*tip.GetRootNode());
  const Rect second = test::ScreenBox(*worn.GetRootNode());
  EXPECT_FALSE(test::drawn::Overlap(first, second)) << first.x << " and " << second.x;
  EXPECT_TRUE(test::BoxLiesWithin(second, Rect{{}, Director::Instance->getWinSize()})) << second.x;
  EXPECT_TRUE(test::IsReachable(tip.ui.Get("btn_close_window")));
  EXPECT_THAT(Check(worn, "tip of the worn 1001"), IsEmpty());
  tip.Close();
  client_.RunFor(0.2);
}

// The older role dialogs and title popups have no name to be opened by; nothing in the game opens them.
TEST_P(WindowSweepTest, TheOlderRoleDialogsAndTitlePopupsReadWell) {
  auto rename = NewView<RoleRename>();
  auto trace = NewView<RoleTrace>();
  auto new_title = NewView<TitleNewView>();
  auto tips = NewView<TitleTipsView>();
  rename->Open();
  trace->Open();
  new_title->SetDataOpen(5);
  tips->SetDataOpen(HeadTitleRow::Read(*Json::Parse(
      R"({"titleType": 0, "titleId": 5, "desc": "累计登录$value$天", "param1": 7,
          "staitcAttrs": [{"type": 1, "value": 100}, {"type": 2, "value": 20}]})")));
  const struct {
    XuiBaseView& view;
    std::string label;
  } cases[] = {{*rename, "RoleRename"},
               {*trace, "RoleTrace"},
               {*new_title, "TitleNewView"},
               {*tips, "TitleTipsView"}};
  Faults faults;
  for (const auto& c : cases) {
    ASSERT_TRUE(c.view.IsOpen()) << c.label;
    Settle(c.view);
    const Faults found = Check(c.view, c.label);
    faults.insert(faults.end(), found.begin(), found.end());
    c.view.Close();
    client_.RunFor(0.2);
  }
  EXPECT_THAT(faults, IsEmpty()) << fmt::format("{}", fmt::join(faults, "\n"));
}

// The older role window and the head picker have no name: a test builds them.
TEST_P(WindowSweepTest, TheOlderRoleWindowAndTheHeadPickerReadWell) {
  WingCtrl wings;
  wings.Evol().OnSwingInfo(
      {.select_jinhua_img = 5, .jinhua = 5, .jinhua_bless = 40, .grade = 6, .use_grade = 6, .grade_bless_val = 20});
  OwnedView<RoleView> role;
  OwnedView<ChangeHeadView> head;
  Faults faults;
  const std::set<int> tabs = {TabIndex::role_intro,    TabIndex::role_skill,      TabIndex::role_skill_select,
                              TabIndex::role_inner,    TabIndex::role_ls_title,   TabIndex::role_zhuansheng,
                              TabIndex::role_wj,       TabIndex::role_wf,         TabIndex::role_wh};
  for (const int tab : tabs) {
    client_.log.Clear();
    role.Open(tab);
    Settle(role);
    const Faults found = Check(role, fmt::format("RoleView[{}]", tab), tabs);
    faults.insert(faults.end(), found.begin(), found.end());
  }
  // The skill-bar page's other panel: the bag's skill-bar items.
  role.Open(TabIndex::role_skill_select);
  Settle(role);
  test::Tap(role.ui.Get("btn_skill_bag"));
  Settle(role);
  const Faults bag_panel = Check(role, "RoleView[skill bar, bag]", tabs);
  faults.insert(faults.end(), bag_panel.begin(), bag_panel.end());
  role.Close();
  client_.log.Clear();
  wings.OpenFaZhenView();
  Settle(wings.FaZhenView());
  const Faults selector = Check(wings.FaZhenView(), "SelectFaZhen");
  faults.insert(faults.end(), selector.begin(), selector.end());
  wings.FaZhenView().Close();
  client_.log.Clear();
  head.Open();
  Settle(head);
  const Faults found = Check(head, "ChangeHeadView");
  faults.insert(faults.end(), found.begin(), found.end());
  EXPECT_THAT(faults, IsEmpty()) << fmt::format("{}", fmt::join(faults, "\n"));
}

// With strengthened equipment on, no strengthen mark (a "强" text, or the strengthen picture) lies over an
// equipment slot, in the role window's equipment page or in any tab of the equipment window.
TEST_P(WindowSweepTest, NoStrengthenMarkLiesOverAnEquipmentSlot) {
  // A slot draws its cell's background (whole, or as the pieces of a nine-slice), its place's picture or the
  // worn item's icon.
  const auto is_slot = [](const RecordingCanvas::Record& record) {
    if (record.kind != RecordingCanvas::Kind::IMAGE || record.bounds.width < 30 || record.bounds.height < 30)
      return false;
    const std::string name = test::PictureName(record);
    return std::ranges::any_of(
        std::initializer_list<std::string_view>{"/cell_", "/0_equip_ta_", "/item/", "common/006.png"},
        [&name](std::string_view part) { return name.find(part) != std::string::npos; });
  };
  const auto is_mark = [](const RecordingCanvas::Record& record) {
    if (record.kind == RecordingCanvas::Kind::TEXT) return record.content.find("强") != std::string::npos;
    return record.kind == RecordingCanvas::Kind::IMAGE &&
           test::PictureName(record).find("qianghua") != std::string::npos;
  };
  const struct {
    std::string_view view;
    int tab;
  } cases[] = {{ViewName::Role, TabIndex::role_intro},
               {ViewName::Equipment, TabIndex::equipment_qianghua},
               {ViewName::Equipment, TabIndex::equipment_compose},
               {ViewName::Equipment, TabIndex::equipment_wraithstone},
               {ViewName::Equipment, TabIndex::equipment_washstone},
               {ViewName::Equipment, TabIndex::equipment_wash_change}};
  int slots = 0;
  int marks = 0;
  for (const auto& c : cases) {
    const std::vector<RecordingCanvas::Record> drawn = OpenAndCapture(c.view, c.tab);
    ASSERT_FALSE(drawn.empty()) << c.view << "[" << c.tab << "] draws nothing";
    for (const RecordingCanvas::Record& mark : drawn) {
      if (!is_mark(mark)) continue;
      ++marks;
      for (const RecordingCanvas::Record& slot : drawn) {
        if (!is_slot(slot)) continue;
        ++slots;
        EXPECT_FALSE(test::drawn::Overlap(mark.bounds, slot.bounds))
            << c.view << "[" << c.tab << "]: " << test::Describe(mark) << " lies over "
            << test::Describe(slot);
      }
    }
    ViewManager::Instance->Close(c.view);
    client_.RunFor(0.2);
  }
  EXPECT_GT(marks, 0);
  EXPECT_GT(slots, 0);
}

// The frame's title bar carries each page's title, drawn over it: the role window's page by page (the skill
// bar's page shows the skills page's), the equipment window's on every page.
TEST_P(WindowSweepTest, TheRoleAndEquipmentWindowsShowTheirTitlesOnTheBar) {
  const struct {
    std::string_view view;
    int tab;
    std::string_view title;
  } cases[] = {
      {ViewName::Role, TabIndex::role_intro, "res/xui/role/0_view_title_10.png"},
      {ViewName::Role, TabIndex::role_skill_select, "res/xui/role/0_view_title_30.png"},
      {ViewName::Role, TabIndex::role_mind, "res/xui/role/0_view_title_70.png"},
      {ViewName::Equipment, TabIndex::equipment_qianghua, "res/xui/equipment/streng_view_title.png"},
      {ViewName::Equipment, TabIndex::equipment_washstone, "res/xui/equipment/streng_view_title.png"}};
  for (const auto& c : cases) {
    const std::vector<RecordingCanvas::Record> drawn = OpenAndCapture(c.view, c.tab);
    ASSERT_FALSE(drawn.empty()) << c.view << "[" << c.tab << "] draws nothing";
    const auto is_picture = [](std::string_view name) {
      return [name](const RecordingCanvas::Record& record) {
        return record.kind == RecordingCanvas::Kind::IMAGE && test::PictureName(record) == name;
      };
    };
    // The bar is drawn in the pieces of a nine-slice.
    const auto bar = std::ranges::find_if(drawn, is_picture(TITLE_BAR));
    ASSERT_NE(bar, drawn.end()) << c.view << "[" << c.tab << "]";
    Rect bar_box = bar->bounds;
    for (const auto& piece : drawn) {
      if (!is_picture(TITLE_BAR)(piece)) continue;
      const Rect& b = piece.bounds;
      const double left = std::min(bar_box.x, b.x);
      const double bottom = std::min(bar_box.y, b.y);
      bar_box = Rect{left, bottom, std::max(bar_box.maxX(), b.maxX()) - left,
                     std::max(bar_box.maxY(), b.maxY()) - bottom};
    }
    const auto title = std::find_if(bar, drawn.end(), is_picture(c.title));
    ASSERT_NE(title, drawn.end()) << c.view << "[" << c.tab << "] draws no " << c.title << " after its bar";
    EXPECT_TRUE(test::BoxLiesWithin(title->bounds, bar_box))
        << test::Describe(*title) << " stands off the bar at " << bar_box.x << ", " << bar_box.y;
    EXPECT_NEAR(title->bounds.center().x, bar_box.center().x, 1) << test::Describe(*title);
    ViewManager::Instance->Close(c.view);
    client_.RunFor(0.2);
  }
}

// The role window draws the role's figure between its equipment slots, and no picture of the window lies
// over it.
TEST_P(WindowSweepTest, TheRoleWindowDrawsTheRolesFigureOnTop) {
  ViewManager::Instance->Open(ViewName::Role, TabIndex::role_intro);
  XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::Role);
  ASSERT_TRUE(view.IsOpen());
  Settle(view);
  Node& outermost = view.GetRealRootNode() != nullptr ? *view.GetRealRootNode() : *view.GetRootNode();
  const std::vector<RecordingCanvas::Record> drawn = test::CaptureOf(outermost);
  const auto figure = std::ranges::find_if(drawn, [](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::IMAGE &&
           record.content.find("big/role/") != std::string::npos;
  });
  ASSERT_NE(figure, drawn.end()) << "the role window draws no figure";
  EXPECT_TRUE(test::BoxLiesWithin(figure->bounds, test::ScreenBox(*view.GetRootNode())))
      << test::Describe(*figure);
  test::DrawnLook look;
  for (auto later = figure + 1; later != drawn.end(); ++later) {
    if (later->kind != RecordingCanvas::Kind::IMAGE) continue;
    EXPECT_LT(look.OpacityAt(*later, figure->bounds.center()), 0.5)
        << test::Describe(*later) << " lies over the figure " << test::Describe(*figure);
  }
  ViewManager::Instance->Close(ViewName::Role);
}

// The team page's cards show each member's head within the card, drawn on top.
TEST_P(WindowSweepTest, TheTeamCardsShowTheMembersHeadsOnTop) {
  server_.Push(
      SCTeamInfo{.member_list = {{.is_online = 1, .role_id = 3, .name = "铁无心", .level = 50, .prof = 2},
                                 {.is_online = 1, .role_id = 5, .name = "白衣", .level = 40, .prof = 3}},
                 .leader_id = 3});
  client_.Step();
  ViewManager::Instance->Open(ViewName::Team, TabIndex::team_info);
  XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::Team);
  ASSERT_TRUE(view.IsOpen());
  Settle(view);
  Node& outermost = view.GetRealRootNode() != nullptr ? *view.GetRealRootNode() : *view.GetRootNode();
  const std::vector<RecordingCanvas::Record> drawn = test::CaptureOf(outermost);
  const auto is_picture = [](const RecordingCanvas::Record& record, std::string_view path) {
    return record.kind == RecordingCanvas::Kind::IMAGE &&
           test::Describe(record).find(path) != std::string::npos;
  };
  int heads = 0;
  for (const RecordingCanvas::Record& head : drawn) {
    if (!is_picture(head, "xui/head/")) continue;
    ++heads;
    // The card's frame is drawn in pieces; its box here is that of the pieces the head meets.
    std::optional<Rect> card;
    for (const RecordingCanvas::Record& piece : drawn) {
      if (!is_picture(piece, "team/team_card") || !piece.bounds.intersectsRect(head.bounds)) continue;
      const Rect& b = piece.bounds;
      if (!card) card = b;
      const double left = std::min(card->x, b.x);
      const double bottom = std::min(card->y, b.y);
      card = Rect{left, bottom, std::max(card->maxX(), b.maxX()) - left,
                  std::max(card->maxY(), b.maxY()) - bottom};
    }
    EXPECT_TRUE(card && test::BoxLiesWithin(head.bounds, *card))
        << test::Describe(head) << " stands outside its card";
  }
  EXPECT_EQ(heads, 2);
  test::DrawnLook look;
  const std::vector<std::string> covered = look.FindCovered(drawn);
  EXPECT_THAT(covered, IsEmpty()) << fmt::format("{}", fmt::join(covered, "\n"));
  ViewManager::Instance->Close(ViewName::Team);
}

// The welfare window's tabs stand in one column inside its frame, below the title bar and left of the pages.
// Each, tapped in the column (dragged into view first where the column scrolls), shows its page, which draws
// what it holds on top; the seven-day tab, hidden once every day is claimed, leaves no gap.
TEST_P(WindowSweepTest, EachWelfareTabTappedInItsColumnDrawsItsPageOnTop) {
  using namespace TabIndex;
  HandOverWhatItShows(std::string(ViewName::Welfare));
  ViewManager::Instance->Open(ViewName::Welfare);
  XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::Welfare);
  ASSERT_TRUE(view.IsOpen());
  Settle(view);
  Node& outermost = view.GetRealRootNode() != nullptr ? *view.GetRealRootNode() : *view.GetRootNode();
  std::vector<const Node*> columns;
  FindNamed(outermost, "scroll_tabbar", columns);
  ASSERT_EQ(columns.size(), 1u);
  const Node& column = *columns.front();
  const Node& frame = view.ui.Layout("layout_common_frame");
  const Rect frame_box = test::ScreenBox(*frame.getChildren().at(0));  // The frame's background.
  const Rect bar_box = test::ScreenBox(*frame.getChildren().at(1));    // Its title bar.
  EXPECT_TRUE(test::BoxLiesWithin(test::ScreenBox(column), frame_box));
  EXPECT_LE(test::ScreenBox(column).maxY(), bar_box.y + test::drawn::SLACK);
  TabControl* tabs = view.tabbar.Get();
  ASSERT_NE(tabs, nullptr);
  const auto tab_of = [tabs](int page) { return [tabs, page] { return tabs->GetToggleTarget(page).node; }; };

  // A text or a picture that each page draws with the role's data.
  const struct {
    int tab;
    std::string shown;
  } cases[] = {{welfare_daily_sign_in, "第1天"},      {welfare_get_level_reward, "入会礼包"},
               {welfare_online_reward, "今日在线："}, {welfare_gift, "输入礼包码领取奖励"},
               {welfare_Jijin, "购买基金"},           {welfare_Jijin2, "购买基金"},
               {welfare_seven_gift, "累计登录："},    {welfare_hangup, "落霞坡"}};
  test::DrawnLook look;
  for (const auto& c : cases) {
    test::ScrollIntoView(client_, column, tab_of(c.tab));
    const Node& tab = *tab_of(c.tab)();
    EXPECT_TRUE(test::BoxLiesWithin(test::ScreenBox(tab), frame_box)) << c.tab;
    EXPECT_FALSE(test::drawn::Overlap(test::ScreenBox(tab), bar_box)) << c.tab;
    EXPECT_TRUE(test::BoxLiesWithin(test::ScreenBox(tab), test::ScreenBox(column))) << c.tab;
    test::Tap(tab);
    Settle(view);
    ASSERT_EQ(view.GetShowIndex(), c.tab);
    const std::vector<RecordingCanvas::Record> drawn = test::CaptureOf(outermost);
    EXPECT_THAT(look.FindCovered(drawn), IsEmpty()) << c.tab;
    const auto found = std::ranges::find_if(drawn, [&](const RecordingCanvas::Record& record) {
      return record.content == c.shown || record.content.starts_with(c.shown);
    });
    ASSERT_NE(found, drawn.end()) << c.tab << " draws no " << c.shown;
    EXPECT_TRUE(look.IsContent(*found)) << test::Describe(*found);
  }

  const double seven_day_top = test::ScreenBox(*tab_of(welfare_seven_gift)()).maxY();
  server_.Push(SCSevenDaysLoadingGetInformation{
      .add_up_days = 7, .kind_number_rewards = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}});
  test::ScrollIntoView(client_, column, tab_of(welfare_daily_sign_in));
  test::Tap(*tab_of(welfare_daily_sign_in)());
  Settle(view);
  EXPECT_FALSE(tab_of(welfare_seven_gift)()->isVisible());
  EXPECT_NEAR(test::ScreenBox(*tab_of(welfare_hangup)()).maxY(), seven_day_top, 0.5);
  test::ScrollIntoView(client_, column, tab_of(welfare_hangup));
  test::Tap(*tab_of(welfare_hangup)());
  Settle(view);
  EXPECT_EQ(view.GetShowIndex(), welfare_hangup);
  ViewManager::Instance->Close(ViewName::Welfare);
}

// No layer of the main screen lies over its map button: a tap there opens the map.
TEST_P(WindowSweepTest, ATapOnTheMainScreensMapButtonOpensTheMap) {
  const auto* parts = static_cast<const MainuiSmallParts*>(MainuiCtrl::Instance->GetView()->GetSmallparts());
  ASSERT_NE(parts->GetMapButton(), nullptr);
  EXPECT_TRUE(test::IsReachable(*parts->GetMapButton()));
  test::Tap(*parts->GetMapButton());
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::Map));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSweepTest,
                         testing::Values(Screen{NARROWEST_WIDE_SCREEN}, Screen{WIDEST_SCREEN},
                                         Screen{NARROWEST_WIDE_SCREEN, true}, Screen{WIDEST_SCREEN, true}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return fmt::format("{}x{}{}", info.param.size.width, info.param.size.height,
                                              info.param.desktop_font ? "_DesktopFont" : "");
                         });

}  // namespace
}  // namespace ostrel
