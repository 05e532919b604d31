/*
 * Drives the settings window through a test UI and a fake server, checking what it shows, stores
 * and sends. An edit goes from a widget into SettingData, and a save request follows when the
 * window closes or when the return to the roles is confirmed. Saves carry numbered slots: box bits
 * in slot 9, both volumes in 10, recovery rows from 11 and the pick-up entry in 14. The helpers
 * that open, close, tap a box or confirm also advance the UI, while a slider touch leaves that
 * step to the test.
 */
#include "client/game/setting/SettingNewView.h"

#include <gmock/gmock.h>

#include "client/agent/AgentAdapter.h"
#include "client/events/SettingEventType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/UserVo.h"
#include "client/game/setting/SettingCtrl.h"
#include "client/gameui/richtext/Links.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XSlider.h"
#include "engine/widgets/XText.h"
#include "native/HostAdapter.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

class SettingNewViewTest : public testing::Test {
 protected:
  SettingNewViewTest() {
    // Bound in the constructor body, when the members that the callback writes to already exist.
    box_changes_ = GlobalEventSystem->Bind(SettingEventType::SYSTEM_SETTING_CHANGE,
                                           [this](int box, int on) { box_changes.emplace_back(box, on); });
  }
  SettingNewView& View() { return *settings.GetView(); }
  SettingData& Data() { return settings.Data(); }
  // The run after opening gives the page time to appear before a test looks up its widgets.
  void Open(int page) {
    ViewManager::Instance->Open(ViewName::Setting, page);
    ui.RunFor(0.6);
  }
  void Close() {
    View().Close();
    ui.Step();
  }
  void TapBox(int k) {
    Tap(View().ui[std::string("layout_qh_other_") + std::to_string(k)].Find<Node>("btn_nohint_checkbox"));
    ui.Step();
  }
  // A finger on the slider at a share of its width, from 0 to 1.
  static void TouchSlider(const XSlider& slider, double share) {
    // The press lands on the left end at half height and the finger is then dragged, so a share of
    // 0 presses and releases at the same point.
    const Vec2 left = slider.convertToWorldSpace({0, slider.getContentSize().height / 2});
    const Vec2 at = slider.convertToWorldSpace(
        {slider.getContentSize().width * share, slider.getContentSize().height / 2});
    Press(left);
    MoveFinger(at);
    Release(at);
  }
  // Taking the requests also removes them, so a second call returns just what was sent since the
  // first.
  std::vector<CSGameOptionsSaveReq> Saves() { return server.Take<CSGameOptionsSaveReq>(); }
  // Gives -1 for a slot that the save does not carry.
  static int32_t SlotOf(const CSGameOptionsSaveReq& save, uint8_t slot) {
    const auto found = save.save_list.find(slot);
    return found != save.save_list.end() ? found->second.value : -1;
  }
  // The alert has to finish loading before its OK can be pressed; the step afterwards lets the
  // confirmed action run.
  void Confirm() {
    ui.FinishLoading(View().GetAlert());
    View().GetAlert().OnClickOK();
    ui.Step();
  }

  static bool IsRestarting() { return HostAdapter::Instance->getRequest() == HostAdapter::Request::RESTART; }

  TestUi ui;
  ConnectedGameServer server;
  SettingCtrl settings;
  // Box number and new state (1 on, 0 off), in the order the events fired.
  std::vector<std::pair<int, int>> box_changes;

 private:
  // Declared last so that it is destroyed first: the callback can't run once box_changes or the
  // controller is gone.
  Subscription box_changes_;
};

// The group tabs read the page names, and a tap on the assist page's tab shows it.
TEST_F(SettingNewViewTest, TheTabsReadThePageNamesAndATapShowsTheirPage) {
  Open(TabIndex::setting_base);
  ASSERT_NE(View().tabbar.Get(), nullptr);
  const Node* assist = View().tabbar.Get()->GetToggleTarget(TabIndex::setting_assist).node;
  ASSERT_NE(assist, nullptr);
  EXPECT_FALSE(TextOf(*assist).empty());
  ASSERT_TRUE(IsReachable(*assist));
  Tap(*assist);
  ui.RunFor(0.6);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::setting_assist);
}

