// Opens every window that the client registers, with a role, a bag and worn equipment to show, and checks
// what a player would see of it: no widgets that cross, no text out of its box, nothing off the window or the
// screen, nothing cut by its panel's edge or standing half on the title bar, no raw keys, placeholders, empty
// slots or empty captions; and in what the window draws, nothing shown under a later picture, no row of a
// list drawn empty or clipped away and no title bar without its title.

#include <gmock/gmock.h>

#include "WindowSweep.h"

namespace ostrel::window_sweep {
namespace {

using testing::IsEmpty;

TEST_P(WindowSweepTest, EveryWindowReadsWellOnTheScreen) {
  ASSERT_EQ(Director::Instance->getWinSize(), DesignScreenOf(GetParam().size));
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

// The revelry's exchange rows each show the award they give in their first cell, the ingots of the later rows
// as well as the bound ingots of the first.
TEST_P(WindowSweepTest, TheRevelryExchangeRowsShowTheirAwards) {
  server_.Push(SCItemConfig{
      .item_list = {{.item_id = 65004, .name = "绑定元宝", .show_quality = 3, .type = 102, .icon = 65004},
                    {.item_id = 65011, .name = "元宝", .show_quality = 3, .type = 102, .icon = 65011}}});
  HandOverWhatItShows(std::string(ViewName::ServerRevelryAct));
  const std::vector<RecordingCanvas::Record> drawn =
      OpenAndCapture(ViewName::ServerRevelryAct, TabIndex::server_revelry_collect_boss);
  const auto icons_of = [&drawn](std::string_view picture) {
    return std::ranges::count_if(drawn, [picture](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::IMAGE && test::PictureName(record) == picture;
    });
  };
  EXPECT_EQ(icons_of("res/xui/item/65004.png"), 1);
  // The fourth row stands partly below the list's edge.
  EXPECT_GE(icons_of("res/xui/item/65011.png"), 2);
  ViewManager::Instance->Close(ViewName::ServerRevelryAct);
  client_.RunFor(0.2);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSweepTest,
                         testing::Values(Screen{NARROWEST_WIDE_SCREEN}, Screen{WIDEST_SCREEN},
                                         Screen{NARROWEST_WIDE_SCREEN, true}, Screen{WIDEST_SCREEN, true},
                                         Screen{LAPTOP_FRAME, true}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return fmt::format("{}x{}{}", info.param.size.width, info.param.size.height,
                                              info.param.desktop_font ? "_DesktopFont" : "");
                         });

}  // namespace
}  // namespace ostrel::window_sweep
