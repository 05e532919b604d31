/*
 * Drives attribute rows through a real list and checks the text, colours, progress bar and
 * countdown they end up with. The fixture connects, opens the role window and borrows its row
 * layout for a list of its own. A test writes attributes into the shared role record, hands the
 * list one row description and then reads the row's labels. Attributes have to be set before the
 * row is shown, and time moves when the test advances the rig, so countdown values can be compared
 * exactly.
 */
#include "client/game/role/view/RoleAttrItem.h"

#include <gmock/gmock.h>

#include <optional>

#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/widgets/ListView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "support/LoginRig.h"

namespace ostrel {
namespace {

using testing::IsEmpty;
using namespace OBJ_ATTR;

// The first text of a label and its colour.
struct Label {
  std::string text;
  Color3B color;
};
// Gives an empty label when the rich text has no elements or starts with something other than
// text, so a missing text fails a comparison instead of dereferencing null.
Label LabelOf(const RoleAttrItem& item, std::string_view name) {
  const auto& elements = item.ui.Get<XRichText>(name).getElements();
  if (elements.empty()) return {};
  const auto* text = std::get_if<XRichElementText>(&elements.front());
  return text != nullptr ? Label{text->text, text->color} : Label{};
}

// Rows built on the role window's own row layout, in a list of the test's.
class RoleAttrItemTest : public test::LoginRig {
 protected:
  RoleAttrItemTest() {
    Connect();
    // Opening, loading and stepping come before the list is made, because its placeholder and row
    // layout are looked up in the loaded window.
    ViewManager::Instance->Open(ViewName::Role);
    XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::Role);
    ui.FinishLoading(view);
    ui.Step();
    list_.emplace();
    list_->CreateView(view.ui.Ph("ph_zhu_attr_list"), {.ui_config = view.ui.Ph("ph_role_attr_item")});
  }
  ~RoleAttrItemTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  // Replaces the list's data with one row and runs the rig briefly before dereferencing the item.
  // Positions count from 1, so the single row is at 1.
  RoleAttrItem& Show(const RoleAttrRow& row) {
    list_->SetDataList(std::vector<RoleAttrRow>{row});
    ui.RunFor(0.1);
    return *list_->GetItemAt(1);
  }
  static void Set(int slot, double value) { RoleData::Instance->SetAttr(slot, value); }
  std::string Value() { return LabelOf(*list_->GetItemAt(1), "lbl_attr_value").text; }

  RoleCtrl role_ctrl_;
  TimeCtrl time_;
  // Optional so that it can be built in the constructor body, after the window is open. Declared
  // last, it is destroyed before the two controllers above it.
  std::optional<ListOf<RoleAttrItem>> list_;
};

TEST_F(RoleAttrItemTest, EachLookFormatsItsValueAndColours) {
  Set(CREATURE_HP, 350);
  Set(CREATURE_MAX_HP, 700);
  Set(CREATURE_PHYSICAL_ATTACK_MIN, 10);
  Set(CREATURE_PHYSICAL_ATTACK_MAX, 25);
  // Rates are stored in hundredths of a percent: 1234 shows as 12.34% and 250 as 2.50%, keeping
  // the trailing zero.
  Set(ACTOR_CRIT_RATE, 1234);
  Set(ACTOR_BOSSCRITRATE, 250);
  Set(CREATURE_LUCK, 3);
  Set(ACTOR_PK_VALUE, 7);
  struct Case {
    RoleAttrRow row;
    std::string value;
    std::optional<double> bar;  // The percent of a shown bar.
    bool red;
  };
  // Expected colours are fixed once here; the PK value is the one case that turns both the name
  // and the value red.
  const Color3B name_colour = COLOR4B::BrulyWood.rgb();
  const Color3B value_colour = COLOR4B::OldLace.rgb();
  const Color3B red = COLOR4B::Red.rgb();
  for (const Case& c : {
           Case{RoleAttrRow::Pair(CREATURE_HP, CREATURE_MAX_HP), "350/700", 50, false},
           Case{RoleAttrRow::Pair(CREATURE_MP, CREATURE_MAX_MP), "0/0", 0, false},  // Before any maximum.
           Case{RoleAttrRow::Pair(CREATURE_PHYSICAL_ATTACK_MIN, CREATURE_PHYSICAL_ATTACK_MAX),
                "10-25",
                {},
                false},
           Case{RoleAttrRow::Single(ACTOR_CRIT_RATE), "12.34%", {}, false},
           Case{RoleAttrRow::Single(ACTOR_BOSSCRITRATE), "2.50%", {}, false},
           Case{RoleAttrRow::Single(CREATURE_LUCK), "3", {}, false},
           Case{RoleAttrRow::Single(ACTOR_CRIT_POWER), "0", {}, false},  // Not in the record.
           Case{RoleAttrRow::Single(ACTOR_PK_VALUE), "7", {}, true},
       }) {
    // A fresh list each time, so that a row without a bar is seen as built from nothing.
    list_->SetDataList(std::vector<RoleAttrRow>{});
    RoleAttrItem& item = Show(c.row);
    const Label name = LabelOf(item, "lbl_attr_name");
    const Label value = LabelOf(item, "lbl_attr_value");
    EXPECT_EQ(value.text, c.value) << c.row.attr;
    EXPECT_FALSE(name.text.empty()) << c.row.attr;
    EXPECT_EQ(name.color, c.red ? red : name_colour) << c.row.attr;
    EXPECT_EQ(value.color, c.red ? red : value_colour) << c.row.attr;
    const XLoadingBar* bar = item.GetBar();
    // A hidden bar counts as no bar, so the row passes whether it never built one or has put it
    // away.
    EXPECT_EQ(bar != nullptr && bar->isVisible(), c.bar.has_value()) << c.row.attr;
    if (c.bar && bar != nullptr) EXPECT_DOUBLE_EQ(bar->getPercent(), *c.bar) << c.row.attr;
  }
}

TEST_F(RoleAttrItemTest, ARowGivenOtherDataHidesTheBarItBuilt) {
  Set(CREATURE_HP, 350);
  Set(CREATURE_MAX_HP, 700);
  Set(ACTOR_CRIT_RATE, 1234);
  // The bar's address is remembered here to prove later that the row reuses it.
  RoleAttrItem& item = Show(RoleAttrRow::Pair(CREATURE_HP, CREATURE_MAX_HP));
  const XLoadingBar* bar = item.GetBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());

