#pragma once

// The fixture of the window sweep: every window the client registers, opened with a role, a bag and worn
// equipment to show, and the checks of what a player would see of it.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>

#include <fmt/ranges.h>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/expjade/ExpJadeCtrl.h"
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
#include "client/game/task/view/TakeonEquipsTaskView.h"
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
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/FestivalMessages.h"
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
#include "protocolcommon/protocol/StorageMessages.h"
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

namespace ostrel::window_sweep {

using testing::IsEmpty;
using Faults = std::vector<std::string>;

// The screens every window is checked on: the narrowest frame that still takes the wide 960 x 640 design (a
// frame of 3:2 takes the tall one), and the widest that the design is drawn for.
inline constexpr Size NARROWEST_WIDE_SCREEN{968, 640};
inline constexpr Size WIDEST_SCREEN{1136, 640};
// A 16:10 laptop's window, drawn at 1024 x 640: the wide design widened, with everything scaled to its height.
inline constexpr Size LAPTOP_FRAME{1280, 800};

// The screen, in design points, that a frame shows: 640 high by the fixed-height policy.
inline Size DesignScreenOf(Size frame) {
  return {frame.width * 640 / frame.height, 640};
}

// A screen, and how its texts are measured: by the fixed headless metrics (a line as high as its font size),
// or by the desktop's font, whose lines are taller than their size and whose letters have their own widths,
// as a player on the desktop sees them.
struct Screen {
  Size size;
  bool desktop_font = false;
};

inline void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.size.width << " x " << screen.size.height << (screen.desktop_font ? ", desktop font" : "");
}
inline constexpr int MAX_LOADING_FRAMES = 200;
inline constexpr int MAX_CLOSING_FRAMES = 60;  // A second of frames, for a window that slides away.
// The bar that carries the title of the shared window frame and of the dialogs and panels made like it.
inline constexpr const char* TITLE_BAR = "res/xui/common/bg_popup_title.png";
inline constexpr int64_t MAIN_ROLE_ID = 1000;

// Faults the check finds that are not mended yet, each "<window>: <widget>: <fault>" as a pattern. Remove an
// entry when its fault is gone; the check then holds the window to it.
inline const std::vector<std::string> NOT_MENDED_YET = {
    // The role's tile place, "x,y" in green under the map's name beside the map button: a player reads the
    // pair there as the coordinates that every minimap shows, so it needs no word of its own.
    "MainUi: #0/#1/#1/#1: shows the number .*",
    // The bag grid's page, "1/8" under the grid that it pages: the window gives it no caption, and under a
    // paged grid it reads as the page.
    "RuneView\\[\\d+\\]: .*/lbl_bag_page: shows the number .*",
    // The battle power's glow on the role page laps the title bar's lower edge by two points on the narrowest
    // screen: the role's name right under it leaves no room to lower it.
    "Role\\[10\\]: #0/layout_role_intro/#1: the figure it draws at .* lies across the title bar .* at "
    "\\(\\d+, \\d+, \\d+ x [0-3]\\)",
};

inline bool IsKnown(const std::string& fault) {
  return std::ranges::any_of(NOT_MENDED_YET, [&fault](const std::string& known) {
    return std::regex_match(fault, std::regex(known));
  });
}

