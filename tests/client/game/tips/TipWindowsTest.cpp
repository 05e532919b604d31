/*
 * Opens the real equipment and item detail windows, reads the texts they show, presses their
 * buttons and checks the requests that reach server_. An item's configuration is registered with
 * Know before the window opens, because the type decides which window appears and the
 * configuration fills its lines. Worn pieces are placed in equip_, and role attributes are set
 * first when a requirement depends on them. Most tests go through Open; those that need special
 * opening parameters or a cell call tips_ directly.
 */
#include <algorithm>

#include "client/game/common/Colors.h"
#include "client/game/compose/ComposeData.h"
#include "client/game/godequip/GodEquipData.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsFixture.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using enum ItemTipFrom;
using testing::IsEmpty;
using testing::SizeIs;

class TipWindowsTest : public TipsFixture {
 protected:
  // Opens the item's window from the bag and lets it build.
  XuiBaseView& Open(const ItemRecord& record, ItemTipFrom from = FROM_BAG) {
    tips_.OpenItem(record, from);
    // Whichever window is open after OpenItem tells how the item was classed. The item window is
    // also the fallback when neither opened, so an item whose configuration is unknown would give
    // a closed window here.
    XuiBaseView& view =
        tips_.GetEquipTip().IsOpen() ? static_cast<XuiBaseView&>(tips_.GetEquipTip()) : tips_.GetItemTip();
    ui_.FinishLoading(view);
    ui_.Step();
    return view;
  }
  void PressButton(const XuiBaseView& view, int button) {
    // Any number other than 1 presses the second button.
    Tap(view.ui.Get(button == 1 ? "btn_operate_1" : "btn_operate_2"));
  }

};

TEST_F(TipWindowsTest, ABagPotionShowsItsLinesAndItsUseButtonUsesIt) {
  ItemConfigRecord potion{.item_id = 42, .name = "金创药", .type = itMedicaments};
  potion.conds = {{UseCondition::ucLevel, 10}};
  Know(potion);
  Hold({Item(5, 42, 3)});
  // Level 20 meets the potion's need of 10, so the requirement does not stand in the way of using
  // it.
  role_.attrs[OBJ_ATTR::CREATURE_LEVEL] = 20;
  XuiBaseView& view = Open(Item(5, 42, 3));
  EXPECT_TRUE(ShowsText("金创药"));
  EXPECT_TRUE(ShowsText("等级：10"));
  EXPECT_TRUE(ShowsText("丢弃"));
  EXPECT_TRUE(ShowsText("使用"));
  PressButton(view, 2);
  const auto uses = server_.Take<CSUseItemReq>();
  ASSERT_THAT(uses, SizeIs(1));
  // The request must name the held stack by its series, 5, not by its item id, 42.
  EXPECT_EQ(uses[0].series, Identity{5});
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(TipWindowsTest, AGiftOpensTheChooserInsteadOfBeingUsed) {
  Know(60, itFunctionItem, "礼包");
  // The row for id 60 is what makes this item a gift: pressing use then opens the chooser, and no
  // use request may be sent at that point.
  ui_.WriteModule("config/server/config/item/ItemGiftConfig", R"({"60": [{"id": 561, "index": 1}]})");
  XuiBaseView& view = Open(Item(6, 60));
  PressButton(view, 2);
  EXPECT_THAT(server_.Take<CSUseItemReq>(), IsEmpty());
  EXPECT_FALSE(view.IsOpen());
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::ItemGiftView));
}

TEST_F(TipWindowsTest, AnItemThatNamesAWindowIdTheClientDoesNotKnowIsStillUsedAndOpensNothing) {
  ItemConfigRecord scroll{.item_id = 61, .name = "卷轴", .type = itFunctionItem};
  // No window has this id. Failing to find one must not stop the use request or keep the detail
  // window open.
  scroll.openId = 424242;
  Know(scroll);
  XuiBaseView& view = Open(Item(6, 61));
  PressButton(view, 2);
  EXPECT_THAT(server_.Take<CSUseItemReq>(), SizeIs(1));
  EXPECT_FALSE(view.IsOpen());
  EXPECT_FALSE(ShowsText("卷轴"));
}

