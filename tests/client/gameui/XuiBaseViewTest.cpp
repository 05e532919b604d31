/*
 * Drives a probe window through opening, tab changes, refreshes, closing and release, and compares
 * the order of the hooks it runs. ProbeView writes each hook as text into a list that the fixture
 * owns, so entries outlive the window, and it can run a callback from inside a hook to close,
 * flush or destroy the window at that moment. Calls on the window act at once or leave work for
 * later frames, so the tests take the list right after a call and again after letting time pass.
 * The last tests count the taps that reach a widget lying under the window.
 */
#include "client/gameui/XuiBaseView.h"

#include <gmock/gmock.h>

#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "engine/Director.h"
#include "engine/resources/AssetCache.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/XLayout.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using Hooks = std::vector<std::string>;

constexpr char ATLAS[] = "res/xui/common.png";
constexpr FlushField<int> COUNT{"count"};
constexpr FlushField<std::string> LABEL{"label"};

// A frame on every tab, a page for each of the tabs 1 and 3, and a row that stays hidden.
constexpr char LAYOUT[] = R"([
  {"t": "layout", "n": "frame", "w": 400, "h": 300, "c": [
    {"t": "layout", "n": "btn_close_window", "x": 360, "y": 260, "w": 40, "h": 40},
    {"t": "layout", "n": "layout_commmon_panel"}]},
  {"t": "layout", "n": "page1", "x": 100, "w": 350, "h": 100},
  {"t": "layout", "n": "page3"},
  {"t": "layout", "n": "hidden"}])";

// A window whose rows cover the cases the tests need: a row listed for tab 0 appears on each tab,
// page1 and page3 belong to one tab each, and the last row starts hidden. Tab 2 has no row of its
// own.
class ProbeView : public XuiBaseView {
 public:
  explicit ProbeView(Hooks& hooks) : hooks_(hooks) {
    config_tab = {{"probe", "frame", {0}},
                  {"probe", "page1", {1}},
                  {"probe", "page3", {3}},
                  {"probe", "hidden", {0}, false}};
    texture_path_list = {ATLAS};
    // The tab that Open() shows when it is called without an index.
    def_index = 1;
  }

  using XuiBaseView::CreateDefCloseBtn;
  using XuiBaseView::CreateTopTitle;

  FlushParams last_params;
  // Runs inside each hook, after the hook has been noted. Tests use it to act on the window from
  // within its own calls.
  std::function<void(const std::string& hook)> on_hook;

 private:
  // `times` counts the builds since the widgets were last released: tab 3 built after tab 1 gives
  // "load 3 #2", and the first build after a release is #1 again.
  void LoadCallBack(int index, int times) override { Note(fmt::format("load {} #{}", index, times)); }
  void OpenCallBack() override { Note("open"); }
  void ShowIndexCallBack(int index) override { Note(fmt::format("show {}", index)); }
  void CloseCallBack() override { Note("close"); }
  void ReleaseCallBack() override { Note("release"); }
  void OnFlush(const FlushParams& params, int index) override {
    last_params = params;
    Note(fmt::format("flush {}", index));
  }

  void Note(const std::string& hook) {
    hooks_.push_back(hook);
    // Calls a copy, because the callback may destroy this window and `on_hook` with it. Nothing
    // here may touch a member after the call.
    if (const auto callback = on_hook) callback(hook);
  }

  // Owned by the fixture, so that the "release" noted while the window is being destroyed still
  // has a place to go.
  Hooks& hooks_;
};

// ProbeView leaves a pure virtual function of its base open, so an object needs a derived class
// that fills it in; the tests get theirs from NewView.
static_assert(std::is_abstract_v<ProbeView>, "a window made directly would miss its ReleaseCallBack");

class XuiBaseViewTest : public testing::Test {
 protected:
  XuiBaseViewTest() { ui_.WriteLayout("probe", LAYOUT); }

