/*
 * Opens a role panel on a small inline layout and checks its equipment cells, names and figure.
 * OwnRole plays the main role: the panel reads the worn items and the look through its ports and
 * hears of changes through signals and global events. A test therefore changes the data first and
 * then fires the matching signal, because the data alone redraws nothing. Once the panel is given
 * another role, it must ignore these signals.
 */
#include "client/gameui/displays/RoleInfoView.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/vo/BaseVo.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace EquipIndex;

// layout_equip and layout_equip3 hold two cells each and form the ordinary pages; layout_equip2
// holds the single cell of the god page. That is why the tests expect four items or one.
constexpr char PANEL_LAYOUT[] = R"({"t": "ph", "x": 500, "y": 300, "c": [
  {"t": "layout", "n": "layout_equip", "x": -250, "w": 140, "h": 160, "c": [
    {"t": "ph", "n": "ph_equip_cell_0", "x": 40, "y": 40}, {"t": "ph", "n": "ph_equip_cell_4", "x": 40, "y": 120}]},
  {"t": "layout", "n": "layout_equip2", "x": -250, "w": 140, "h": 160, "c": [
    {"t": "ph", "n": "ph_equip_cell2_1", "x": 40, "y": 40}]},
  {"t": "layout", "n": "layout_equip3", "x": 100, "w": 140, "h": 160, "c": [
    {"t": "ph", "n": "ph_equip_cell3_0", "x": 40, "y": 40}, {"t": "ph", "n": "ph_equip_cell3_2", "x": 40, "y": 120}]},
  {"t": "btn", "n": "btn_shengqi", "y": -100, "pn": "res/xui/role/btn_shengqi.png"},
  {"t": "text", "n": "label_role_name", "x": -100, "y": 220, "w": 200, "h": 24},
  {"t": "rich", "n": "rich_marry_text", "x": -100, "y": 190, "w": 200, "h": 24}]})";

CellItem Item(int id) {
  return {.item_id = id, .num = 1};
}

// The main role, as its record, its equipment and the scene have it.
struct OwnRole : test::FakeRole, EquipPort, RoleFigurePort {
  bool RoleInfoIsOk() const override { return is_known; }
  WornItems GetDataList() const override { return worn; }
  AnyValue GetGridData(int slot) const override { return worn.contains(slot) ? worn.at(slot) : AnyValue(); }
  Subscription NotifyDataChangeCallBack(ChangeObserver observer) override {
    return worn_changed.Connect(observer);
  }
  // There is no look until the role is known. The body is kept apart from the record, so a test
  // can change one without the other.
  std::optional<RoleLook> GetMainRole() const override {
    return is_known ? std::optional(RoleLook{.vo = RoleCard::Of(vo), .role_res_id = body}) : std::nullopt;
  }

  MainRoleVo vo;
  bool is_known = true;
  int body = 1;
  WornItems worn{{Weapon, Item(1)}, {itGodDressPos, Item(2)}, {MindAtack, Item(3)}, {MarryRing, Item(4)}};
  // A value names the one slot that changed; an empty optional means that the whole set has to be
  // read again.
  Signal<std::optional<int>> worn_changed;
  EquipPort::Binding equip_binding{*this};
  RoleFigurePort::Binding figure_binding{*this};
};

class RoleInfoViewTest : public testing::Test {
 protected:
  void Open() {
    role.vo.name = "青岚";
    panel->CreateViewByUIConfig(test::InlineLayout(PANEL_LAYOUT));
    HandleRenderUnit->AddUi(panel->GetView());
    // The role is set after the view has been built and put on screen, and the short run lets the
    // panel draw it.
    panel->SetRoleData(role.vo);
    ui.RunFor(0.1);
  }
  // The items of the cells that show, in slot order; 0 for an empty cell.
  std::vector<int> ShownItems() const {
    std::vector<int> ids;
    for (int slot = 0; slot <= EquipMaxIndex; ++slot) {
      const GridCell* cell = panel->GetOneGirdCell(slot);
      // Slots without a cell in the layout and cells on the hidden page are left out, so the
      // result also tells which page is open.
      if (cell && cell->GetView()->isVisibleInTree())
        ids.push_back(cell->GetItem().value_or(CellItem()).item_id);
    }
    return ids;
  }
  static std::string Body() {
    const auto layers = test::FindAll<AnimateSprite>();
    return layers.empty() ? "" : layers[0]->getAnimateName();
  }
  void TapSlot(int slot) const { test::Tap(panel->GetOneGirdCell(slot)->GetView()); }

  test::TestUi ui;
  test::FakeItems items;
  OwnRole role;
  std::unique_ptr<RoleInfoView> panel = std::make_unique<RoleInfoView>();
};

