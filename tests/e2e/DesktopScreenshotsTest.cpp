/*
 * Drives the complete desktop client on a virtual display against a real server process and saves
 * pictures of the windows a player reaches. The fixture's constructor brings up the server's
 * settings, the host and its window; EnterWithNewRole must then run before the other steps of a
 * test, since they use the client's singletons and the main screen it waits for. The test steps
 * the host frame by frame itself, mostly through Await and Settle, so the effect of a tap, a key
 * or a server command is polled for rather than checked at once. A wait that runs out throws and
 * so ends the test, which lets the code after a wait rely on its condition. Windows are put away
 * before the next one is opened, because a tap needs its target reachable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>

#include "client/Globals.h"
#include "client/MainEntry.h"
#include "client/PlayerTask.h"
#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/achieve/AchieveView.h"
#include "client/game/achieve/LivenessView.h"
#include "client/game/activity/ActivityCtrl.h"
#include "client/game/activity/ActivityView.h"
#include "client/game/bag/ItemData.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/chargefirst/ChargeFirstCtrl.h"
#include "client/game/chargefirst/ChargeFirstView.h"
#include "client/game/common/TabIndex.h"
#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildCreateView.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/loginreward/LoginRewardPage.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/scene/Scene.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/vip/VipCtrl.h"
#include "client/game/vip/VipView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareView.h"
#include "client/gamenet/GameNet.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "client/preload/MainLoader.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/desktop/DesktopHost.h"
#include "native/desktop/Pixels.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/Touches.h"
#include "support/VirtualDisplay.h"

namespace ostrel {
namespace {

// The limit holds for one Await, not for a whole test: each wait starts its own clock. It is
// wall-clock time, as the client runs in real time here.
constexpr auto PATIENCE = std::chrono::seconds(90);
constexpr int NO_PREVIEW = -1;

// Pictures stay in the build folder, for a person to look at.
std::string PicturePath(const std::string& name) {
  // /proc/self/exe links to the running test program, so the result does not depend on the working
  // directory. The path loses its last part twice: for /build/tests/e2e the parent is
  // /build/tests, and replace_filename("a.png") swaps "tests" for the name, which gives
  // /build/a.png, one level above the program's own folder.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().replace_filename(name).string();
}

// The settings of the test's server, with it as the one server of the desktop's list.
Json SettingsFor(const test::ServerProcess& server) {
  Json settings = Settings::Load(test::TestSettingsPath(), {}).value();
  settings.Set(Settings::OPERATOR_URL, server.Url());
  // The address and port come from the running process, so the server must be up before the
  // settings are built. EnterWithNewRole dereferences the server that the client's list yields, so
  // the list may not be empty.
  const Json entry = Json::Object({{"id", 1},
                                   {"key_id", 1},
                                   {"name", "本地"},
                                   {"ip", "127.0.0.1"},
                                   {"port", server.GamePort()},
                                   {"flag", 2}});
  // The overrides are taken out, given their server_info and set back under the same key, so that
  // the other overrides of the test settings stay in force.
  Json overrides = settings[Settings::GLOBAL_CONFIG_OVERRIDES];
  overrides.Set("server_info", Json::Object({{"server_list", Json::Array({entry})}}));
  settings.Set(Settings::GLOBAL_CONFIG_OVERRIDES, overrides);
  return settings;
}

// The whole client in a window of a virtual display, in real time, against the real server: the pictures
// are what a player's screen shows. They stay in the build folder, for a person to look at.
class DesktopScreenshotsTest : public testing::Test {
 protected:
  // The members are already built when this body runs, so the display and the server exist before
  // the host is created. Failures throw because a constructor cannot use the ASSERT macros; the
  // members are then still destroyed in reverse order.
  DesktopScreenshotsTest() {
    ResetGlobals(Platform::WINDOWS);
    host_ = DesktopHost::Create({.data_path = data_.path(), .settings = SettingsFor(server_)});
    if (!host_) throw std::runtime_error("no desktop host on the virtual display");
    host_->Launch(MainEntry::Create);
    if (!host_->OpenWindow()) throw std::runtime_error("no window on the virtual display");
  }
  // The host is dropped by hand because members are destroyed only after this body: without the
  // first line the client would still be alive while ResetGlobals runs.
  ~DesktopScreenshotsTest() override {
    host_.reset();
    ResetGlobals();
  }

  // The condition is looked at before the first step, so one that already holds costs no frame. It
  // is called again after each frame, so it must cope with objects that do not exist yet. The
  // description serves only the error message.
  void Await(const std::function<bool()>& done, std::string_view what) {
    const auto started = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - started > PATIENCE) {
        // The picture has to be taken before the throw, since unwinding the test leads to the
        // destructor, which drops the host. The file name is fixed, so a later stuck wait
        // overwrites the picture of an earlier one.
        host_->SaveScreenshot(PicturePath("screenshot-stuck.png"));
        throw std::runtime_error("the desktop road got stuck waiting for " + std::string(what) +
                                 "; screenshot-stuck.png shows where");
      }
      host_->Step();
    }
  }
  // A fixed run of frames for what has no state to poll, such as a window finishing its drawing
  // before a picture or the handling of events just pushed to the queue.
  void Settle() {
    for (int frame = 0; frame < 20; ++frame) host_->Step();
  }
  // The node is held by reference through the whole wait, so it must not be rebuilt meanwhile.
  // Where that may happen, look the node up in the condition itself, as ShowTab does.
  void TapWhenReachable(const Node& node, std::string_view what) {
    Await([&node] { return test::IsReachable(node); }, what);
    test::Tap(node);
  }
  // An open window need not be loaded or filled yet: callers that touch its rows or cells wait for
  // those themselves.
  void OpenBy(const Node& control, std::string_view view_name, std::string_view what) {
    TapWhenReachable(control, what);
    Await([view_name] { return ViewManager::Instance->IsOpen(view_name); }, view_name);
    Settle();
  }

  // Logs "ann" in, creates a role and waits until it stands in its scene with its bag, the tutorial and the
  // level's locks out of the way.
  void EnterWithNewRole() {
    Await(
        [] {
          // In the first frames the loader may not exist, and its current task may be of another
          // type, for which the cast gives null. Both count as not started.
          const auto* player = MainLoader::Instance != nullptr
                                   ? dynamic_cast<const PlayerTask*>(MainLoader::Instance->GetCurrentTask())
                                   : nullptr;
          return player != nullptr && player->IsGameStarted();
        },
        "the game to start");
    // The account's login is reported by a direct call instead of through a login screen. The role
    // request further down needs the game connection, hence the wait between entering the server
    // and sending it.
    LoginController::Instance->LoginPlatSucc("ann");
    LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
    Await([] { return GameNet::Instance->IsGameServerConnected(); }, "the game server");
    LoginController::Instance->SendCreateRole("Hero", 1, 0);
    // No frame is stepped between the role request and these switches, so they are set before the
    // wait for the main role begins and no guide step gets in the way of the taps.
    GuideCtrl::Instance->SetGuideOpen(false);
    GuideCtrl::Instance->MarkWelcomeShown();
    GuideCtrl::Instance->AutoTask().SetOn(false);
    GuideCtrl::Instance->SetKeyEquipOffers(false);
    GuideCtrl::Instance->SetPreviewListener({});
    if (FuncOpenPreviewCtrl::Instance != nullptr) FuncOpenPreviewCtrl::Instance->OnSetCurrId(NO_PREVIEW);
    // The check gives the same default answer whatever it is asked. The subscription is kept in
    // the fixture, not in a local, so that it lives on after this method returns.
    unlocked_ = ViewManager::Instance->RegisterCheckFunOpen([](auto...) { return FunOpenAnswer{}; });
    // A zero id or an empty list means "not arrived yet" in these waits. The bag's wait therefore
    // needs a new role to start with at least one item; with none it would run into the time
    // limit.
    Await([] { return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0; }, "the main role");
    Await([] { return Scene::Instance->GetSceneId() != 0 && !Scene::Instance->IsSceneLoading(); },
          "the scene");
    Await([] { return !ItemData::Instance->GetBagItemDataList().empty(); }, "the bag");
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); }, "the world");
    Await([] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen");
    Settle();
  }

  // Saves the window's picture and checks that it holds more than a blank.
  void Shoot(const std::string& name) {
    const std::string path = PicturePath(name);
    // ASSERT_TRUE leaves only this method when saving fails; the calling test goes on with its
    // next step.
    ASSERT_TRUE(host_->SaveScreenshot(path));
    // The picture is read back from the file, so the checks below cover what was really written.
    const Pixels picture = Pixels::Load(path).value();
    EXPECT_EQ(picture.width, 1136);
    EXPECT_EQ(picture.height, 640);
    // Samples the middle column, x = 568 of 1136, from top to bottom and collects its distinct
    // grey values. A plain one-colour picture yields a single value; at least 21 are needed to
    // pass.
    std::set<uint8_t> brightnesses;
    for (int y = 0; y < picture.height; ++y) brightnesses.insert(GreyOf(picture.at(picture.width / 2, y)).r);
    EXPECT_GT(brightnesses.size(), 20u) << path << " is blank";
  }

  // Closes the window by its close button.
  void CloseByItsButton(XuiBaseView& window, std::string_view what) {
    // The window is still asked for its state after the tap, so the object must outlive its
    // closing. Both waits carry the same description, so an error message does not tell which of
    // them got stuck.
    TapWhenReachable(window.ui.Get("btn_close_window"), what);
    Await([&window] { return !window.IsOpen(); }, what);
    Settle();
  }

  // Opens a window by its main-screen icon, named by its picture.
  void OpenByIcon(std::string_view res, std::string_view view_name) {
    Await(
        [res] {
          const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(res);
          return icon != nullptr && icon->IsVisible();
        },
        "the icon " + std::string(res));
    // The icon is looked up anew instead of keeping the pointer from the wait. It cannot be null
    // here, as no frame has run since the condition held.
    OpenBy(MainuiCtrl::Instance->GetUiIcon(res)->GetView()->TextureLayout(), view_name,
           "the icon " + std::string(res));
  }
  // Shows a page of an open window by a tap on its tab.
  void ShowTab(XuiBaseView& window, int index) {
    Await([&window] { return window.tabbar.Get() != nullptr; }, "the window's tabs");
    // The toggle is fetched again for each check, and once more for the tap, so no pointer is kept
    // across frames.
    Await(
        [&] {
          const Node* toggle = window.tabbar.Get()->GetToggleTarget(index).node;
          return toggle != nullptr && test::IsReachable(*toggle);
        },
        "a tab");
    test::Tap(*window.tabbar.Get()->GetToggleTarget(index).node);
    Await([&window, index] { return window.GetShowIndex() == index; }, "the tab's page");
    Settle();
  }
  // Puts the window away as a player does: its close button, or a tap beside it.
  void PutAway(std::string_view view_name) {
    XuiBaseView& window = *ViewManager::Instance->GetView(view_name);
    // The first name that exists and can be reached is tapped, and the break keeps the second from
    // being tapped too. Has comes before Get because a window may lack either button.
    for (const char* name : {"btn_close_window", "btn_close"}) {
      if (window.ui.Has(name) && test::IsReachable(window.ui.Get(name))) {
        test::Tap(window.ui.Get(name));
        break;
      }
    }
    // No frame has run since the tap. A window that had no reachable button, or that the tap has
    // not closed by now, is closed directly.
    if (window.IsOpen()) window.Close();
    Await([&window] { return !window.IsOpen(); }, "the window to close");
    Settle();
  }

  // The order of these members matters: the host needs the display for its window, and the
  // settings need the server's address and the data folder's path. Destruction runs backwards, so
  // the display goes last.
  test::VirtualDisplay display_;
  test::ServerProcess server_;
  test::TempDir data_;
  std::unique_ptr<DesktopHost> host_;
  Subscription unlocked_;
};

TEST_F(DesktopScreenshotsTest, TheBagWithATipTheRoleWindowAndTheGuildWindow) {
  EnterWithNewRole();

  const auto& strip = static_cast<const MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  OpenBy(*strip.GetBagIcon()->GetIconImage(), ViewName::Bag, "the bag icon");
  auto& bag = *dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag));
  // Each check guards the next: the grid is asked for its cell only once the view is loaded and
  // the grid exists.
  Await([&bag] { return bag.IsLoaded() && bag.GetGrid() != nullptr && bag.GetGrid()->GetCell(0) != nullptr; },
        "the bag's cells");
  TapWhenReachable(*bag.GetGrid()->GetCell(0)->GetView(), "the first bag cell");
  // Which of the two tips opens depends on the item in the first cell, so either one will do.
  Await(
      [] {
        const XuiBaseView& item = TipsCtrl::Instance->GetItemTip();
        const XuiBaseView& equip = TipsCtrl::Instance->GetEquipTip();
        return (item.IsOpen() && item.IsLoaded()) || (equip.IsOpen() && equip.IsLoaded());
      },
      "the item's tip");
  Settle();
  Shoot("screenshot-bag-tip.png");
  for (XuiBaseView* tip : {static_cast<XuiBaseView*>(&TipsCtrl::Instance->GetItemTip()),
                           static_cast<XuiBaseView*>(&TipsCtrl::Instance->GetEquipTip())}) {
    // The tip that did not open is skipped, since waiting for its button would run into the time
    // limit.
    if (tip->IsOpen()) CloseByItsButton(*tip, "the tip's close button");
  }
  CloseByItsButton(bag, "the bag's close button");

  OpenBy(*MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role, "the role's head");
  Shoot("screenshot-role.png");
  CloseByItsButton(*ViewManager::Instance->GetView(ViewName::Role), "the role window's close button");

  // The guild's icon answers from level 60, and lies in the row that the switch button raises.
  test::SetAttrs(server_, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 60}});
  // The level is changed on the server, so the client learns of it some frames later.
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 60; }, "level 60");
  // This wait ends before the row is raised, so visible does not yet mean that a tap gets through.
  // OpenBy checks that separately below.
  Await(
      [] {
        const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon("07");
        return icon != nullptr && icon->IsVisible();
      },
      "the guild icon");
  const auto& icons = static_cast<const MainuiIconbar&>(*MainuiCtrl::Instance->GetView()->GetIconbar());
  TapWhenReachable(*icons.GetSwitchButton(), "the switch button");
  // The row slides up for a second, during which it takes no touch.
  for (int frame = 0; frame < 90; ++frame) host_->Step();
  OpenBy(MainuiCtrl::Instance->GetUiIcon("07")->GetView()->TextureLayout(), ViewName::Guild,
         "the guild icon");
  Shoot("screenshot-guild.png");

  // The founding window's name box shows what is typed on the keyboard.
  TapWhenReachable(GuildCtrl::Instance->GetView()->ui.Get("btn_create_guild_open"), "the found button");
  Await(
      [] {
        return GuildCtrl::Instance->GetCreateView() != nullptr &&
               GuildCtrl::Instance->GetCreateView()->IsLoaded();
      },
      "the founding window");
  Settle();
  auto* const create = dynamic_cast<GuildCreateView*>(GuildCtrl::Instance->GetCreateView());
  ASSERT_NE(create, nullptr);
  EditBox& name = *create->GetNameEdit();
  // The tap gives the box the keyboard, and the frames after it let that take effect before the
  // text arrives.
  TapWhenReachable(name, "the guild's name box");
  Settle();
  // One text event carries the whole word, with no key events for its letters. SDL copies the
  // event into its queue, and the client handles it during the frames that follow.
  SDL_Event typed{.text = {.type = SDL_TEXTINPUT, .text = "Hawks"}};
  SDL_PushEvent(&typed);
  Settle();
  EXPECT_EQ(name.getText(), "Hawks");
  Shoot("screenshot-guild-name.png");
}

// The windows of the daily rewards, each reached by its icon, with their rows and cells drawn on top of their
// own pictures.
TEST_F(DesktopScreenshotsTest, TheRewardWindowsShowTheirRowsAndCells) {
  EnterWithNewRole();
  test::SetAttrs(server_, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 70}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 70; }, "level 70");
  Settle();
  // This window may have opened without any tap of the test. Left there, it could cover the icons
  // that are tapped next.
  if (ViewManager::Instance->IsOpen(ViewName::ChargeFirst)) PutAway(ViewName::ChargeFirst);

  OpenByIcon("09", ViewName::Achieve);
  AchieveView& achieve = AchieveCtrl::Instance->View();
  Await(
      [&] {
        // List rows count from 1, so item 1 is the first row and needs a count above 0; the bag's
        // and the sign-in page's grids start at cell 0. The list is fetched anew on each check,
        // because it may be missing or empty at first.
        ListView* list = achieve.AchieveList();
        const auto* row = list != nullptr && list->GetCount() > 0
                              ? static_cast<const AchieveRender*>(list->GetItemAt(1))
                              : nullptr;
        return row != nullptr && test::LabelShowsOnTop(row->ui.Text("lbl_name")) &&
               test::LabelShowsOnTop(row->ui.Text("lbl_cond")) && row->GetCell(1) != nullptr &&
               test::CellShowsOnTop(*row->GetCell(1)->GetView());
      },
      "the achievement rows");
  Shoot("screenshot-achieve.png");
  PutAway(ViewName::Achieve);

  OpenByIcon("44", ViewName::ChargeFirst);
  ChargeFirstView& first = ChargeFirstCtrl::Instance->View();
  Await(
      [&] {
        // Each cell is tested for null before it is used, as the window can be open before its
        // cells are made.
        return first.GetCell(0) != nullptr && test::CellShowsOnTop(*first.GetCell(0)->GetView()) &&
               first.GetCell(1) != nullptr && test::CellShowsOnTop(*first.GetCell(1)->GetView());
      },
      "the first recharge's cells");
  Shoot("screenshot-first-recharge.png");
  PutAway(ViewName::ChargeFirst);

  auto& headbar = static_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
  OpenBy(*headbar.GetVipBadge(), ViewName::Vip, "the VIP badge");
  VipView& vip = VipCtrl::Instance->View();
  Await(
      [&] {
        const auto* lines = vip.GetPrivileges();
        return lines != nullptr && lines->GetCount() > 0 &&
               test::LabelShowsOnTop(*lines->GetItemAt(1)->GetView()) && vip.GetGift(0) != nullptr &&
               test::CellShowsOnTop(*vip.GetGift(0)->GetView());
      },
      "the VIP privileges and gifts");
  Shoot("screenshot-vip.png");
  PutAway(ViewName::Vip);

  OpenByIcon("22", ViewName::Welfare);
  WelfareView& welfare = WelfareCtrl::Instance->View();
  ShowTab(welfare, TabIndex::welfare_daily_sign_in);
  Await(
      [&] {
        // The first day that is not today's: today's lies under its own highlight, which reaches past the cell.
        const GridOf<SignInRender>* grid = welfare.GetSignInPage().GetGrid();
        const SignInRender* day = grid != nullptr ? grid->GetCell(0) : nullptr;
        if (day != nullptr && day->IsHighlighted()) day = grid->GetCell(1);
        return day != nullptr && day->GetCell() != nullptr &&
               test::CellShowsOnTop(*day->GetCell()->GetView());
      },
      "the sign-in days");
  Shoot("screenshot-sign-in.png");
  ShowTab(welfare, TabIndex::welfare_seven_gift);
  Await(
      [&] {
        const LoginRewardPage& page = welfare.GetLoginRewardPage();
        // A missing cell makes the condition false and costs another frame; the comparison with
        // end() has to come before the iterator is used.
        const auto cell = page.GetCells().find(1);
        return page.GetDayNumber() != nullptr && test::ShowsOnTop("第") && cell != page.GetCells().end() &&
               test::CellShowsOnTop(*cell->second.GetView());
      },
      "the seven-day gift");
  Shoot("screenshot-seven-day.png");
  PutAway(ViewName::Welfare);

  OpenByIcon(ActivityCtrl::ICON, ViewName::Activity);
  ActivityView& calendar = ActivityCtrl::Instance->View();
  Await(
      [&] {
        const ListOf<ActTypeRender>* rows = calendar.GetRowList();
        const ActTypeRender* row = rows != nullptr && rows->GetCount() > 0 ? rows->GetItemAt(1) : nullptr;
        return row != nullptr && test::LabelShowsOnTop(row->ui.Rich("rich_open_time")) &&
               test::LabelShowsOnTop(row->ui.Text("lbl_limit"));
      },
      "the calendar's rows");
  Shoot("screenshot-activity.png");
  PutAway(ViewName::Activity);

  OpenByIcon("23", ViewName::Liveness);
  LivenessView& liveness = AchieveCtrl::Instance->Liveness();
  Await(
      [&] {
        ListView* tasks = liveness.TaskList();
        const BaseRender* row = tasks != nullptr && tasks->GetCount() > 0 ? tasks->GetItemAt(1) : nullptr;
        return row != nullptr && test::LabelShowsOnTop(row->ui.Text("lbl_name")) &&
               test::LabelShowsOnTop(row->ui.Text("lbl_progress"));
      },
      "the liveness tasks");
  // The last window is left open: no further icon is tapped, and the destructor takes the host
  // down.
  Shoot("screenshot-liveness.png");
}

// Queues a press and its release together. Nothing reacts until the host is stepped, so callers
// must let frames pass before checking. Only the type and the key symbol are set; the event's
// other fields, such as the modifiers, stay zero.
void PressKey(SDL_Keycode key) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{.key = {.type = type, .keysym = {.sym = key}}};
    SDL_PushEvent(&event);
  }
}

// Escape is the desktop's back key: it asks whether to leave the game, and a second one takes the question
// back.
TEST_F(DesktopScreenshotsTest, EscapeTogglesTheExitPrompt) {
  EnterWithNewRole();
  // The second pass builds on the state the first one left: Escape once shows the question, Escape
  // again removes it. EXPECT_EQ does not stop the loop, so the second key is pressed even if the
  // first check fails.
  for (const bool is_asked : {true, false}) {
    PressKey(SDLK_ESCAPE);
    Settle();
    EXPECT_EQ(test::ShowsText("是否退出游戏"), is_asked);
  }
}

}  // namespace
}  // namespace ostrel