  // Empties the list as it returns it, so each check sees just the hooks since the last one.
  Hooks TakeHooks() { return std::exchange(hooks_, {}); }
  // Hooks noted before the wait and not yet taken are part of the result, which is why a Close()
  // followed by HooksAfter(4) yields "close".
  Hooks HooksAfter(double seconds) {
    ui_.RunFor(seconds);
    return TakeHooks();
  }
  // Opens the window, gives it a second to build and throws away the hooks of that time, so a test
  // can start from a standing window.
  void OpenBuilt() {
    view_->Open();
    HooksAfter(1);
  }
  // Looks at the whole chain of parents, so a visible row in a hidden window does not count as
  // shown.
  bool Shows(std::string_view name) { return view_->ui.Get(name).isVisibleInTree(); }
  // A screen-wide widget under every window that counts the taps reaching it in `taps`.
  static auto TapCounterUnder(int& taps) {
    // The listener keeps a reference to the caller's counter, so the widget must be taken off the
    // screen before the counter goes out of scope. The tests do that with removeFromParent at
    // their end.
    auto under = Widget::create();
    under->setContentSize({1136, 640});
    under->setTouchEnabled(true);
    under->addClickEventListener([&taps] { ++taps; });
    HandleRenderUnit->AddUi(under, -1);
    return under;
  }

  test::TestUi ui_;
  Hooks hooks_;
  // Declared last and so destroyed first, while the list that its final hooks write to still
  // exists.
  std::unique_ptr<ProbeView> view_ = NewView<ProbeView>(hooks_);
};

// The steps share one window, and each relies on the state the previous ones left, so their order
// matters.
TEST_F(XuiBaseViewTest, HooksRunInTheirOrder) {
  // One window's life: what happens, the hooks within the call, and those of the next second.
  const struct {
    std::string event;
    std::function<void()> act;
    Hooks at_once = {};
    Hooks later = {};
  } steps[] = {
      {"flush while closed",
       [&] {
         // Both refreshes wait for their tab: the one for tab 1 comes with the next step, the one
         // for tab 3 when that tab is first shown.
         view_->Flush({1, 3});
       }},
      {"open over frames", [&] { view_->Open(); }, {"open"}, {"load 1 #1", "show 1", "flush 1"}},
      {"open at the shown tab", [&] { view_->Open(1); }},
      {"open at another tab", [&] { view_->Open(3); }, {}, {"load 3 #2", "show 3", "flush 3"}},
      {"a tab with nothing to build", [&] { view_->ChangeToIndex(2); }, {"load 2 #3", "show 2"}},
      {"a built tab", [&] { view_->ChangeToIndex(1); }, {"show 1"}},
      {"flush while open",
       [&] {
         // Tab 1 is showing, so 0 and 1 are delivered, in ascending order and not as listed. The
         // refresh for 3 stays pending until the window is opened at tab 3 further down.
         view_->Flush({3, 1, 0});
       },
       {},
       {"flush 0", "flush 1"}},
      {"close", [&] { view_->Close(); }, {"close"}},
      {"close and change tab while closed", [&] { view_->Close(), view_->ChangeToIndex(3); }},
      {"open a built tab", [&] { view_->Open(3); }, {"show 3", "flush 3", "open"}},
      {"release", [&] { view_->Release(); }, {"release"}},
      {"build at once from now on", [&] { view_->is_async_load = false, view_->Flush(1); }},
      {"open at once", [&] { view_->Open(); }, {"load 1 #1", "show 1", "flush 1", "open"}},
      {"destroy", [&] { view_.reset(); }, {"release"}},
  };
  for (const auto& step : steps) {
    step.act();
    // Taking the hooks here keeps them out of the second check, which then holds just what the
    // following frames bring.
    EXPECT_EQ(TakeHooks(), step.at_once) << step.event;
    EXPECT_EQ(HooksAfter(1), step.later) << step.event;
  }
  EXPECT_EQ(ui_.log.Errors(), Hooks());
}

TEST_F(XuiBaseViewTest, ReleasesFiveSecondsAfterClosingUnlessReopened) {
  const AssetCache& assets = Director::Instance->getAssets();
  OpenBuilt();
  view_->Close();
  EXPECT_EQ(HooksAfter(4), Hooks({"close"}));
  // Reopening after four seconds needs no "load", since the widgets are still there. The next four
  // seconds pass the five-second mark of the first close, so a release that was not called off
  // would show up in the list.
  view_->Open();
  EXPECT_EQ(HooksAfter(4), Hooks({"show 1", "open"}));
  EXPECT_EQ(assets.getAtlasRefCount(ATLAS), 1);

  // A weak pointer does not keep the widgets alive, so it can tell whether the release really
  // freed them.
  const std::weak_ptr<Node> root = view_->GetRootNode()->weak_from_this();
  view_->Close();
  EXPECT_EQ(HooksAfter(5.1), Hooks({"close", "release"}));
  EXPECT_TRUE(root.expired());
  EXPECT_EQ(assets.getAtlasRefCount(ATLAS), 0);
  // After the release the window starts from nothing: it takes the atlas again and its build count
  // restarts at 1.
  view_->Open();
  EXPECT_EQ(HooksAfter(1), Hooks({"open", "load 1 #1", "show 1"}));
}