TEST_F(RoleInfoViewTest, TheSwitchTradesTheOrdinaryPagesForTheGodPage) {
  Open();
  EXPECT_THAT(ShownItems(), ElementsAre(1, 0, 4, 3));
  const Node& button = panel->ui.Button("btn_shengqi");
  test::Tap(button);
  EXPECT_THAT(ShownItems(), ElementsAre(2));
  // The button's last image is its caption, which now offers the way back to the ordinary pages.
  EXPECT_EQ(test::FindAll<XImage>(&button).back()->getTexturePath(), "res/xui/role/btn_juese_txt.png");
  test::Tap(button);
  EXPECT_THAT(ShownItems(), ElementsAre(1, 0, 4, 3));
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(RoleInfoViewTest, FollowsTheOwnEquipmentAndKeepsTheSelection) {
  Open();
  TapSlot(Weapon);
  role.worn[Weapon] = Item(5);
  role.worn.erase(MarryRing);
  role.worn.erase(MindAtack);
  // MindAtack has been taken off too but is not announced, so its cell must go on showing item 3
  // until the full refresh below.
  for (const int slot : {Weapon, MarryRing}) role.worn_changed.Emit(slot);
  role.worn_changed.Emit(EquipMaxIndex);
  EXPECT_THAT(ShownItems(), ElementsAre(5, 0, 0, 3));
  EXPECT_TRUE(panel->GetOneGirdCell(Weapon)->IsSelect());

  role.worn_changed.Emit({});
  EXPECT_THAT(ShownItems(), ElementsAre(5, 0, 0, 0));
  role.worn[Decoration] = Item(6);
  // Decoration changes without a slot signal; this global event is enough to make the panel read
  // the equipment again.
  GlobalEventSystem->Fire(OtherEventType::EQUIP_STRENGTHEN_CHANGE);
  EXPECT_THAT(ShownItems(), ElementsAre(5, 6, 0, 0));

  panel.reset();
  // Emitting with the panel gone checks that its subscription ended with it.
  role.worn_changed.Emit({});
}

TEST_F(RoleInfoViewTest, FollowsTheOwnNamesAndLook) {
  Open();
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("青岚", "未婚"));
  role.changes.Emit({.name = "name", .text = "白露"});
  role.changes.Emit({.name = "partner_name", .text = "{face;1}"});
  // The partner's name appears as plain text: its braces are not turned into a face picture.
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("白露", "{face;1}的夫君"));

  role.body = 2;
  role.SetAttr(OBJ_ATTR::CREATURE_HP, 1);
  // The port already reports body 2, but a change of health does not redraw the figure; the model
  // id below does.
  EXPECT_EQ(Body(), "big_role_1_stand_4");
  role.SetAttr(OBJ_ATTR::ENTITY_MODEL_ID, 2);
  EXPECT_EQ(Body(), "big_role_2_stand_4");
}

TEST_F(RoleInfoViewTest, DrawsTheFigureOnceTheRoleIsKnown) {
  role.is_known = false;
  Open();
  EXPECT_EQ(Body(), "");
  role.is_known = true;
  // The figure was left out while the role was unknown, and this event makes the panel ask for it
  // again.
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(Body(), "big_role_1_stand_4");
}

TEST_F(RoleInfoViewTest, AnotherRoleStaysAsGivenAndItsItemsOpenAsForeign) {
  Open();
  TapSlot(Weapon);
  RoleCard other{.name = "远山"};
  other.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 3);
  panel->SetRoleData(other, {{MindAtack, Item(9)}});
  // These two changes belong to the main role and must not touch the panel, which now shows
  // another one.
  role.worn_changed.Emit({});
  role.SetAttr(OBJ_ATTR::ACTOR_SEX, 1);
  EXPECT_THAT(ShownItems(), ElementsAre(0, 0, 0, 9));
  EXPECT_EQ(Body(), "big_role_3_stand_4");
  EXPECT_TRUE(test::ShowsText("远山"));

  TapSlot(Weapon);
  TapSlot(MindAtack);
  // Three taps but two tips: the weapon slot of the other role is empty and opens nothing. The
  // first tip dates from the main role, hence its different origin.
  ASSERT_EQ(items.tips.size(), 2);
  EXPECT_EQ(items.tips[0].from, ItemTipFrom::FROM_BAG_EQUIP);
  EXPECT_EQ(items.tips[1].from, ItemTipFrom::FROM_OTHER_ROLE);
  EXPECT_EQ(items.tips[1].item.item_id, 9);
}

}  // namespace
}  // namespace ostrel
