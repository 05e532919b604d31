#include "client/game/scene/loading/MapLoading.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "FakeDownloads.h"
#include "client/config/Language.h"
#include "client/events/SceneEventType.h"
#include "client/gameui/Alert.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XLoadingBar.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using test::FakeDownloads;
using testing::ElementsAre;
using testing::IsEmpty;

class MapLoadingTest : public testing::Test {
 protected:
  MapLoadingTest() {
    quit_ = GlobalEventSystem->Bind(SceneEventType::SCENE_LOADING_STATE_QUIT,
                                    [this] { events_.push_back("quit"); });
  }

  // Each change fills the slot again before it loads, as the scene does.
  void Change(int scene_id) {
    screen_->SetLoadCompleteCallBack([this](int id) { events_.push_back(fmt::format("done {}", id)); });
    screen_->StartLoad(scene_id, 0);
  }
  std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }

  test::TestUi ui;
  FakeDownloads downloads;
  std::unique_ptr<MapLoading> screen_ = NewView<MapLoading>(downloads.Resources());
  std::vector<std::string> events_;
  Subscription quit_;
};

TEST_F(MapLoadingTest, ASceneWithEverythingOnTheDeviceCompletesWithinTheCallAndNeverShows) {
  Change(1);
  EXPECT_THAT(TakeEvents(), ElementsAre("done 1", "quit"));
  EXPECT_FALSE(screen_->IsOpen());
  EXPECT_FALSE(screen_->GetIsLoading());
}

TEST_F(MapLoadingTest, TheLineCountsTheBytesInAndTheScreenClosesWhenTheBarHasRunUp) {
  downloads.missing[2] = 300;
  Change(2);
  EXPECT_TRUE(screen_->IsOpen());
  EXPECT_TRUE(screen_->GetIsLoading());
  EXPECT_THAT(Language::List("MapLoading", "Tips"), testing::Contains(screen_->GetProgressText()));
  Change(2);  // The scene that is loading: nothing happens.
  EXPECT_THAT(TakeEvents(), IsEmpty());

  const std::string downloading = Language::Text("Common", "ResLoading");
  for (const char* percent : {"33.33%", "66.66%"}) {
    downloads.Arrive(2, 100);
    ui.RunFor(MapLoading::BAR_SECONDS);  // The line tells the bar's percent once it has run up.
    EXPECT_EQ(screen_->GetProgressText(), downloading + percent);
  }
  downloads.Arrive(2, 100);
  EXPECT_TRUE(screen_->IsOpen());  // The bar is still on its way.
  EXPECT_THAT(TakeEvents(), IsEmpty());
  ui.RunFor(MapLoading::BAR_SECONDS + 0.1);
  EXPECT_EQ(screen_->GetProgressText(), downloading + "100%");
  EXPECT_FALSE(screen_->IsOpen());
  EXPECT_FALSE(screen_->GetIsLoading());
  EXPECT_THAT(TakeEvents(), ElementsAre("done 2", "quit"));
}

// Pictures that all arrive in one frame do not put the line ahead of the bar: frame by frame the line
// reads the percent the bar is drawn at, up to 100 % with the bar full.
TEST_F(MapLoadingTest, TheLineReadsThePercentTheBarIsDrawnAt) {
  downloads.missing[2] = 300;
  Change(2);
  const NodePtr bar = test::FindByName("loading_bar", screen_->GetRootNode());
  const NodePtr line = test::FindByName("progress_txt", screen_->GetRootNode());
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(line, nullptr);
  const auto drawn_bar = [&bar] { return std::static_pointer_cast<XLoadingBar>(bar)->getPercent(); };
  const std::string downloading = Language::Text("Common", "ResLoading");
  // The percent the line reads, from "正在下载文件：12.5%".
  const auto drawn_line = [&] {
    const std::string text = test::TextOf(*line);
    EXPECT_TRUE(text.starts_with(downloading)) << text;
    return std::stod(text.substr(downloading.size()));
  };
  for (int k = 0; k < 3; ++k) downloads.Arrive(2, 100);
  int frames = 0;
  for (; screen_->IsOpen() && frames < 200; ++frames) {
    EXPECT_NEAR(drawn_line(), drawn_bar(), 0.01) << "frame " << frames;
    ui.Step();
  }
  EXPECT_GT(frames, 10);  // The bar was tweened, and the line with it, until the screen closed full.
  EXPECT_EQ(test::TextOf(*line), downloading + "100%");
  EXPECT_THAT(TakeEvents(), ElementsAre("done 2", "quit"));
}

TEST_F(MapLoadingTest, AFinalReportOfAtMostOnePointEndsTheLoadAtOnce) {
  downloads.missing[2] = 1000;
  Change(2);
  downloads.Arrive(2, 995);
  ui.RunFor(MapLoading::BAR_SECONDS);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  downloads.Arrive(2, 5);
  EXPECT_THAT(TakeEvents(), ElementsAre("done 2", "quit"));
}

// A change that a newer one supersedes never completes, and the newer one completes once, after the bytes
// of both have arrived.
TEST_F(MapLoadingTest, ASupersededLoadCompletesOnlyTheNewestChangeAndOnlyOnce) {
  downloads.missing[2] = 100;
  downloads.missing[3] = 100;
  Change(2);
  Change(3);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_TRUE(screen_->GetIsLoading());
  downloads.Arrive(3, 100);
  ui.RunFor(MapLoading::BAR_SECONDS);
  EXPECT_THAT(TakeEvents(), IsEmpty());  // Half of the bytes.
  downloads.Arrive(2, 100);
  ui.RunFor(MapLoading::BAR_SECONDS);
  EXPECT_THAT(TakeEvents(), ElementsAre("done 3", "quit"));
  ui.RunFor(MapLoading::BAR_SECONDS);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(MapLoadingTest, AFailedPictureBringsUpOneDialogAndCancelsTheDownloads) {
  downloads.missing[2] = 200;
  Change(2);
  downloads.Arrive(2, 0);
  ASSERT_NE(screen_->GetFailAlert(), nullptr);
  EXPECT_TRUE(screen_->GetFailAlert()->IsOpen());
  const Alert* first = screen_->GetFailAlert();
  downloads.Arrive(2, -1);
  EXPECT_EQ(screen_->GetFailAlert(), first);
  EXPECT_EQ(downloads.cancels, 2);
  EXPECT_TRUE(screen_->IsOpen());
  EXPECT_TRUE(screen_->GetIsLoading());
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