TEST_F(SettingNewViewTest, SwitchingABoxTwiceFiresTwiceAndSavesTheSameSetOnce) {
  Open(TabIndex::setting_base);
  // Slot 9 packs the box states as bits, so two taps on one box must bring back the same number.
  const int32_t before = Data().GetDataByIndex(9);
  ASSERT_TRUE(View().HasCheckBoxRow(6));
  EXPECT_FALSE(View().IsCheckBoxRowOn(6));
  TapBox(6);
  EXPECT_TRUE(View().IsCheckBoxRowOn(6));
  EXPECT_TRUE(Data().GetCheckBoxState(6));
  TapBox(6);
  EXPECT_THAT(box_changes, ElementsAre(Pair(6, 1), Pair(6, 0)));
  EXPECT_THAT(Saves(), IsEmpty());  // Only the close saves.
  Close();
  const auto saves = Saves();
  // The edit mark depends on the taps, not on a difference in value: one save goes out although
  // the slot ends as it began.
  ASSERT_THAT(saves, SizeIs(1));
  EXPECT_EQ(SlotOf(saves[0], 9), before);
  EXPECT_FALSE(View().IsChanged());
}

TEST_F(SettingNewViewTest, ClosingWithoutAnEditSendsNothing) {
  Open(TabIndex::setting_assist);  // Showing the stored drop-down entries is no edit.
  ASSERT_NE(View().GetDownBox(2), nullptr);
  // Changing pages is no edit either, so the close that follows has nothing to send.
  View().ChangeToIndex(TabIndex::setting_base);
  ui.RunFor(0.6);
  Close();
  EXPECT_THAT(Saves(), IsEmpty());
  EXPECT_FALSE(View().IsChanged());
}

TEST_F(SettingNewViewTest, TheBoxRowsShowTheStoredStatesOfTheirPages) {
  Open(TabIndex::setting_base);
  EXPECT_TRUE(View().IsCheckBoxRowOn(9));
  EXPECT_FALSE(View().IsCheckBoxRowOn(1));
  EXPECT_FALSE(View().HasCheckBoxRow(11));  // No box has that number.
  // The rows are read on the page that holds them, so the assist page must be shown before boxes
  // 15 to 25 are checked.
  View().ChangeToIndex(TabIndex::setting_assist);
  ui.RunFor(0.6);
  EXPECT_TRUE(View().IsCheckBoxRowOn(15));
  EXPECT_FALSE(View().IsCheckBoxRowOn(17));
  EXPECT_TRUE(View().IsCheckBoxRowOn(25));
}

TEST_F(SettingNewViewTest, TheMusicSliderStopsAt99AndTheVolumesSaveOnClose) {
  Open(TabIndex::setting_base);
  ASSERT_NE(View().MusicSlider(), nullptr);
  EXPECT_EQ(View().MusicSlider()->getPercent(), 5);
  EXPECT_EQ(View().EffectSlider()->getPercent(), 60);
  // The full width gives 99, not 100; the effect volume keeps its 60 until its own slider is
  // touched.
  TouchSlider(*View().MusicSlider(), 1.0);
  ui.Step();
  EXPECT_EQ(Data().GetSoundData(), std::pair(99, 60));
  TouchSlider(*View().EffectSlider(), 0.0);
  ui.Step();
  EXPECT_EQ(Data().GetSoundData(), std::pair(99, 0));
  Close();
  const auto saves = Saves();
  ASSERT_THAT(saves, SizeIs(1));
  // Music is the high byte and effects the low one: 99 * 256 + 0 = 25344.
  EXPECT_EQ(SlotOf(saves[0], 10), 25344);
}