TEST_F(TipWindowsTest, AnItemFromTheStorageIsTakenOut) {
  Know(42, 0, "金创药");
  ItemRecord stored = Item(8, 42);
  stored.storage_id = 1;
  XuiBaseView& view = Open(stored, FROM_STORAGE_ON_BAG_STORAGE);
  EXPECT_TRUE(ShowsText("取出"));
  // Taking out is the only button for this origin, so it sits on the first one.
  PressButton(view, 1);
  EXPECT_THAT(server_.Take<CSMoveItemToBagFromStorage>(), SizeIs(1));
}

TEST_F(TipWindowsTest, ARequirementTheRoleMissesIsShownInRed) {
  ItemConfigRecord book{.item_id = 70, .name = "技能书", .type = itFunctionItem};
  // The book needs profession 2 and the role has 1, so the requirement is missed.
  book.conds = {{UseCondition::ucJob, 2}};
  Know(book);
  role_.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
  Open(Item(9, 70));
  const auto& runs = tips_.GetItemTip().ui.Rich("rich_prof").getElements();
  const auto mage = std::ranges::find_if(runs, [](const XRichElement& run) {
    // Rich text also holds elements other than text; std::get would throw on those, so the
    // alternative is tested first.
    return std::holds_alternative<XRichElementText>(run) && std::get<XRichElementText>(run).text == "法师";
  });
  // An assertion that ends the test, because the next line dereferences the iterator.
  ASSERT_NE(mage, runs.end());
  EXPECT_EQ(std::get<XRichElementText>(*mage).color, Str2C3b("ff3934"));
}

TEST_F(TipWindowsTest, ABagPieceOpensACopyWithTheWornOneBesideIt) {
  ItemConfigRecord sword{.item_id = 11, .name = "屠龙刀", .type = itWeapon};
  sword.attr_list = {{9, 10}, {11, 20}};
  Know(sword);
  // The worn and the bag piece share item id 11 and differ only in series, 1 and 2. The frombody
  // flag marks the worn one, and equip_ must hold it before the window opens so that there is
  // something to compare with.
  ItemRecord worn = Item(1, 11);
  worn.frombody = true;
  equip_.SetDataList({worn});
  XuiBaseView& view = Open(Item(2, 11));
  EquipTip& tip = tips_.GetEquipTip();
  ASSERT_NE(tip.GetCompareTip(), nullptr);
  EXPECT_TRUE(tip.GetCompareTip()->IsOpen());
  EXPECT_EQ(tip.GetCompareTip()->GetFrom(), FROM_EQUIP_COMPARE);
  EXPECT_TRUE(ShowsText("装备"));
  // The copy belongs to the main window and must close along with it.
  view.Close();
  EXPECT_FALSE(tip.GetCompareTip()->IsOpen());
}

TEST_F(TipWindowsTest, ANotCompareOpenerGetsNoCopy) {
  Know(11, itWeapon, "屠龙刀");
  ItemRecord worn = Item(1, 11);
  worn.frombody = true;
  equip_.SetDataList({worn});
  // The setup would allow a comparison, but the flag forbids it; the copy is then not even
  // created, hence the null check below rather than a check for a closed window.
  tips_.OpenItem(Item(2, 11), FROM_NORMAL, {.not_compare = true});
  ui_.FinishLoading(tips_.GetEquipTip());
  EXPECT_EQ(tips_.GetEquipTip().GetCompareTip(), nullptr);
}

TEST_F(TipWindowsTest, AWornPieceIsTakenOffFromItsWindow) {
  Know(11, itWeapon, "屠龙刀");
  ItemRecord worn = Item(1, 11);
  worn.frombody = true;
  equip_.SetDataList({worn});
  XuiBaseView& view = Open(worn, FROM_BAG_EQUIP);
  EXPECT_TRUE(ShowsText("卸下"));
  PressButton(view, 1);
  EXPECT_THAT(server_.Take<CSTakeOffEquip>(), SizeIs(1));
}

