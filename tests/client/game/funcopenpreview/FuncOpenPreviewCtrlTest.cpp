#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"

#include <gmock/gmock.h>

#include "client/audio/AudioManager.h"
#include "client/game/common/ResPath.h"
#include "client/game/funcopenpreview/FuncOpenPreviewView.h"
#include "client/ports/GuidePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "native/headless/HeadlessAudio.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/PackagedFile.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// 1 an ordinary preview that flies to a node, 2 one that opens a window, 5 one claimed without a flight,
// 6 the summoning one, 8 the last of its chain.
constexpr std::string_view PREVIEWS = R"({
  "1": {"id": 1, "icon": "wing", "ShowLevel": 1, "ClickLevel": 5, "nextId": 2, "FlyNode": "WingNew", "StartGuideId": 11},
  "2": {"id": 2, "icon": "achieve", "ShowLevel": 1, "ClickLevel": 5, "openType": 1, "OpenViewName": "Achieve", "nextId": 5},
  "5": {"id": 5, "icon": "x", "ShowLevel": 1, "ClickLevel": 5, "nextId": 6, "FlyNode": "", "StartGuideId": 12},
  "6": {"id": 6, "icon": "mars", "ShowLevel": 1, "ClickLevel": 5, "nextId": 7, "FlyNode": "", "StartGuideId": 13},
  "8": {"id": 8, "icon": "wing", "ShowLevel": 1, "ClickLevel": 5, "nextId": 0, "FlyNode": "WingNew", "StartGuideId": 11}})";

struct FakeGuide : GuidePort {
  void StartGuide(int guide_id) override { started.push_back(guide_id); }
  std::vector<int> started;
  Binding binding{*this};
};

struct SignedRole : FakeRole {
  bool RoleInfoIsOk() const override { return true; }
};

class FuncOpenPreviewCtrlTest : public testing::Test {
 protected:
  FuncOpenPreviewCtrlTest() { role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 3; }

  std::vector<int> SavedPreviews() {
    std::vector<int> values;
    for (const CSGetGuideInfo& save : server.Take<CSGetGuideInfo>()) {
      EXPECT_EQ(save.flag, 1);
      values.push_back(save.value);
    }
    return values;
  }
  FuncOpenPreviewView& Window() {
    ctrl.View().Open();
    ctrl.View().Flush();
    ui.FinishLoading(ctrl.View());
    ui.Step();
    return ctrl.View();
  }

  TestUi ui;
  ConnectedGameServer server;
  SignedRole role;
  FakeGuide guide;
  FuncOpenPreviewCtrl ctrl{FuncOpenPreviewData::FromJson(*Json::Parse(PREVIEWS))};
};

TEST_F(FuncOpenPreviewCtrlTest, ListenersHearEachIdAndZeroReadsAsTheFirst) {
  std::vector<int> heard;
  const Subscription listener = ctrl.ListenerTaskChange([&](int id) { heard.push_back(id); });
  ctrl.OnSetCurrId(0);
  ctrl.OnSetCurrId(2);
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 4);
  EXPECT_THAT(heard, ElementsAre(1, 2, 2));
  EXPECT_TRUE(ctrl.IsSpecialId(2));
  EXPECT_FALSE(ctrl.IsSpecialId(1));
}

TEST_F(FuncOpenPreviewCtrlTest, ReachingTheClaimLevelOfAnOrdinaryPreviewStartsTheClaimGuide) {
  ctrl.OnSavedId(0);
  EXPECT_FALSE(ctrl.IsCanGetReward());
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 5);
  EXPECT_TRUE(ctrl.IsCanGetReward());
  EXPECT_THAT(guide.started, ElementsAre(FuncOpenPreviewCtrl::CLAIM_GUIDE));
  ctrl.OnSetCurrId(2);  // A special one starts nothing.
  EXPECT_THAT(guide.started, ElementsAre(FuncOpenPreviewCtrl::CLAIM_GUIDE));
}

