// The vitality window's task list read as a player reads it at several hours of the server's day: the daily
// training's shortcuts open the window, whose task list stands under its heads (任务, 次数, 活跃度), and no
// head lies over a row, neither the first rows at the top nor the last ones once the list is dragged to its
// end.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "client/game/activedegree/ActiveDegreeCtrl.h"
#include "client/game/activedegree/ActiveDegreeView.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/TakeonEquipsTaskView.h"
#include "client/gameui/widgets/ListView.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Placement.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;
constexpr int64_t HOUR = 3600;
constexpr int DAILY_TRAINING = 4001;  // A daily quest whose shortcuts lead to the vitality window.
const std::vector<std::string> HEADS = {"任务", "次数", "活跃度"};

class VitalityHeadsRoadTest : public test::WorldRoadFixture, public testing::WithParamInterface<int> {
 protected:
  // Every row that lies whole in the list's box shows its title and count on top, and no head reaches into
  // the list's box or onto a row.
  void ExpectRowsClearOfTheHeads(ActiveDegreeView& view, std::string_view where) {
    ListView& tasks = *view.TaskList();
    const Rect list = test::ScreenBox(*tasks.GetView());
    int whole_rows = 0;
    for (const std::string& head : HEADS) {
      const NodePtr label = test::FindByText(head, view.GetRootNode());
      ASSERT_NE(label, nullptr) << where << ": no head " << head;
      EXPECT_TRUE(test::LabelShowsOnTop(*label, head)) << where << ": the head " << head;
      const Rect box = test::ScreenBox(*label);
      EXPECT_GE(box.y, list.maxY() - 1) << where << ": the head " << head << " reaches into the list";
      for (int k = 1; k <= tasks.GetCount(); ++k) {
        const Rect row = test::ScreenBox(*tasks.GetItemAt(k)->GetView());
        if (!test::BoxLiesWithin(row, list)) continue;
        EXPECT_FALSE(test::drawn::Overlap(box, row)) << where << ": the head " << head << " over row " << k;
      }
    }
    for (int k = 1; k <= tasks.GetCount(); ++k) {
      BaseRender* row = tasks.GetItemAt(k);
      if (!test::BoxLiesWithin(test::ScreenBox(*row->GetView()), list)) continue;
      ++whole_rows;
      // Only the label's own lines: the main screen beneath the window draws lines of its own, as an
      // activity icon's "已开启" in the hour that activity runs.
      for (const char* name : {"lbl_title", "lbl_count"}) {
        const XText& label = row->ui.Text(name);
        EXPECT_TRUE(test::LabelShowsOnTop(label, test::TextOf(label)))
            << where << ": " << name << " of row " << k;
      }
    }
    EXPECT_GE(whole_rows, 3) << where;
  }
};

TEST_P(VitalityHeadsRoadTest, TheTaskListStandsUnderItsHeadsAtEveryHour) {
  // The server's clock at the hour, on a day of its own (UTC+8, counted from the server's base time).
  server.Control("game/clock", Json::Object({{"unix_time", MINI_TIME_BASE + 400 * DAY + GetParam() * HOUR}}));
  EnterWithNewRole();
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 60}});
  ActiveDegreeData& vitality = ActiveDegreeCtrl::Instance->Data();
  Await([&] { return vitality.GetVitalityAcitivityInfromation().has_value(); }, "the day's vitality");

  // The daily training's shortcuts open as the quest arrives; their 每日活跃 opens the vitality window.
  server.Control("game/quest/add", Json::Object({{"role", "Hero"}, {"task_id", DAILY_TRAINING}}));
  TakeonEquipsTaskView& shortcuts = *TaskCtrl::Instance->GetQuickPanelHandle();
  Await([&] { return shortcuts.IsOpen() && shortcuts.IsLoaded() && test::ShowsOnTop("每日活跃"); },
        "the shortcuts");
  client->RunFor(0.1);
  test::Tap(test::FindByText("每日活跃", shortcuts.GetRootNode()));
  ActiveDegreeView& view = ActiveDegreeCtrl::Instance->View();
  Await([&] { return view.IsLoaded() && view.TaskList() != nullptr && view.TaskList()->GetCount() == 16; },
        "the task list");
  client->RunFor(0.5);
  ExpectRowsClearOfTheHeads(view, "at the top");

  // Dragged to its end, the last row whole in the box.
  ListView& tasks = *view.TaskList();
  test::ScrollIntoView(*client, *tasks.GetView(),
                       [&] { return tasks.GetItemAt(tasks.GetCount())->GetView().get(); });
  client->RunFor(0.5);
  ExpectRowsClearOfTheHeads(view, "at the end");
}

// Before and after the small hours, the morning, the afternoon and the night of the server's day.
INSTANTIATE_TEST_SUITE_P(Hours, VitalityHeadsRoadTest, testing::Values(1, 3, 10, 16, 22),
                         [](const testing::TestParamInfo<int>& hour) {
                           return "At" + std::to_string(hour.param);
                         });

}  // namespace
}  // namespace ostrel
