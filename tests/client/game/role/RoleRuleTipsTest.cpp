/*
 * Tests the lines of the rule tips and the window that shows them. BuildRuleTipLines gathers the
 * lines of one tip from the role, the worn equipment, the growth port and the language table, and
 * the window displays that same list. Most tests call the builder directly and look for single
 * lines, so they do not depend on the rest of the tip. The last one opens the window and checks
 * what is drawn.
 */
#include "client/game/role/view/RoleRuleTips.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/role/RoleCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/GrowthSuitPort.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/LoginRig.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Fixed growth data with a single suit tier and a single stone tier. Only the worn flags change,
// and a test sets them before it builds the lines.
class FakeGrowth : public GrowthSuitPort {
 public:
  std::map<int, bool> GetGodWornFlags() const override { return worn; }
  std::vector<std::string> GetGodEquipNames() const override {
    return {"一", "二", "三", "四", "五", "六", "七", "八"};
  }
  std::vector<SuitTierRow> GetGodSuitRows() const override {
    return {{.level = 2, .attr = {{.type = 5, .value = 10}}}};
  }
  std::vector<StoneTierRow> GetStoneTiers() const override {
    return {{.count = 2, .level = 1, .prop = {{.type = 13, .value = 4}}}};
  }
  int GetInlaidStoneCount(int) const override { return 0; }

  std::map<int, bool> worn;
  // Declared last, so the port is bound once worn exists and released before it is destroyed.
  Binding binding{*this};
};

class RoleRuleTipsTest : public test::LoginRig {
 protected:
  RoleRuleTipsTest() {
    Connect();
    RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_PROF, 1);  // Profession 1 does not show type 13.
  }
  // An error logged anywhere in a test fails it, also when its lines came out right.
  ~RoleRuleTipsTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  RoleCtrl role_ctrl_;
  EquipmentData equipment_;
  FakeGrowth growth_;
};

TEST_F(RoleRuleTipsTest, WithoutStrengtheningTheFirstTierIsNextAtZeroOfZero) {
  const auto lines = BuildRuleTipLines(RoleRuleTipsView::EquipUp);
  EXPECT_THAT(lines, Contains(Language::Text("ruleTips", "lan3")));
  // The expected line comes from the language table as well, so the test pins the three numbers
  // and not the wording.
  EXPECT_THAT(lines, Contains(Language::Format("ruleTips", "lan4", 3, 0, 0)));
}

TEST_F(RoleRuleTipsTest, SevenGodPiecesCountSevenOfEightAndTheEmptyOneDoesNotQualify) {
  // Slot 8 gets no entry at all, and a missing flag counts as not worn, which gives 7/8 below.
  for (int slot = 1; slot <= 7; ++slot) growth_.worn[slot] = true;
  const auto lines = BuildRuleTipLines(RoleRuleTipsView::GodSuit);
  EXPECT_THAT(lines, Contains(Language::Text("GodEquipRuleTips", "lan3")));
  EXPECT_THAT(lines, Contains("穿戴神装（7/8）"));
  // Both parts have to be found in the same line: a worn piece is named in green and a missing one
  // in grey.
  EXPECT_THAT(lines, Contains(AllOf(HasSubstr("{wordcolor;1cf21c;七}"), HasSubstr("{wordcolor;a6a6a6;八}"))));
}

TEST_F(RoleRuleTipsTest, WithoutLinkPalPiecesTheFirstLinkPalSuitIsCurrentAndNext) {
  const auto lines = BuildRuleTipLines(RoleRuleTipsView::LinkPal);
  // With nothing worn the same suit appears twice, as the current one and as the next one with 0
  // of 2 pieces.
  EXPECT_THAT(lines, Contains("当前套装：suit9"));
  EXPECT_THAT(lines, Contains("suit9（0/2）"));
}

TEST_F(RoleRuleTipsTest, TheStoneTipKeepsTheTypesOfOtherProfessions) {
  EXPECT_THAT(BuildRuleTipLines(RoleRuleTipsView::StoneSuit), Contains(HasSubstr("4")));
  // The stone tier's only bonus is of type 13, and this tip lists it although the role's
  // profession does not show that type.
  EXPECT_THAT(BuildRuleTipLines(RoleRuleTipsView::StoneSuit).back(), HasSubstr("魔攻"));
  // A number that is no known tip gives an empty list instead of an error.
  EXPECT_THAT(BuildRuleTipLines(6), IsEmpty());
}

TEST_F(RoleRuleTipsTest, OpeningAtATipBuildsItsLines) {
  // The argument that picks a page in other windows picks the tip here.
  ViewManager::Instance->Open(ViewName::RoleRule, RoleRuleTipsView::LinkPal);
  auto& view = static_cast<RoleRuleTipsView&>(*ViewManager::Instance->GetView(ViewName::RoleRule));
  ui.FinishLoading(view);
  ui.RunFor(0.2);
  EXPECT_EQ(view.GetDataList(), BuildRuleTipLines(RoleRuleTipsView::LinkPal));
  // Every line is drawn on the panel's background, which is drawn first and grows to hold them all.
  Rect background;
  // Counts the texts met so far. The records come in drawing order, so a background image found
  // after a text would lie over it.
  size_t texts = 0;
  for (const RecordingCanvas::Record& record : test::CaptureOf(view.ui.Layout("layout_rule_root"))) {
    if (record.kind == RecordingCanvas::Kind::IMAGE &&
        test::PictureName(record) == "res/xui/common/img9_126.png") {
      EXPECT_EQ(texts, 0u) << "the background lies over a line";
      // The first piece is taken as it is; joined with the empty box at the origin, the area would
      // stretch to the point 0, 0.
      if (background.isEmpty()) background = record.bounds;
      // The far edges are worked out before x and y move, since maxX is x plus width. A box from
      // 10 to 30 joined with one from 5 to 20 keeps its right edge at 30 and gets width 25; with x
      // moved first, the edge would come out as 25.
      const double right = std::max(background.maxX(), record.bounds.maxX());
      const double top = std::max(background.maxY(), record.bounds.maxY());
      background.x = std::min(background.x, record.bounds.x);
      background.y = std::min(background.y, record.bounds.y);
      background.width = right - background.x;
      background.height = top - background.y;
    } else if (record.kind == RecordingCanvas::Kind::TEXT && !record.content.empty()) {
      ++texts;
      EXPECT_TRUE(test::BoxLiesWithin(record.bounds, background)) << test::Describe(record);
    }
  }
  // Makes sure that lines were really drawn, as the loop checks nothing if it meets no text.
  EXPECT_GT(texts, 1u);
}

}  // namespace
}  // namespace ostrel