TEST_F(SettingNewViewTest, TheHpSliderKeepsTheRowsEntryAndShowsItsPercent) {
  Open(TabIndex::setting_assist);
  // Puts row 2 on entry 2 at 50 percent, so the drag to 40 must change the percentage and leave
  // the entry alone.
  Data().SetDownBoxData(12, 2, 50);
  ASSERT_NE(View().RecHpSlider(2), nullptr);
  TouchSlider(*View().RecHpSlider(2), 0.4);
  ui.Step();
  // The vector counts from 0, so index 1 is row 2.
  EXPECT_EQ(Data().GetRecHpDownBoxData()[1], (RecHpBoxData{.chosen_entry = 2, .percent = 40}));
  EXPECT_EQ(View().ui.Find<XText>("txt_hp_2")->getString(), "40%");
  EXPECT_EQ(View().ui.Find<XText>("txt_hp_1")->getString(), "80%");
  EXPECT_TRUE(View().IsChanged());
}

TEST_F(SettingNewViewTest, ChoosingEntriesStoresTheirPositions) {
  struct Case {
    int row;
    int entry;
    int slot;
    int32_t value;
  };
  // A recovery slot holds percent * 256 + entry: 50 * 256 + 2 = 12802 for row 2 and 80 * 256 + 2 =
  // 20482 for row 1. The pick-up slot holds the bare entry, 3. The passes share one controller, so
  // every pass must take its own save.
  for (const Case& c :
       {Case{2, 2, 12, 12802}, Case{1, 2, 11, 20482}, Case{SettingNewView::PICK_UP_BOX, 3, 14, 3}}) {
    SCOPED_TRACE(c.row);
    Open(TabIndex::setting_assist);
    DownBox* box = View().GetDownBox(c.row);
    ASSERT_NE(box, nullptr);
    box->SetListSelectItem(c.entry);
    ui.Step();
    EXPECT_EQ(Data().GetDataByIndex(c.slot), c.value);
    Close();
    const auto saves = Saves();
    ASSERT_THAT(saves, SizeIs(1));
    EXPECT_EQ(SlotOf(saves[0], static_cast<uint8_t>(c.slot)), c.value);
  }
  EXPECT_EQ(Data().GetEquipPickUpLv(), 70);  // Equipment below level 70 is no longer picked up.
}

TEST_F(SettingNewViewTest, OpeningOneRowsListClosesTheOthers) {
  Open(TabIndex::setting_assist);
  const auto shows = [this](int row, std::string_view entry) {
    return ShowsText(entry, View().GetDownBox(row)->GetView().get());
  };
  // Opening lists from code leaves the others open, which is how two can be open before the tap.
  View().GetDownBox(1)->SetListPopState(true);
  View().GetDownBox(3)->SetListPopState(true);
  ASSERT_TRUE(shows(1, "高效回复药"));
  // A closed row has a single button, the one that opens its list; the size check makes sure that
  // the tap hits it.
  const auto buttons = FindAll<XButton>(View().GetDownBox(2)->GetView().get());
  ASSERT_THAT(buttons, SizeIs(1));
  Tap(buttons[0]);
  ui.Step();
  EXPECT_TRUE(shows(2, "太阳水"));
  EXPECT_FALSE(shows(1, "高效回复药"));
  EXPECT_FALSE(shows(3, "随机卷"));
}

TEST_F(SettingNewViewTest, RestoringTheAssistPageLeavesTheTeamAndShopBoxes) {
  Open(TabIndex::setting_assist);
  // Both slots and all four boxes are moved off their expected results or set to values that must
  // survive, so the restore has something to prove.
  Data().SetDownBoxData(11, 2, 10);
  Data().SetDownBoxData(14, 4, 0);
  Data().ChangeCheckBoxState(17, true);
  Data().ChangeCheckBoxState(20, false);
  Data().ChangeCheckBoxState(23, true);
  Data().ChangeCheckBoxState(25, false);
  // Forgets anything the setup fired, so the check below covers the restore alone.
  box_changes.clear();
  Tap(View().ui.Find("btn_default"));
  ui.Step();
  Confirm();
  // The default is entry 3 at 80 percent: 80 * 256 + 3 = 20483.
  EXPECT_EQ(Data().GetDataByIndex(11), 20483);
  EXPECT_EQ(Data().GetDataByIndex(14), 1);
  EXPECT_FALSE(Data().GetCheckBoxState(17));
  EXPECT_TRUE(Data().GetCheckBoxState(20));
  EXPECT_TRUE(View().IsCheckBoxRowOn(20));
  // Boxes 23 and 25 keep the states set above, while 17 and 20 went back to their defaults.
  EXPECT_TRUE(Data().GetCheckBoxState(23));
  EXPECT_FALSE(Data().GetCheckBoxState(25));
  EXPECT_EQ(View().RecHpSlider(1)->getPercent(), 80);
  EXPECT_THAT(box_changes, IsEmpty());
  Close();
  const auto saves = Saves();
  ASSERT_THAT(saves, SizeIs(1));
  EXPECT_EQ(SlotOf(saves[0], 11), 20483);
}