TEST_F(XuiBaseViewTest, TheOtherModesToggleAndKeepTheWidgets) {
  view_->open_mode = OpenMode::OpenToggle;
  view_->close_mode = CloseMode::CloseVisible;
  OpenBuilt();
  // In toggle mode a second Open closes the window. Six seconds later there is still no "release",
  // because this close mode just hides the widgets.
  view_->Open();
  EXPECT_EQ(HooksAfter(6), Hooks({"close"}));
  EXPECT_FALSE(Shows("frame"));
}

TEST_F(XuiBaseViewTest, RowsShowOnTheirTabsInABodyThatSpansThemAll) {
  view_->root_node_off_pos = {10, 0};
  // Builds a tab without opening the window, so the rows exist but nothing is visible yet.
  view_->Load(1);
  ui_.FinishLoading(*view_);
  EXPECT_FALSE(Shows("frame"));
  EXPECT_FALSE(view_->ui.Has("page3"));
  // The frame is 400 wide and page1 reaches from 100 to 450, so the body is 450 by 300. Its centre
  // is the middle of the screen moved by the offset: 568 + 10 = 578, and 320.
  EXPECT_EQ(view_->GetRootNode()->getBoundingBox(), Rect(578 - 225, 320 - 150, 450, 300));

  view_->Open(3);
  ui_.FinishLoading(*view_);
  EXPECT_TRUE(Shows("frame") && Shows("page3"));
  EXPECT_FALSE(Shows("page1") || Shows("hidden"));
  // Rows of other tabs are kept once built: the frame, the hidden row, page1 and page3 make four.
  EXPECT_EQ(view_->GetRootNode()->getChildrenCount(), 4);
}

TEST_F(XuiBaseViewTest, ChangesOfMindDuringABuildEndOnTheTabAskedForLast) {
  const struct {
    std::string name;
    std::function<void()> act;
    Hooks hooks;
  } cases[] = {
      {"the same tab", [&] { view_->Open(1); }, {"load 1 #1", "show 1"}},
      {"another tab", [&] { view_->Open(3); }, {"load 1 #1", "load 3 #2", "show 3"}},
      {"and back", [&] { view_->Open(3), view_->Open(1); }, {"load 1 #1", "show 1", "load 3 #2"}},
      {"close", [&] { view_->Close(); }, {"close", "load 1 #1"}},
      {"another tab, then close",
       [&] { view_->Open(3), view_->Close(); },
       {"close", "load 1 #1", "load 3 #2"}},
      {"release", [&] { view_->Release(); }, {"release"}},
  };
  // While the atlases load, and while the rows are built.
  for (const int frames : {0, 2}) {
    // Each action comes while tab 1 is still being built. A build that has begun runs to its end
    // unless the window is released, so "load" hooks may follow a close, while "show" comes for
    // the tab asked for last.
    for (const auto& [name, act, hooks] : cases) {
      SCOPED_TRACE(fmt::format("{} after {} frames", name, frames));
      view_ = NewView<ProbeView>(hooks_);
      view_->Open(1);
      ui_.RunFor(frames * test::FRAME);
      // Drops this window's "open" and whatever the previous window noted while it was replaced.
      TakeHooks();
      act();
      EXPECT_EQ(HooksAfter(1), hooks);
      if (view_->IsOpen()) {
        // Exactly one of the two pages may be visible. Has comes first because page3 may not have
        // been built.
        EXPECT_NE(Shows("page1"), view_->ui.Has("page3") && Shows("page3"));
      }
    }
  }
}

TEST_F(XuiBaseViewTest, ATabAskedForDuringABuildIsShownOnceWhenNothingIsLeftToBuildForIt) {
  view_->Open(1);
  view_->Flush(2);
  // Tab 1 is still being built, so its "load" comes but its "show" does not. Tab 2 adds no
  // widgets, yet it gets its own "load", one "show" and then the refresh that was waiting for it.
  view_->ChangeToIndex(2);
  TakeHooks();
  EXPECT_EQ(HooksAfter(1), Hooks({"load 1 #1", "load 2 #2", "show 2", "flush 2"}));
}

