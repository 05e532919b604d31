/*
 * Checks the title page: which title is chosen, how its remaining time reads, what the wear button
 * sends and what is drawn in the rows and over the model. Titles are put straight into the
 * controller's data by Own, while wearing one is imitated by setting the role attribute that names
 * the worn title. The remaining time rests on two clocks, the server time sent with a title and a
 * device clock the fixture controls. The drawing test works on recorded draw calls, so it sees
 * pictures and their positions and not just widget state.
 */
#include "client/game/role/view/TitlePage.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/title/TitleCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RoleFigurePort.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "support/Drawn.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// From 86400 seconds on just whole days are shown: 86400 + 3661 gives "1天" and the rest is
// dropped. Below that the parts are not padded, so 3661 is 1 hour, 1 minute and 1 second, "1:1:1".
TEST(TitleTimeTextTest, DaysFromOneDayOnElseHoursMinutesSeconds) {
  struct Case {
    int64_t seconds;
    std::string_view want;
  };
  for (const Case& c : {Case{86400 + 3661, "1天"}, Case{3661, "1:1:1"}, Case{59, "0:0:59"}}) {
    EXPECT_EQ(TitleTimeText(c.seconds), c.want) << c.seconds;
  }
}

constexpr int64_t SERVER_NOW = 500'000'000;
// Also part of the model's picture name, by which the drawing test finds the body.
constexpr int BODY = 2;

// The main role as the scene would lend it to the windows.
class StandingRole : public RoleFigurePort {
 public:
  std::optional<RoleLook> GetMainRole() const override { return RoleLook{.role_res_id = BODY}; }

 private:
  // Being a member, the binding lives exactly as long as the object it refers to.
  Binding binding_{*this};
};

class TitlePageTest : public test::LoginRig {
 protected:
  TitlePageTest() { Connect(); }
  ~TitlePageTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  static RoleNewView& View() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  TitlePage& Page() { return static_cast<TitlePage&>(*View().GetPage(TabIndex::role_title)); }
  void Open() {
    ViewManager::Instance->Open(ViewName::Role, TabIndex::role_title);
    ui.FinishLoading(View());
    ui.RunFor(0.5);
  }
  std::string Shown(std::string_view name) { return test::TextOf(View().ui.Get(name)); }
  // Gives the role a title with `left` seconds to run; 0 stands for a permanent one and is sent as
  // expiry 0. Otherwise the expiry is a point in server time: 3661 left becomes 500003661. The
  // server time goes along with it, so that the remainder can be counted on by the device clock.
  void Own(int id, int64_t left) {
    const auto server_time = static_cast<uint32_t>(SERVER_NOW);
    const int32_t expiry = left == 0 ? 0 : static_cast<int32_t>(SERVER_NOW + left);
    titles_.Data().AddTitle(
        SCAddTitleID{.cur_title_vo = {.title_id = static_cast<uint16_t>(id),
                                      .term = {.remain_time = expiry, .server_time = server_time}}});
  }

  // The pictures drawn in `node`'s box whose names hold `part`, with where they lie.
  std::vector<Rect> Pictures(Node& node, std::string_view part, bool grey = false) {
    std::vector<Rect> boxes;
    // Grey is compared for equality: a call without the last argument misses greyed pictures, and
    // a call with true misses coloured ones. The name is matched by part, so "effect_ui/" finds
    // the picture of any effect.
    for (const RecordingCanvas::Record& record : test::CaptureOf(node)) {
      if (record.kind == RecordingCanvas::Kind::IMAGE &&
          test::PictureName(record).find(part) != std::string::npos && record.paint.grey == grey)
        boxes.push_back(record.bounds);
    }
    return boxes;
  }
  // Looks a row up by its title id, because a row's position changes with what is owned and worn.
  // Rows without data are skipped; null means that the title has no row.
  TitleListRender* Row(int title_id) {
    for (TitleListRender* row : Page().GetList()->GetAllItems())
      if (row->Data() != nullptr && row->Data()->id == title_id) return row;
    return nullptr;
  }

  StandingRole figure_;
  // The device's clock stands still unless a test moves it, so no second turns between two readings.
  int64_t device_now_ = 1'700'000'000;
  RoleCtrl role_ctrl_;
  // The clock function reads device_now_ at each call, so a test can move time after construction.
  // That field has to stay declared above this one, or the controller could read it before it is
  // set.
  TitleCtrl titles_{std::vector<TitleCfg>{
                        {.id = 3, .attr = {{.type = 9, .value = 5}}, .titleTime = 3600, .titleName = "甲"},
                        {.id = 5, .titleName = "乙"}},
                    [this] { return device_now_; }};
};

TEST_F(TitlePageTest, TheFirstTitleIsChosenAndItsTimeCountsDown) {
  // 3661 is more than the configured titleTime of 3600, so the text checked below can come only
  // from the expiry sent here.
  Own(3, 3661);
  Open();
  EXPECT_EQ(Page().GetChosen(), 3);
  EXPECT_EQ(Shown("lbl_title_time"), "剩余时间：1:1:1");
  EXPECT_TRUE(Page().IsCounting());
  // Both clocks have to move: the ui time lets the countdown tick, and the device clock supplies
  // the new value, 3660 seconds or "1:1:0".
  device_now_ += 1;
  ui.RunFor(1.1);
  EXPECT_EQ(Shown("lbl_title_time"), "剩余时间：1:1:0");
  Page().ChooseTitle(5);  // Not owned.
  EXPECT_EQ(Shown("lbl_title_time"), "未获得");
  EXPECT_FALSE(Page().IsCounting());
}