TEST_F(SettingNewViewTest, RestoringTheBasePageSwapsTheTableVolumes) {
  Open(TabIndex::setting_base);
  Data().ChangeCheckBoxState(3, true);
  Data().ChangeCheckBoxState(8, true);
  Tap(View().ui.Find("btn_default"));
  ui.Step();
  Confirm();
  // The window opens with music 5 and effects 60; after the restore the pair reads 60 and 5.
  EXPECT_EQ(Data().GetSoundData(), std::pair(60, 5));
  EXPECT_EQ(View().MusicSlider()->getPercent(), 60);
  EXPECT_FALSE(Data().GetCheckBoxState(3));
  EXPECT_TRUE(Data().GetCheckBoxState(8));
  EXPECT_TRUE(View().IsChanged());
}

TEST_F(SettingNewViewTest, TheOpenLinkShowsTheAssistPageWithItsDropDowns) {
  // The link itself opens the window, so the Open helper is not used here.
  RichTextUtil::DoByLinkType(100);
  ui.RunFor(0.6);
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), TabIndex::setting_assist);
  ASSERT_NE(View().GetDownBox(SettingNewView::PICK_UP_BOX), nullptr);
  EXPECT_EQ(View().GetDownBox(SettingNewView::PICK_UP_BOX)->GetListSelectIndex(), 1);
  EXPECT_EQ(View().GetDownBox(2)->GetListSelectIndex(), 1);
}

TEST_F(SettingNewViewTest, BackToTheRolesSavesTheEditsMarksTheReselectionAndRestartsOnceConfirmed) {
  // Supplies the server id that the confirmed return stores in the login cache as text.
  UserVo user;
  user.real_server_id = 7;
  Open(TabIndex::setting_base);
  TapBox(6);
  Tap(View().ui.Find("btn_return_role"));
  ui.Step();
  EXPECT_FALSE(IsRestarting());
  Confirm();
  EXPECT_TRUE(IsRestarting());
  EXPECT_TRUE(LoginCache::IsMarked(LoginCache::IS_RECONNECT_ING));
  EXPECT_TRUE(LoginCache::IsMarked(LoginCache::IS_RESELECTROLE));
  EXPECT_EQ(LoginCache::Get(LoginCache::REAL_SERVER_ID), "7");
  // The restart destroys the window without a close, so the edit is saved before it.
  const auto saves = Saves();
  ASSERT_THAT(saves, SizeIs(1));
  // Box n is bit n - 1 of slot 9, so box 6 is bit 5, worth 32.
  EXPECT_EQ(SlotOf(saves[0], 9) & (1 << 5), 1 << 5);
}

TEST_F(SettingNewViewTest, BackToTheLoginRunsTheChannelsRestartHook) {
  // Stands in for the channel while its binding lives and counts the calls to its restart hook.
  struct Channel : AgentAdapter {
    void OnClickRestartGame() override { ++restarts; }
    int restarts = 0;
    Binding binding{*this};
  } channel;
  Open(TabIndex::setting_assist);
  Tap(View().ui.Find("btn_return_login"));
  ui.Step();
  EXPECT_EQ(channel.restarts, 0);
  Confirm();
  EXPECT_EQ(channel.restarts, 1);
  // The hook takes the place of the host restart, so no restart request may reach the host
  // adapter.
  EXPECT_FALSE(IsRestarting());
  EXPECT_THAT(Saves(), IsEmpty());  // Nothing was edited.
}

}  // namespace
}  // namespace ostrel::test