TEST_F(XuiBaseViewTest, ARefreshAskedForWhileTheOpenWindowBuildsComesWhenItStands) {
  view_->Open(3);
  view_->Flush(0, "k1");
  EXPECT_EQ(HooksAfter(1), Hooks({"open", "load 3 #1", "show 3", "flush 0"}));
  EXPECT_TRUE(view_->last_params.Has("k1"));
}

TEST_F(XuiBaseViewTest, ARefreshAskedForByAHookOfTheOpeningComesAtTheNextPass) {
  OpenBuilt();
  view_->ChangeToIndex(3);
  ui_.FinishLoading(*view_);
  view_->Close();
  // Both hooks ask for another refresh while Open is still running. It must not cut into the
  // opening, so "open" follows directly and a single "flush 0" comes in a later frame with both
  // keys.
  view_->on_hook = [&](const std::string& hook) {
    if (hook == "show 3" || hook == "flush 3") view_->Flush(0, hook);
  };
  view_->Flush(3);
  TakeHooks();
  view_->Open(3);
  EXPECT_EQ(TakeHooks(), Hooks({"show 3", "flush 3", "open"}));
  EXPECT_EQ(HooksAfter(1), Hooks({"flush 0"}));
  EXPECT_TRUE(view_->last_params.Has("show 3") && view_->last_params.Has("flush 3"));
}

TEST_F(XuiBaseViewTest, TheFlushesOfAFrameMergeByKey) {
  OpenBuilt();
  view_->Flush(1, "k1", {COUNT(1), LABEL("kept")});
  view_->Flush(1, "k2");
  // The newer value replaces the count under "k1", while the label, which this call does not
  // mention, survives from the first flush. "k2" carries no values but still counts as present.
  view_->Flush(1, "k1", {COUNT(2)});
  EXPECT_EQ(HooksAfter(1), Hooks({"flush 1"}));
  const FlushParams& params = view_->last_params;
  EXPECT_THAT(params["k1"].Find(COUNT), testing::Pointee(2));
  EXPECT_THAT(params["k1"].Find(LABEL), testing::Pointee(std::string("kept")));
  EXPECT_EQ(params["k2"].Find(COUNT), nullptr);
  EXPECT_TRUE(params.Has("k2"));
  EXPECT_FALSE(params.Covers("k3"));
}

TEST_F(XuiBaseViewTest, AFlushAfterATabChangeInTheSameFrameIsDelivered) {
  OpenBuilt();
  view_->Flush(1);
  // The refresh for tab 1 was asked for while that tab was showing, so it is still delivered after
  // the change, next to the one for tab 2.
  view_->ChangeToIndex(2);
  TakeHooks();
  view_->Flush(2);
  EXPECT_EQ(HooksAfter(1), Hooks({"flush 1", "flush 2"}));
}

TEST_F(XuiBaseViewTest, AMissingAtlasStopsOnlyABuildAtOnce) {
  view_->texture_path_list.push_back("res/xui/no_such_atlas.png");
  view_->Open();
  // When building over frames, the missing atlas is logged and the rows are built all the same.
  EXPECT_EQ(HooksAfter(1), Hooks({"open", "load 1 #1", "show 1"}));
  EXPECT_TRUE(ui_.log.Contains("XuiBaseView:AsyncLoadPlist fail:res/xui/no_such_atlas.png"));

  view_->Release();
  // Built at once, the window opens but gets neither "load" nor "show", because the build stops at
  // the atlas that fails.
  view_->is_async_load = false;
  view_->Open();
  EXPECT_EQ(TakeHooks(), Hooks({"release", "open"}));
  EXPECT_TRUE(ui_.log.Contains("XuiBaseView:CreateUI fail 1:res/xui/no_such_atlas.png"));
}