TEST_F(TitlePageTest, TheWearButtonAsksForTheChosenTitle) {
  // Title 5 is the only one owned. It is chosen over title 3 despite the higher id, so owned
  // titles are listed before the others.
  Own(5, 0);
  Open();
  EXPECT_EQ(Page().GetChosen(), 5);
  EXPECT_EQ(Shown("lbl_title_time"), "永久");
  test::Tap(&View().ui.Get("btn_title_right"));
  EXPECT_THAT(server.Take<CSGetTitleWear>(), ElementsAre(Field(&CSGetTitleWear::id, 5)));
}

// Once the server has put the title on, its button reads as worn and asks for nothing; another title's
// button asks to wear it.
TEST_F(TitlePageTest, TheWornTitlesButtonSaysSoAndAsksNothing) {
  Own(3, 3661);
  Own(5, 0);
  Open();
  Page().ChooseTitle(5);
  const Node& button = View().ui.Get("btn_title_right");
  EXPECT_TRUE(test::LabelShowsOnTop(button, "佩戴"));
  test::Tap(&button);
  EXPECT_THAT(server.Take<CSGetTitleWear>(), ElementsAre(Field(&CSGetTitleWear::id, 5)));
  // Stands in for the server's answer: the request alone does not change the button, the attribute
  // does.
  RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE, 5);
  ui.RunFor(0.2);
  // The label depends on the chosen title, so the checks below mean something only if the refresh
  // has left title 5 chosen.
  ASSERT_EQ(Page().GetChosen(), 5);
  EXPECT_TRUE(test::LabelShowsOnTop(button, "已佩戴"));
  test::Tap(&button);
  // Take hands out a message once; the earlier request is gone, so an empty result proves that
  // this tap sent nothing.
  EXPECT_THAT(server.Take<CSGetTitleWear>(), IsEmpty());
  Page().ChooseTitle(3);
  EXPECT_TRUE(test::LabelShowsOnTop(button, "佩戴"));
  // "佩戴" is the end of "已佩戴", so the longer label is ruled out by a check of its own.
  EXPECT_FALSE(test::LabelShowsOnTop(button, "已佩戴"));
  test::Tap(&button);
  EXPECT_THAT(server.Take<CSGetTitleWear>(), ElementsAre(Field(&CSGetTitleWear::id, 3)));
}

TEST_F(TitlePageTest, ANewWornTitleListsFirstAndIsChosenAtTheRefresh) {
  Own(3, 3661);
  Own(5, 0);
  Open();
  EXPECT_EQ(Page().GetChosen(), 3);  // Both active: by ascending id.
  RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE, 5);
  ui.RunFor(0.2);
  // The refresh moves the choice to the head of the list, where the worn title now stands, instead
  // of keeping title 3.
  EXPECT_EQ(Page().GetChosen(), 5);
  EXPECT_EQ(Shown("lbl_title_time"), "永久");
}

// Title 3 is drawn by effect 8103 of the client's title table; title 5 has no effect. A row draws its
// title's picture (greyed while not owned) and no name as text; the model wears the chosen title over its head.
TEST_F(TitlePageTest, TheModelWearsTheChosenTitleAndEachRowDrawsItsPicture) {
  Own(3, 3661);
  Open();
  ui.RunFor(0.2);
  XuiBaseView& view = View();
  const std::vector<Rect> bodies = Pictures(*view.GetRootNode(), "big/role/" + std::to_string(BODY));
  ASSERT_EQ(bodies.size(), 1u) << "the model";
  const std::vector<Rect> over_head = Pictures(view.ui.Layout("layout_title_model"), "effect_ui/8103");
  ASSERT_EQ(over_head.size(), 1u) << "the chosen title over the model";
  // The y axis points upwards, so a larger y is higher on the screen.
  EXPECT_GT(over_head[0].center().y, bodies[0].center().y);
  EXPECT_NEAR(over_head[0].center().x, bodies[0].center().x, 1);

  TitleListRender* owned = Row(3);
  ASSERT_NE(owned, nullptr);
  const std::vector<Rect> in_row = Pictures(*owned->GetView(), "effect_ui/8103");
  ASSERT_EQ(in_row.size(), 1u) << "the row's picture, in colour";
  EXPECT_TRUE(test::ScreenBox(*owned->GetView()).containsPoint(in_row[0].center()));
  EXPECT_FALSE(test::ShowsText("甲", owned->GetView().get())) << "no name as text";

  // Title 3 ends: its row's picture is greyed; choosing title 5 takes 3 off the model's head.
  titles_.Data().DeleteTitle(SCDeleteTitleID{.title_id = 3});
  // Deleting changes just the data here; the page redraws once it is told to.
  RoleCtrl::Instance->FlushTitle();
  ui.RunFor(0.2);
  // The row is looked up again because the refresh may have given the row objects other titles.
  EXPECT_EQ(Pictures(*Row(3)->GetView(), "effect_ui/8103", true).size(), 1u) << "greyed";
  Page().ChooseTitle(5);
  ui.RunFor(0.2);
  // Searching for any effect, not just 8103, also proves that title 5 brings no picture of its
  // own.
  EXPECT_TRUE(Pictures(view.ui.Layout("layout_title_model"), "effect_ui/").empty());
  EXPECT_EQ(Pictures(*view.GetRootNode(), "big/role/").size(), 1u) << "the model stays";
  EXPECT_THAT(test::DrawnLook().FindCovered(test::CaptureOf(*view.GetRootNode())), IsEmpty());
}

}  // namespace
}  // namespace ostrel