TEST_F(FuncOpenPreviewCtrlTest, AClaimSavesTheNextIdMovesOnAndStartsTheGuide) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 5;
  ctrl.OnSavedId(0);
  FuncOpenPreviewView& window = Window();
  EXPECT_EQ(window.SecondsLeft(), FuncOpenPreviewView::COUNTDOWN);
  ui.RunFor(2.05);
  EXPECT_EQ(window.SecondsLeft(), 3);
  guide.started.clear();
  window.OnClickSure();
  EXPECT_THAT(SavedPreviews(), ElementsAre(2));
  EXPECT_EQ(ctrl.getCurFuncId(), 2);
  EXPECT_THAT(guide.started, ElementsAre(11));
  EXPECT_FALSE(window.IsOpen());

  Window().OnClickSure();  // A special preview: moves on, starts no guide.
  EXPECT_THAT(SavedPreviews(), ElementsAre(5));
  EXPECT_EQ(ctrl.getCurFuncId(), 5);
  // 5 is claimable at once: its window offers it, without a guide that would close the window just opened.
  EXPECT_THAT(guide.started, ElementsAre(11));

  FuncOpenPreviewView& stays = Window();  // Claimed without a flight, and not the summoning one.
  stays.OnClickSure();
  EXPECT_THAT(SavedPreviews(), IsEmpty());
  EXPECT_TRUE(stays.IsOpen());
}

TEST_F(FuncOpenPreviewCtrlTest, TheCountdownRunsToNothingThenClaimsAsTheButtonDoesAndCloses) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 5;
  FuncOpenPreviewView& window = Window();
  guide.started.clear();
  ui.RunFor(FuncOpenPreviewView::COUNTDOWN - 0.95);
  EXPECT_EQ(window.SecondsLeft(), 1);
  EXPECT_EQ(window.ui.Text("desc2").getString(), "1秒后自动关闭");
  EXPECT_TRUE(window.IsOpen());
  ui.RunFor(1);
  EXPECT_EQ(window.SecondsLeft(), 0);
  EXPECT_FALSE(window.IsOpen());
  EXPECT_THAT(SavedPreviews(), ElementsAre(2));
  EXPECT_THAT(guide.started, ElementsAre(11));

  ctrl.OnSetCurrId(5);  // One that its button leaves open: the countdown closes it, claiming nothing.
  FuncOpenPreviewView& stays = Window();
  ui.RunFor(FuncOpenPreviewView::COUNTDOWN + 0.05);
  EXPECT_FALSE(stays.IsOpen());
  EXPECT_THAT(SavedPreviews(), IsEmpty());
  EXPECT_EQ(ctrl.getCurFuncId(), 5);
}

TEST_F(FuncOpenPreviewCtrlTest, APreviewNotYetClaimableOnlyCloses) {
  FuncOpenPreviewView& window = Window();
  window.OnClickSure();
  EXPECT_THAT(SavedPreviews(), IsEmpty());
  EXPECT_EQ(ctrl.getCurFuncId(), 1);
  EXPECT_FALSE(window.IsOpen());
}

TEST_F(FuncOpenPreviewCtrlTest, TheSummoningFillsItsBarThenMovesOn) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 5;
  ctrl.OnSetCurrId(6);
  guide.started.clear();
  FuncOpenPreviewView& window = Window();
  window.OnClickSure();
  EXPECT_TRUE(window.IsSummoning());
  const XLoadingBar* bar = window.SummonBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getContentSize().width, FuncOpenPreviewView::SUMMON_BAR_SIZE.width);
  EXPECT_EQ(bar->getContentSize().height, FuncOpenPreviewView::SUMMON_BAR_SIZE.height);
  EXPECT_EQ(bar->getTexturePath(), ResPath::GetGuide("loading"));
  EXPECT_EQ(bar->getPercent(), 1);
  ui.RunFor(1.05);  // Ten steps of 3 %.
  EXPECT_EQ(bar->getPercent(), 31);
  ui.RunFor(2.15);
  EXPECT_THAT(SavedPreviews(), IsEmpty());
  ui.RunFor(0.2);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_THAT(SavedPreviews(), ElementsAre(7));
  EXPECT_THAT(guide.started, ElementsAre(13));
  EXPECT_FALSE(window.IsOpen());
}