TEST_F(XuiBaseViewTest, ABadRowIsLoggedAndOnlyTheRowsBeforeItAreBuilt) {
  const std::pair<LayoutRow, std::string> cases[] = {
      {{"probe", "page1", {}}, "LoadUiConfig fail 0"},
      {{"no_such_module", "page1"}, "LoadUiConfig fail 1: no layout module\tno_such_module"},
      {{"probe", "no_such_root"},
       "LoadUiConfig fail 2: the layout module\tprobe\thas no root named\tno_such_root"},
      {{"probe", ""}, "LoadUiConfig fail 2:"}};
  for (const auto& [row, error] : cases) {
    view_->Release();
    // The bad row comes second, so one child, the frame, is left in the body. The rows after it
    // are not built, and the window stays open regardless.
    view_->config_tab[1] = row;
    OpenBuilt();
    EXPECT_TRUE(ui_.log.Contains(error)) << error;
    EXPECT_EQ(view_->GetRootNode()->getChildrenCount(), 1) << error;
    EXPECT_TRUE(view_->IsOpen()) << error;
  }
}

TEST_F(XuiBaseViewTest, ARootAddedToTheModuleShiftsNoRow) {
  std::string layout = LAYOUT;
  // Position 1 is just after the opening bracket, so the new root becomes the first of the module.
  // Rows found by position would now be off by one, and a body that counted the new root would be
  // larger than 450 by 300.
  layout.insert(1, R"({"t": "layout", "n": "inserted", "w": 900, "h": 900}, )");
  ui_.WriteLayout("probe", layout);
  OpenBuilt();
  EXPECT_FALSE(view_->ui.Has("inserted"));
  EXPECT_TRUE(Shows("btn_close_window"));
  EXPECT_TRUE(Shows("page1"));
  EXPECT_FALSE(Shows("hidden"));
  EXPECT_EQ(view_->GetRootNode()->getContentSize(), Size(450, 300));
}

TEST_F(XuiBaseViewTest, TouchesCloseItAsItsSettingsSay) {
  const Vec2 outside{5, 5};
  view_->SetModal(true);
  // With the default closing turned off, neither the button nor a tap outside closes the window,
  // although it is modal.
  view_->isUseDefaultClose = false;
  OpenBuilt();
  EXPECT_EQ(view_->GetRealRootNode()->getBackGroundColorOpacity(), 64);
  test::Tap(outside);
  test::Tap(view_->ui.Get("btn_close_window"));
  EXPECT_TRUE(view_->IsOpen());

  // Drops the built widgets, so that the next opening builds them under the new settings.
  view_->Release();
  view_->SetIsAnyClickClose(true);
  view_->isUseDefaultClose = true;
  OpenBuilt();
  // A tap on the body is not a tap outside, so the window stays open.
  test::Tap(*view_->GetRootNode());
  EXPECT_TRUE(view_->IsOpen());
  test::Tap(outside);
  EXPECT_FALSE(view_->IsOpen());
  OpenBuilt();
  test::Tap(view_->ui.Get("btn_close_window"));
  EXPECT_FALSE(view_->IsOpen());
}

TEST_F(XuiBaseViewTest, TheDefaultCloseButtonSitsInTheScreensCorner) {
  OpenBuilt();
  view_->CreateDefCloseBtn();
  // The button is 50 from the right edge and 42 from the top. The body ends at 568 + 225 = 793, so
  // this tap cannot land on it.
  test::Tap(Vec2(1136 - 50, 640 - 42));
  EXPECT_FALSE(view_->IsOpen());
}

TEST_F(XuiBaseViewTest, OpeningBringsItBeforeTheOthersOfItsLayer) {
  const auto other = NewView<ProbeView>(hooks_);
  OpenBuilt();
  other->Open();
  // Opening a window that is already open moves it to the front. Both windows have the same layout
  // in the same place, so the tap tells which one lies on top.
  view_->Open();
  ui_.FinishLoading(*other);
  test::Tap(view_->ui.Get("btn_close_window"));
  EXPECT_FALSE(view_->IsOpen());
  EXPECT_TRUE(other->IsOpen());
}

