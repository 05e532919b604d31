// The ranking rewards of the open-server level race against the real server, reached through the main-screen
// icon and the race's tab: the first place's badge reads the place, 1, and the badge of the places after it
// reads no number of its own.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "client/game/common/ViewName.h"
#include "client/game/openserviceacitivity/OpenServerCompetPage.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityView.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "support/Drawn.h"
#include "support/ManifestLabel.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr int LEVEL = OpenServerActivityType::LevelActivity;

class RankBadgeRoadTest : public StoreRoadFixture {
 protected:
  static OpenServiceAcitivityView& View() { return OpenServiceAcitivityCtrl::Instance->View(); }

  // The labels of the ranking badges a row draws, as the placeholder art writes them on their pictures.
  static std::vector<std::string> BadgesDrawn(RankInfoListRender& row) {
    std::vector<std::string> labels;
    for (const RecordingCanvas::Record& record : CaptureOf(*row.GetView())) {
      const std::string picture = record.kind == RecordingCanvas::Kind::IMAGE ? PictureName(record) : "";
      if (picture.starts_with("res/xui/common_rank/")) labels.push_back(ManifestLabel(picture));
    }
    return labels;
  }
  static RankInfoListRender* PlaceRow(int position) {
    ListOf<RankInfoListRender>* rows = View().CompetPage().GetRankRows();
    if (rows == nullptr) return nullptr;
    for (RankInfoListRender* row : rows->GetAllItems()) {
      if (row->Data() != nullptr && row->Data()->position == position) return row;
    }
    return nullptr;
  }
};

TEST_F(RankBadgeRoadTest, TheFirstPlacesBadgeReadsOneAndTheOthersReadNoPlaceNumber) {
  StartServer();
  server->Control("game/open_day", Json::Object({{"open_server_day", 2}}));
  NewClient();
  Require(EnterWithNewRole(*client, "Badges"));
  AwaitInWorld();
  Await([] { return IconShows(OpenServiceAcitivityCtrl::ICON_RES); }, "the open-server icon");
  OpenByMainScreenIcon(*client, OpenServiceAcitivityCtrl::ICON_RES, ViewName::OpenServiceAcitivity);
  OpenTab(*client, View(), LEVEL);
  Await([] { return PlaceRow(1) != nullptr && PlaceRow(2) != nullptr; }, "the ranking reward rows");
  client->RunFor(0.1);

  EXPECT_THAT(BadgesDrawn(*PlaceRow(1)), testing::ElementsAre("1"));
  const std::vector<std::string> second = BadgesDrawn(*PlaceRow(2));
  ASSERT_THAT(second, testing::SizeIs(1));
  EXPECT_TRUE(std::ranges::none_of(second.front(), [](char c) { return c >= '0' && c <= '9'; }))
      << second.front();
}

}  // namespace
}  // namespace ostrel::test
