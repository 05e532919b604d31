// The main screen's grid icons take a tap where their pictures are drawn and nowhere beside them: a tap in
// the gap between two icons, or below an icon onto the world, opens no window, and a tap on the picture's
// edge opens the icon's window.

#include <algorithm>
#include <optional>

#include "client/windows/WindowSweep.h"

#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiIconbar.h"

namespace ostrel::window_sweep {
namespace {

constexpr double BESIDE = 5;      // Points outside the picture's drawn box.
constexpr double IN_THE_GAP = 1;  // Points outside it, in the 2 points between two icons' pictures.
constexpr double ON_EDGE = 1;     // Points inside it.

class MainScreenIconTapTest : public WindowSweepTest {
 protected:
  static MainuiIconbar& Bar() {
    return *static_cast<MainuiIconbar*>(MainuiCtrl::Instance->GetView()->GetIconbar());
  }

  // Where the grid's icon of that window draws its picture, as the draw list has it.
  static std::optional<Rect> DrawnPicture(std::string_view picture) {
    const auto records = RecordingCanvas::Capture();
    const auto drawn = std::ranges::find_if(records, [&](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::IMAGE && test::PictureName(record) == picture;
    });
    if (drawn == records.end()) return std::nullopt;
    return drawn->bounds;
  }

  // Whether a window other than the main screen is open.
  static bool AnyWindowOpen() { return ViewManager::Instance->IsAnyOpenBut({ViewName::MainUi}); }

  void TapAndSettle(Vec2 point) {
    test::Tap(point);
    client_.RunFor(0.5);
  }
};

TEST_P(MainScreenIconTapTest, AGridIconTakesATapOnItsPictureAndNotBesideIt) {
  client_.RunFor(1);
  const Rect picture = DrawnPicture("res/xui/mainui/icon_22_img.png").value_or(Rect{});  // 福利
  ASSERT_FALSE(picture.isEmpty()) << "the welfare icon's picture is not drawn";
  const Vec2 middle = picture.center();
  // Beside it: left and right of it, towards the next icon, and below it, onto the row below or the world.
  // Where the next icon's picture lies within 5 points, the tap goes into the gap between the two, a point
  // beside the edge.
  const auto on_an_icon = [](Vec2 point) {
    const auto records = RecordingCanvas::Capture();
    return std::ranges::any_of(records, [&](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::IMAGE &&
             test::PictureName(record).starts_with("res/xui/mainui/icon_") &&
             record.bounds.containsPoint(point);
    });
  };
  int tapped = 0;
  for (const Vec2 out : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}}) {
    const Vec2 edge{out.x == 0  ? middle.x
                    : out.x < 0 ? picture.x
                                : picture.maxX(),
                    out.y == 0 ? middle.y : picture.y};
    Vec2 beside = edge + out * BESIDE;
    if (on_an_icon(beside)) beside = edge + out * IN_THE_GAP;
    if (on_an_icon(beside)) continue;
    ++tapped;
    TapAndSettle(beside);
    EXPECT_FALSE(AnyWindowOpen()) << "a tap at (" << beside.x << ", " << beside.y
                                  << "), beside the picture at (" << picture.x << ", " << picture.y << ") "
                                  << picture.width << " x " << picture.height << ", opened a window";
    ViewManager::Instance->CloseAllView();
    client_.RunFor(0.5);
  }
  EXPECT_EQ(tapped, 3) << "the points beside the picture lie on other icons' pictures";
  // On its edge: the welfare window opens.
  TapAndSettle({middle.x, picture.y + ON_EDGE});
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::Welfare));
}

INSTANTIATE_TEST_SUITE_P(Screens, MainScreenIconTapTest,
                         testing::Values(Screen{NARROWEST_WIDE_SCREEN}, Screen{{1024, 640}},
                                         Screen{WIDEST_SCREEN}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return fmt::format("{}x{}", info.param.size.width, info.param.size.height);
                         });

}  // namespace
}  // namespace ostrel::window_sweep