TEST_F(XuiBaseViewTest, TheSharedFrameShowsTheTitleOfTheTab) {
  ui_.WriteLayout("common_new_ui_cfg", LAYOUT);
  view_->config_tab[0].module = "common_new_ui_cfg";
  view_->titlePath = ResPath::GetCommon("btn_106");
  view_->titlePathIndex = {{3, ResPath::GetCommon("img9_120")}};
  // Takes the first child of the panel as the title picture; the cast throws if that child is not
  // an image.
  const auto title = [&] {
    const NodePtr image = view_->ui.Get("layout_commmon_panel").getChildren().at(0);
    return dynamic_cast<XImage&>(*image).getTexturePath();
  };
  // Nothing has been built yet, so there is no panel to put a title on and the call just logs.
  view_->CreateTopTitle();
  EXPECT_TRUE(ui_.log.Contains("CreateTopTitle失败"));

  view_->Flush({1, 3});
  OpenBuilt();
  // Tab 1 has no picture of its own in titlePathIndex, so it gets the general one and a log entry.
  // Tab 3 has one, which replaces it.
  EXPECT_EQ(title(), view_->titlePath);
  EXPECT_TRUE(ui_.log.Contains("标签页的图片设置有问题"));
  view_->ChangeToIndex(3);
  ui_.FinishLoading(*view_);
  EXPECT_EQ(title(), view_->titlePathIndex[3]);
}

TEST_F(XuiBaseViewTest, AnswersTheTutorialWithAToggleOrANamedNode) {
  // Stands in for the tab strip: it has a target for role_skill alone and forbids highlighting it,
  // so the test can see that both parts of the answer are passed through.
  struct Strip : TabControl {
    GuideTarget GetToggleTarget(int index) override {
      return {index == TabIndex::role_skill ? toggle.get() : nullptr, false};
    }
    NodePtr toggle = Node::create();
  } strip;
  OpenBuilt();
  view_->tabbar = &strip;
  EXPECT_EQ(view_->OnGetUiNode("role_skill").node, strip.toggle.get());
  EXPECT_FALSE(view_->OnGetUiNode("role_skill").can_highlight);
  EXPECT_EQ(view_->OnGetUiNode("page1").node, view_->ui.Find("page1"));
  EXPECT_EQ(view_->OnGetUiNode("role_mind").node, nullptr);
}

TEST_F(XuiBaseViewTest, AHookMayDestroyItsWindow) {
  for (const bool is_async : {false, true}) {
    for (const std::string fatal : {"load 1 #1", "show 1", "flush 1", "open", "flush 0", "close"}) {
      view_ = NewView<ProbeView>(hooks_);
      view_->is_async_load = is_async;
      // Resets the pointer from inside the window's own call, so the calls below have to return
      // without using the destroyed object.
      view_->on_hook = [&](const std::string& hook) {
        if (hook == fatal) view_.reset();
      };
      view_->Flush(1);
      OpenBuilt();
      // A "flush 0" needs a refresh for tab 0 on a standing window, and "close" needs the Close
      // below; the earlier hooks have come by then.
      if (view_) view_->Flush({0, 1});
      ui_.Step();
      if (view_) view_->Close();
      // Also proves that the hook was reached, since otherwise the window would still be there.
      EXPECT_EQ(view_, nullptr) << fatal;
    }
  }
}

TEST_F(XuiBaseViewTest, AHookMayCloseItsWindow) {
  for (const auto mode : {CloseMode::CloseDestroy, CloseMode::CloseVisible}) {
    for (const std::string closing : {"load 1 #1", "show 1", "open"}) {
      SCOPED_TRACE(static_cast<int>(mode));
      view_ = NewView<ProbeView>(hooks_);
      view_->is_async_load = false;
      view_->close_mode = mode;
      view_->on_hook = [&](const std::string& hook) {
        // Closing again from within "close" checks that the nested call does not start a second
        // round of closing.
        if (hook == closing || hook == "close") view_->Close();
      };
      OpenBuilt();
      EXPECT_FALSE(view_->IsOpen()) << closing;

      view_->on_hook = {};
      view_->Open();
      // There is no "load" here: the widgets built before the early close were kept, in both close
      // modes.
      EXPECT_EQ(TakeHooks(), Hooks({"show 1", "open"})) << closing;
    }
  }
}