// The button pictures that carry a title wherever a layout uses them with one.
inline std::vector<std::string> FindCaptionFrames() {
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
    for (const Faults& found : {test::FindLayoutFaults(check), test::FindTextFaults(check),
                                test::FindDrawingFaults(check), test::FindMarkFaults(check)}) {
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
    // A member of a guild of some years, with a long notice, long names and large sums: the guild's own pages
    // show, their values as long as they come.
    if (name == ViewName::Guild) {
      server_.Push(SCMainRoleAttrChange{.attr_list = {{OBJ_ATTR::ACTOR_GUILD_ID, 7},
                                                      {OBJ_ATTR::ACTOR_BIND_COIN, 1'234'567'890},
                                                      {OBJ_ATTR::ACTOR_GUILD_CON, 987'654}}});
      server_.Push(SCGuildDetailedInfo{
          .is_join_guild = 1,
          .info = GuildDetails{
              .guild_rank = 1,
              .self_position = 1,
              .guild_name = "青石山庄大联盟",
              .leader_name = "铁无心的大弟子",
              .founder_name = "铁无心的大弟子",
              .private_affiche = "本会每晚八点集合攻城，请各位会员准时上线，缺席三次者移出行会，谢谢配合",
              .guild_max_level = 3,
              .max_member_num = 50,
              .cur_member_num = 12,
              .today_donate_val = 350'000,
              .guild_bankroll = 2'000'000'000,
              .guild_affiche = "本会每晚八点集合攻城，请各位会员准时上线，缺席三次者移出行会，谢谢配合",
              .guild_exp = 1'234'567,
              .cur_guild_level = 2}});
    }
    // A boss of each kind, the personal ones with a month card's boss among them: the rows show their
    // month-card flags.
    if (name == ViewName::Boss) {
      SCBossInfoNew bosses;
      const std::vector<std::vector<uint16_t>> ids = {{75, 76}, {203, 204}, {85}, {78}, {80}, {86}, {82}};
      for (size_t k = 0; k < ids.size(); ++k) {
        BossKind kind{.boss_type = static_cast<uint8_t>(k + 1), .scene_id = 1};
        for (const uint16_t id : ids[k]) kind.bosses.push_back({.bossId = id, .remain_count = 1});
        bosses.kinds.push_back(kind);
      }
      server_.Push(bosses);
    }
    // Two listings on the market: its list shows their rows.
    if (name == ViewName::Consign) {
      SCSearchConsignItems market;
      for (const auto& [series, seller] : {std::pair{11u, "铁无心"}, std::pair{12u, "青石客"}}) {
        MarketListing listing;
        listing.item_data = Item(series, 1001, 1);
        listing.remain_time = 3600;
        listing.money_type = 3;
        listing.item_price = 880;
        listing.item_handle = series;
        listing.seller_name = seller;
        market.item_list.push_back(listing);
      }
      server_.Push(market);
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
    // The shop is on, with goods, until its end: it closes at once without them.
    if (name == ViewName::LimitTimeShopView) {
      server_.Push(SCLimitShopState{.end_time = 2'000'000'000, .state = 1});
      SCLimitShopInfo shop;
      shop.fresh_time = 2'000'000'000;
      shop.data_list = {{1, 0, 1}, {2, 0, 2}};
      server_.Push(shop);
    }
    // The celebration runs with its sub-activities open: it closes at once when it is over.
    if (name == ViewName::CelebrateView) {
      SCQingdianActState state;
      state.endTime = 2'000'000'000;
      state.state_list = {1, 1, 1, 1, 1, 1, 1, 1};
      server_.Push(state);
    }
    // The storage is locked: the protection window of an unlocked storage gives way to setting a password.
    if (name == StorageViews::Protect) server_.Push(SCStoragLockType{.lock_type = LOCKSTATEID::LOCKED});
    // The experience dungeon's record, whose panel shows its exit.
    if (name == ViewName::CommonLeftView) {
      server_.Push(SCCommonLeftViewInfo{.info = {.viewType = 1,
                                                 .openState = 1,
                                                 .remainTime = 600,
                                                 .params = {{.number = 3}, {.number = 0}, {.number = 12}}}});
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
      server_.Push(
          SCOperateTwoInfo{.actType = 0,
                           .today_charge_count = 5000,
                           .continuous = ContinuousRecharge{},
                           .fashion_shop = FashionShop{{-1, 1}},
                           .gift_shop = FlagList{{1, 2, 4}},
                           .ranking = OperateTwoRanking{.countNum = 100, .flat_list = {{"甲", 30000}}}});
    }
    // The quick panel as a quest hands in: the set of shortcuts the quest names.
    if (name == ViewName::TakeonEquipsTask)
      static_cast<TakeonEquipsTaskView&>(*ViewManager::Instance->GetView(name)).SetDataType(2);
    // A jade half full: the window shows its options.
    if (name == ViewName::ExpJadeView) {
      ExpJadeCtrl::Instance->SetExpJadeCellData({.series = {9},
                                                 .item_id = 1320,
                                                 .durability = 100,
                                                 .durability_max = 100,
                                                 .num = 1,
                                                 .expJadeValue = 50000});
    }
    // The rings of both chains known: the cost of the first ring shows under the list of rings.
    if (name == ViewName::SpecialRing) {
      SCItemConfig rings;
      for (const uint16_t id : {1077, 1082, 1087, 1177, 1182, 1187}) {
        rings.item_list.push_back(
            {.item_id = id, .name = "复活戒指", .show_quality = 2, .type = 11, .icon = 1});
      }
      server_.Push(rings);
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

  // A window that asks the server for what it shows once it is built gets the server's answer (the fake
  // server answers nothing by itself); whether it has one.
  bool AnswerWhatItAsks(const std::string& name) {
    // Wings a few levels up: the window shows the worn form and the next one.
    if (name != ViewName::WingNew) return false;
    test::PushWings(server_, 12, 3);
    return true;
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
    // The boss hall's pages share one layout: each kind's tab is ten times its place in the strip.
    if (name == ViewName::Boss) tabs = {10, 20, 30, 40, 50, 60, 70, TabIndex::boss_shouhun};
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
      if (AnswerWhatItAsks(name)) Settle(*view);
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

  // A player can close the window, and the back key does, or the player leaves it by an exit button of its
  // own, or a scene's panel by the scene's way out, and the back key leaves it be; the buttons it names as its
  // way out or its exits take a tap where they show. Over neither kind does the back key ask about ending the
  // game.
  Faults CloseByBackKey(const XuiBaseView& view, const std::string& label) {
    const bool closable = view.CanPlayerClose();
    if (!closable && !view.IsLeftByExit()) {
      const std::string fault = label + ": has no way out (no ×, no tap outside, no back key)";
      return IsKnown(fault) ? Faults{} : Faults{fault};
    }
    Faults faults;
    for (const std::vector<std::string>* buttons : {&view.way_out_buttons, &view.exit_buttons}) {
      for (const std::string& name : *buttons) {
        const Widget* button = view.ui.Find<Widget>(name);
        if (button != nullptr && button->isVisibleInTree() && !test::IsReachable(*button))
          faults.push_back(label + ": its way out " + name + " takes no tap");
      }
    }
    Director::Instance->getInput().KeyReleased(KeyCode::BACK);
    client_.Step();
    // A window may slide or fade away.
    for (int frames = 0; closable && view.IsOpen() && frames < MAX_CLOSING_FRAMES; ++frames) client_.Step();
    if (closable && view.IsOpen()) faults.push_back(label + ": the back key leaves it open");
    if (!closable && !view.IsOpen()) faults.push_back(label + ": the back key closes it past its exit");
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

}  // namespace ostrel::window_sweep