TEST_F(FuncOpenPreviewCtrlTest, AClaimableRefreshPlaysThePreviewsVoice) {
  auto* engine = dynamic_cast<HeadlessAudio*>(AudioAdapter::Instance);
  ASSERT_NE(engine, nullptr);
  AudioManager audio;
  audio.isPlayGuideEffect = true;
  ctrl.OnSetCurrId(2);  // The packaged voices give preview 2 one.
  Window();
  EXPECT_THAT(engine->started_effects, IsEmpty());  // Not claimable yet.
  ctrl.View().Close();
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 5;
  Window();
  EXPECT_THAT(engine->started_effects, ElementsAre(ResPath::GetAudioGuideEffectResPath(2)));
}

// A preview is offered once, when it becomes claimable: not again at the next levels once the player has
// closed it, nor at a login that finds it already claimable; a claim that moves on to a claimable one offers
// that one.
TEST_F(FuncOpenPreviewCtrlTest, APreviewIsOfferedWhenItBecomesClaimableAndNotAtEveryLevelOrLogin) {
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 5);  // Before the saved preview is known: no news.
  EXPECT_THAT(guide.started, IsEmpty());
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 3);
  ctrl.OnSavedId(6);
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 5);
  EXPECT_THAT(guide.started, ElementsAre(FuncOpenPreviewCtrl::CLAIM_GUIDE));
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 6);
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 7);
  EXPECT_THAT(guide.started, ElementsAre(FuncOpenPreviewCtrl::CLAIM_GUIDE));

  guide.started.clear();
  ctrl.OnSavedId(6);  // The next login, already claimable.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 8);
  EXPECT_THAT(guide.started, IsEmpty());
  ctrl.OnSetCurrId(1);  // Moved on in play to a claimable one.
  EXPECT_THAT(guide.started, ElementsAre(FuncOpenPreviewCtrl::CLAIM_GUIDE));
}

// A closed window claims nothing behind the player's back: the countdown stops with it.
TEST_F(FuncOpenPreviewCtrlTest, AWindowClosedBeforeItsCountdownEndsClaimsNothing) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 5;
  FuncOpenPreviewView& window = Window();
  ui.RunFor(2.05);
  window.Close();
  ui.RunFor(FuncOpenPreviewView::COUNTDOWN + 4);
  EXPECT_THAT(SavedPreviews(), IsEmpty());
  EXPECT_EQ(ctrl.getCurFuncId(), 1);
}

// The last preview's claim ends the chain instead of starting it again at the first.
TEST_F(FuncOpenPreviewCtrlTest, ClaimingTheLastPreviewEndsTheChain) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 5;
  ctrl.OnSetCurrId(8);
  Window().OnClickSure();
  EXPECT_THAT(SavedPreviews(), ElementsAre(FuncOpenPreviewData::CHAIN_END));
  EXPECT_EQ(ctrl.getCurFuncId(), FuncOpenPreviewData::CHAIN_END);
  EXPECT_FALSE(ctrl.IsCanGetReward());
}

// The packaged previews claim no sooner than the function each leads to opens, and say that level: the
// wing's preview and the wing's locked icon tell one level.
TEST(PreviewLevelsTest, EachPreviewIsClaimedWhenItsFunctionOpensAndSaysThatLevel) {
  const auto previews = Json::Parse(
      ReadFile(PackagedFile("data/config/auto_new/func_open_preview_auto.json")).value_or(""));
  const auto unlocks =
      Json::Parse(ReadFile(PackagedFile("data/config/auto_new/funopen_auto.json")).value_or(""));
  ASSERT_TRUE(previews && unlocks);
  int checked = 0;
  for (const auto& [id, row] : (*previews)["funcOpenConfig"].Members()) {
    std::string view = row["OpenViewName"].AsString();
    if (view.empty()) view = row["FlyNode"].AsString();
    if (view.empty() && row["id"].AsInt() == FuncOpenPreviewView::SUMMON_ID) view = "Mars";
    if (view.empty()) continue;
    const int claim = row["ClickLevel"].AsInt();
    EXPECT_LE((*unlocks)["funopen_list"][view]["trigger_click_level"].AsInt(), claim) << view;
    EXPECT_THAT(row["limitText"].AsString(), HasSubstr(std::to_string(claim) + "级")) << view;
    ++checked;
  }
  EXPECT_EQ(checked, 4);
}

}  // namespace
}  // namespace ostrel::test