// A window closed while it opens, by a hook or by a caller in the same frame, leaves nothing on the screen
// once its build is over: neither its layer nor its body takes the next tap, which reaches what lies under.
TEST_F(XuiBaseViewTest, AWindowClosedWhileItOpensLeavesNothingThatTakesTaps) {
  int under_taps = 0;
  const auto under = TapCounterUnder(under_taps);
  const Vec2 on_body = Vec2(1136, 640) / 2;

  const struct {
    std::string closing;  // The hook that closes, or "caller" for a close right after the open.
    bool is_async;
    bool is_modal;
  } cases[] = {
      {"caller", true, false},    {"caller", true, true},     {"caller", false, true},
      {"load 1 #1", true, true},  {"load 1 #1", false, true}, {"show 1", true, true},
      {"flush 1", true, true},    {"flush 1", false, true},   {"open", true, true},
      {"open", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closing + (c.is_async ? " async" : " at once") + (c.is_modal ? " modal" : ""));
    view_ = NewView<ProbeView>(hooks_);
    view_->is_async_load = c.is_async;
    // Closing by a tap outside gives the window a layer over the whole screen, so these cases
    // check that the layer goes away together with the body.
    view_->SetIsAnyClickClose(c.is_modal);
    view_->on_hook = [&](const std::string& hook) {
      if (hook == c.closing) view_->Close();
    };
    // Queued so that the "flush 1" hook comes during the opening and can be the one that closes.
    view_->Flush(1);
    view_->Open();
    if (c.closing == "caller") view_->Close();
    HooksAfter(1);
    ASSERT_FALSE(view_->IsOpen());
    // One second is less than the delay before a release, so the widgets must still exist and be
    // hidden, not gone.
    ASSERT_NE(view_->GetRealRootNode(), nullptr);
    EXPECT_FALSE(view_->GetRealRootNode()->isVisibleInTree());
    under_taps = 0;
    test::Tap(on_body);
    EXPECT_EQ(under_taps, 1);
    view_->on_hook = {};
  }
  under->removeFromParent();
}

// A window that has just opened shows nothing until its first tab is built: its layer and its body take no
// tap before that, so a tap aimed at what lies under reaches it, and the window stays open. Once built, the
// window takes the tap.
TEST_F(XuiBaseViewTest, AWindowTakesNoTapBeforeItShowsAnything) {
  int under_taps = 0;
  const auto under = TapCounterUnder(under_taps);
  const Vec2 on_body = Vec2(1136, 640) / 2;

  const struct {
    bool is_modal;
    bool is_any_click_close;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.is_modal ? "modal" : "") + (c.is_any_click_close ? "any click" : ""));
    view_ = NewView<ProbeView>(hooks_);
    view_->SetModal(c.is_modal);
    view_->SetIsAnyClickClose(c.is_any_click_close);
    view_->Open();
    ASSERT_TRUE(view_->IsLoading());
    test::Tap(on_body);
    EXPECT_EQ(under_taps, 1);
    EXPECT_TRUE(view_->IsOpen());
    HooksAfter(1);
    ASSERT_TRUE(view_->IsLoadedIndex(1));
    test::Tap(on_body);
    test::Tap(Vec2{5, 5});
    // A plain window takes the tap on its body and lets the one at (5, 5) through, which makes 1 +
    // 1 = 2. The other two kinds take both taps, so the count stays at 1, and with closing by any
    // click the second tap closes the window.
    EXPECT_EQ(under_taps, c.is_modal || c.is_any_click_close ? 1 : 2);
    EXPECT_EQ(view_->IsOpen(), !c.is_any_click_close);
    under_taps = 0;
  }
  under->removeFromParent();
}

// The tap that closes a window by its close button, or by a touch outside, is the window's; the very next
// tap reaches what lies under it, in the same frame and in the next.
TEST_F(XuiBaseViewTest, TheFirstTapAfterAWindowClosesReachesWhatLiesUnder) {
  int under_taps = 0;
  const auto under = TapCounterUnder(under_taps);
  const Vec2 outside{5, 5};

  for (const bool by_outside : {false, true}) {
    for (const bool next_frame : {false, true}) {
      SCOPED_TRACE(std::string(by_outside ? "outside" : "button") + (next_frame ? " next frame" : ""));
      view_ = NewView<ProbeView>(hooks_);
      view_->SetIsAnyClickClose(true);
      OpenBuilt();
      // Worked out while the window is open, because the same point is tapped again after it has
      // closed.
      const Vec2 on_button = test::ScreenCenterOf(view_->ui.Get("btn_close_window"));
      test::Tap(by_outside ? outside : on_button);
      ASSERT_FALSE(view_->IsOpen());
      // The tap that closes the window must not also reach the widget under it.
      EXPECT_EQ(under_taps, 0);
      if (next_frame) ui_.Step();
      test::Tap(on_button);
      EXPECT_EQ(under_taps, 1);
      under_taps = 0;
    }
  }
  under->removeFromParent();
}

}  // namespace
}  // namespace ostrel