  // The list is not emptied in between, so the same item object receives the new data and has to
  // undo what the pair left behind.
  RoleAttrItem& same = Show(RoleAttrRow::Single(ACTOR_CRIT_RATE));
  ASSERT_EQ(&same, &item);
  EXPECT_EQ(Value(), "12.34%");
  EXPECT_EQ(item.GetBar(), bar);  // Kept, not built again.
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(RoleAttrItemTest, TheDeathRefreshTimeCountsDownEachSecond) {
  // The attribute holds the moment of the end, not a duration: server time plus 90 seconds reads
  // as 00:01:30.
  Set(ACTOR_DIERRFRESHCD, time_.GetServerTime() + 90);
  RoleAttrItem& item = Show(RoleAttrRow::Single(ACTOR_DIERRFRESHCD));
  EXPECT_EQ(Value(), "00:01:30");
  EXPECT_TRUE(item.IsCountingDown());
  ui.RunFor(1);
  EXPECT_EQ(Value(), "00:01:29");
  // 89 seconds remain, so 90 more pass the end; the text stops at zero instead of going negative,
  // and the countdown is dropped.
  ui.RunFor(90);
  EXPECT_EQ(Value(), "00:00:00");
  EXPECT_FALSE(item.IsCountingDown());
}

TEST_F(RoleAttrItemTest, ADeathRefreshTimeUnsetOrPastStartsNoCountdown) {
  for (const double offset : {-5.0, 0.0}) {
    // Offset 0 stands for the unset attribute and writes a plain 0, while -5 writes an end five
    // seconds ago.
    Set(ACTOR_DIERRFRESHCD, offset == 0 ? 0 : time_.GetServerTime() + offset);
    RoleAttrItem& item = Show(RoleAttrRow::Single(ACTOR_DIERRFRESHCD));
    EXPECT_EQ(Value(), "00:00:00") << offset;
    EXPECT_FALSE(item.IsCountingDown()) << offset;
  }
}

TEST_F(RoleAttrItemTest, AFlushReplacesTheRunningCountdownAndARemovedRowStopsIt) {
  Set(ACTOR_DIERRFRESHCD, time_.GetServerTime() + 10);
  Show(RoleAttrRow::Single(ACTOR_DIERRFRESHCD));
  Set(ACTOR_DIERRFRESHCD, time_.GetServerTime() + 3600 * 30);  // Hours are not wrapped at a day.
  RoleAttrItem& item = Show(RoleAttrRow::Single(ACTOR_DIERRFRESHCD));
  EXPECT_EQ(Value(), "30:00:00");
  ui.RunFor(12);  // Past the end of the first countdown, which would have shown zero.
  EXPECT_EQ(Value(), "29:59:48");
  EXPECT_TRUE(item.IsCountingDown());

  list_->SetDataList(std::vector<RoleAttrRow>{});  // The row is deleted while it counts.
  ui.RunFor(3);  // A tick on a deleted row would be caught by the sanitizer.
  EXPECT_EQ(list_->GetItemAt(1), nullptr);
}

}  // namespace
}  // namespace ostrel
