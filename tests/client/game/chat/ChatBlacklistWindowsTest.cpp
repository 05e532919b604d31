// The chat's own blacklist windows, which nothing in the game opens: each is made, shown and driven here.

#include <gmock/gmock.h>

#include "client/game/chat/view/AddBlacklistView.h"
#include "client/game/chat/view/BlacklistView.h"
#include "client/game/society/SocietyData.h"
#include "client/ports/SocietyPort.h"
#include "engine/base/Log.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Member-wise equality lets a matcher compare whole requests, so a wrong operation, list, id or
// name alone fails the expectation.
struct Request {
  SOCIETY_OPERATE_TYPE operation;
  SOCIETY_RELATION_TYPE list;
  int32_t role_id;
  std::string name;
  bool operator==(const Request&) const = default;
};

struct FakeSociety : SocietyPort {
  void AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE operation, SOCIETY_RELATION_TYPE list, int32_t role_id,
                              const std::string& role_name) override {
    // Only records the call. The blacklist in the test's data stays as it was until the test
    // replaces it itself.
    asked.push_back({operation, list, role_id, role_name});
  }
  std::vector<Request> asked;
  Binding binding{*this};
};

// Profession and level are the same for each entry; the sex decides the colour of the name in the
// row, 0 cyan and 1 pink.
RelationEntry Blacked(int64_t id, std::string name, int sex) {
  return {.type = SOCIETY_RELATION_TYPE::BLACKLIST,
          .role_id = id,
          .name = std::move(name),
          .prof = 1,
          .level = 30,
          .sex = sex};
}

class ChatBlacklistWindowsTest : public testing::Test {
 protected:
  ChatBlacklistWindowsTest() {
    role.name = "me";
    // The middle entry differs in sex from its neighbours, so a row drawn with another row's data
    // shows the wrong colour.
    data.SetFullList({Blacked(7, "甲", 0), Blacked(8, "乙", 1), Blacked(9, "丙", 0)});
  }
  // Runs before the members are destroyed, so the log can still be read, and holds every test here
  // to a log without errors.
  ~ChatBlacklistWindowsTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }
  // Loading has to finish before a test looks up widgets by name; the frames run after it let the
  // rows fill.
  void Open() {
    view->Open();
    ui.FinishLoading(*view);
    ui.RunFor(0.1);
  }
  // Asks the list afresh on each call, so after a refresh the tests see the current rows and hold
  // no stale pointers.
  std::vector<BlacklistRender*> Rows() { return view->GetList()->GetAllItems(); }

  test::TestUi ui;
  test::Notices notices;
  test::FakeRole role;
  SocietyData data;
  FakeSociety society;
  // Declared last, so the window is built after the role, the data and the port it works with, and
  // destroyed before them.
  std::unique_ptr<BlacklistView> view = NewView<BlacklistView>();
};

TEST_F(ChatBlacklistWindowsTest, TheListShowsTheBlacklistAndRemovesTheTickedRows) {
  Open();
  ASSERT_TRUE(view->IsOpen());
  EXPECT_TRUE(view->IsModal());
  ASSERT_EQ(Rows().size(), 3u);
  EXPECT_EQ(Rows()[1]->ui.Text("lbl_name").getString(), "乙");
  EXPECT_EQ(Rows()[1]->ui.Text("lbl_name").getColor(), (Color3B{219, 112, 219}));
  EXPECT_EQ(Rows()[0]->ui.Text("lbl_name").getColor(), (Color3B{0, 255, 255}));
  // The stripe on odd rows only, counted from 1.
  EXPECT_TRUE(Rows()[0]->ui.Image("img9_bg").isVisible());
  EXPECT_FALSE(Rows()[1]->ui.Image("img9_bg").isVisible());
  EXPECT_TRUE(Rows()[2]->ui.Image("img9_bg").isVisible());

  // A tap toggles the tick. The first row is tapped once and the third three times, so both end
  // ticked; the second is left alone.
  test::Tap(Rows()[0]->ui.Button("btn_tick"));
  test::Tap(Rows()[2]->ui.Button("btn_tick"));
  test::Tap(Rows()[2]->ui.Button("btn_tick"));
  test::Tap(Rows()[2]->ui.Button("btn_tick"));
  EXPECT_TRUE(Rows()[0]->ui.Image("img_tick").isVisible());
  test::Tap(view->ui.Button("btn_remove_black"));
  // One request goes out for each ticked row, in row order: 7, then 9.
  EXPECT_THAT(society.asked,
              ElementsAre(Request{SOCIETY_OPERATE_TYPE::DEL, SOCIETY_RELATION_TYPE::BLACKLIST, 7, "甲"},
                          Request{SOCIETY_OPERATE_TYPE::DEL, SOCIETY_RELATION_TYPE::BLACKLIST, 9, "丙"}));

  // A refresh re-reads the list and clears every tick.
  data.SetFullList({Blacked(9, "丙", 0)});
  // The new data reaches the rows through this call; the row for 9, ticked before, has to come
  // back without its tick.
  view->Flush();
  ui.RunFor(0.1);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_FALSE(Rows()[0]->IsChosen());
  EXPECT_FALSE(Rows()[0]->ui.Image("img_tick").isVisible());

  test::Tap(view->ui.Button("btn_close_black"));
  EXPECT_FALSE(view->IsOpen());
}

TEST_F(ChatBlacklistWindowsTest, TheAddWindowOpensFromTheListAndRefusesKnownAndOwnNames) {
  Open();
  test::Tap(view->ui.Button("btn_add_black"));
  // The list window owns the add window, which loads on its own and so needs its own wait before
  // its widgets are used.
  AddBlacklistView& add = view->GetAddView();
  ui.FinishLoading(add);
  ui.RunFor(0.1);
  ASSERT_TRUE(add.IsOpen());
  // An empty name is dropped without a word, a listed name and the player's own each bring a
  // notice, and an unknown name is asked for.
  const struct {
    std::string name;
    bool asked;
    std::vector<std::string> shown;
  } cases[] = {{"", false, {}},
               {"乙", false, {"该玩家已在黑名单中"}},
               {"me", false, {"不能添加自己"}},
               {"丁", true, {}}};
  for (const auto& c : cases) {
    society.asked.clear();
    // Notices pile up over the cases, so the count taken here marks where this case's own begin.
    const size_t before = notices.Shown().size();
    add.ui.Edit("edit_black_name").setText(c.name);
    test::Tap(add.ui.Button("btn_add_black_ok"));
    // The box is emptied whatever the outcome, refusals included.
    EXPECT_EQ(add.ui.Edit("edit_black_name").getText(), "") << c.name;
    // The box yields a name only, so the request carries role id 0.
    if (c.asked)
      EXPECT_THAT(society.asked, ElementsAre(Request{SOCIETY_OPERATE_TYPE::ADD,
                                                     SOCIETY_RELATION_TYPE::BLACKLIST, 0, c.name}));
    else
      EXPECT_THAT(society.asked, IsEmpty()) << c.name;
    ui.RunFor(0.1);
    const std::vector<std::string> all = notices.Shown();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.shown)
        << c.name;
  }
}

TEST_F(ChatBlacklistWindowsTest, BindingAnEmptyHandlerIsLoggedAndBindsNothing) {
  Open();
  // The braces make an empty handler, which has to end in a log line and not in a failure.
  BlacklistView::BindClick(view->ui, "btn_close_black", {});
  EXPECT_TRUE(ui.log.Contains("绑定单击事件为空"));
}

}  // namespace
}  // namespace ostrel