TEST_F(TipWindowsTest, APieceListsItsBaseAttributesUnderTheirTitleAndItsObtainWayAtTheBottom) {
  ItemConfigRecord sword{.item_id = 11, .name = "屠龙刀", .type = itWeapon};
  sword.attr_list = {{9, 10}, {11, 20}};
  Know(sword);
  Open(Item(2, 11), FROM_NORMAL);
  const std::vector<std::string> rows = tips_.GetEquipTip().GetAttrTexts();
  // Guards the fixed indexes below: a title, at least one attribute row and the closing line.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "基础属性：");
  EXPECT_THAT(rows[1], testing::HasSubstr("物理攻击"));
  // Types 9 and 11 are the bounds of one pair, so the values 10 and 20 appear as a single range.
  EXPECT_THAT(rows[1], testing::HasSubstr("10-20"));
  EXPECT_EQ(rows.back(), ItemData::Instance->GetItemConfig(11)->getWay);
  EXPECT_FALSE(tips_.GetEquipTip().ui.Get("btn_operate_1").isVisible());  // A plain cell offers no buttons.
}

TEST_F(TipWindowsTest, AWornGodPieceShowsItsGodStrengtheningBesideItsBaseAttributes) {
  GodEquipConfig table;
  // The second index is the strengthen level and matches the level 3 given to the slot below. The
  // table is filled first because the next statement moves it into GodEquipData.
  table.GodEquipPosStrongAttrCfg[5][3] = {{.type = 9, .value = 4}, {.type = 11, .value = 6}};
  GodEquipData god_equip(std::move(table));
  god_equip.SetStrengthList({{.slot = EquipIndex::itGodHatsPos, .strengthen_level = 3}});
  ItemConfigRecord hat{.item_id = 1313, .name = "护腰", .type = itGodHats};
  hat.attr_list = {{9, 10}, {11, 20}};
  Know(hat);
  ItemRecord worn = Item(1, 1313);
  worn.frombody = true;
  equip_.SetDataList({worn});
  Open(*equip_.GetEquip(EquipIndex::itGodHatsPos), FROM_BAG_EQUIP);
  const std::vector<std::string> rows = tips_.GetEquipTip().GetAttrTexts();
  const auto attack = std::ranges::find_if(
      rows, [](const std::string& row) { return row.find("物理攻击") != std::string::npos; });
  ASSERT_NE(attack, rows.end());
  // The row shows the sum of base and strengthening, 10 + 4 and 20 + 6, and then repeats the
  // strengthening part alone as 4-6.
  EXPECT_THAT(*attack, testing::HasSubstr("14-26"));
  EXPECT_THAT(*attack, testing::HasSubstr("强化：4-6"));
}

// The badge cell of the compose window names its office level; its detail shows that office.
TEST_F(TipWindowsTest, AnOfficeBadgeShowsItsOfficesNameAndAttributes) {
  constexpr uint16_t BADGE = 845;
  ComposeTables tables;
  tables.office_levels.resize(12);
  // Office levels count from 1 and the rows from 0, so level 12 in the cell below finds index 11.
  // The vector is resized to 12 to make that row exist.
  tables.office_levels[11].jobs[1] = {.name = "校尉",
                                      .attrs = {{.type = 9, .value = 5}, {.type = 11, .value = 8}}};
  tables.office_id[1] = BADGE;
  ComposeData compose(std::move(tables));
  ItemConfigRecord badge{.item_id = BADGE, .name = "官印", .type = itHelmet};
  badge.attr_list = {{9, 100}, {11, 200}};
  Know(badge);
  // The office level travels in the cell and not in the item's configuration, so this test passes
  // a CellItem instead of a record.
  tips_.OpenItem(CellItem{.item_id = BADGE, .num = 1, .is_bind = false, .office_level = 12}, FROM_NORMAL, {});
  ui_.FinishLoading(tips_.GetEquipTip());
  ui_.Step();
  // The office's name is put in front of the item's own name.
  EXPECT_TRUE(ShowsOnTop("校尉官印"));
  // Captured once, so that both searches below look at the same drawing.
  const auto records = RecordingCanvas::Capture();
  const auto drawn = [&records](std::string_view text) {
    return std::ranges::any_of(records, [text](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::TEXT && record.content.find(text) != std::string::npos;
    });
  };
  EXPECT_TRUE(drawn("5-8"));
  EXPECT_FALSE(drawn("100-200"));  // The badge's own attributes give way to the office's.
}

}  // namespace
}  // namespace ostrel::test
