/*
 * Runs the consignment window, with one page for browsing the market and one for selling bag items
 * and seeing one's own listings. Each page is built when it is first loaded, and from then on a
 * flush redraws whichever page is on show. Flushes come from bag changes, a repeating timer and
 * the view's own edits. Listings and filter choices live in ConsignData, requests leave through
 * ConsignCtrl, and the view itself holds only the item waiting to be sold and its widgets.
 * ReleaseCallBack drops the widgets and clears the built flags, so the next load starts afresh.
 */
#include "client/game/consign/ConsignView.h"

#include <charconv>

#include "client/audio/AudioManager.h"
#include "client/core/RenderUnit.h"
#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/consign/ConsignCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/tips/EquipTip.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/TabbarTwo.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/Log.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 100;
constexpr double TAB_SPACING = 15;
constexpr int GRID_COLUMNS = 5;
constexpr int GRID_ROWS = 5;
constexpr double NAME_FONT_SIZE = 18;
constexpr int SHIELD_ZORDER = -1;
constexpr double SHIELD_FALLBACK_SIZE = 4096;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Can be null, so callers test it before use.
ConsignData* Data() {
  return ConsignData::Instance;
}

// The field beside each filter button, which opens the same popup.
struct Filter {
  std::string_view tag, button, field, label;
};
// The tag is the key ConsignData uses for the filter, and the label is the text that shows its
// current entry. The tags are string literals, so the click handlers can keep views of them
// without owning a copy.
constexpr Filter FILTERS[] = {
    {"type", "btn_species", "img9_type_bg", "txt_type"},
    {"level", "btn_level", "img9_level_bg", "txt_level"},
    {"profession", "btn_profession", "img9_profession_bg", "txt_profession"},
};

}  // namespace

ConsignView::ConsignView() : XuiBaseView(ViewName::Consign) {
  using namespace TabIndex;
  is_modal = true;
  def_index = consign_buy_item;
  titlePath = ResPath::GetConsign("consign_title");
  // The own page is made of two layouts that take turns, see ShowOwnListings. The choice popup
  // belongs to the market page and is made visible by OpenChoice.
  config_tab = {
      {"common_new_ui_cfg", "layout_common_frame", {consign_buy_item, consign_my_item}},
      {"consign_ui_cfg", "layout_buy_item", {consign_buy_item}},
      {"consign_ui_cfg", "layout_consign_item", {consign_my_item}},
      {"consign_ui_cfg", "layout_my_consign", {consign_my_item}, false},
      {"consign_ui_cfg", "layout_choice_list", {consign_buy_item}, false},
  };
}

// One column of tabs beside the window, one a page, numbered as the pages are; made with the layout.
void ConsignView::ShowTab(int index) {
  XLayout* root = GetRootNode();
  // Called from loading, opening and page changes alike; a call without a root node or a page is
  // ignored, and whichever valid call comes first makes the tabs.
  if (root == nullptr || index == NO_INDEX) return;
  if (!tabs_) {
    tabs_.emplace();
    tabs_->keep_on_screen = true;
    tabs_->CreateWithNameList(
        *root, TabbarPosDef::GroupX, TabbarPosDef::GroupY, [this](int page) { ChangeToIndex(page); },
        Language::List("Consign", "TabGroup"), true, ResPath::GetCommon("011_toggle"));
    tabs_->SetSpaceInterval(TAB_SPACING);
    tabbar = &*tabs_;
    if (ViewManager::Instance != nullptr) ViewManager::Instance->RegsiterTabFunUi(ViewName::Consign, &*tabs_);
  }
  tabs_->ChangeToIndex(index);
}

// Reduces typed text to a price. Everything but the digits 0 to 9 is dropped, so "12a3" becomes
// "123" and "1.50" becomes "150". Leading zeros stay, which Sell can still read as a number.
ConsignView::PriceEntry ConsignView::ReadPriceEntry(std::string_view typed) {
  std::string digits;
  for (const char c : typed) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  // True for an empty string as well as for one of zeros only: "abc" and "000" both give "0".
  if (digits.find_first_not_of('0') == std::string::npos) return {.text = "0"};
  if (digits.size() <= PRICE_DIGITS) return {.text = digits};
  // Keeps the leading digits and drops the rest; `cut` lets the caller tell the player that the
  // price was shortened.
  digits.resize(PRICE_DIGITS);
  return {.text = digits, .cut = true};
}

void ConsignView::LoadCallBack(int index, int loaded_times) {
  // Set up once for the whole window, whichever page is loaded first.
  if (loaded_times == 1) {
    if (ItemData::Instance != nullptr) {
      bag_listener_ = ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange&) { Flush(); });
    }
    ShowTab(index);
    if (GlobalTimerQuest != nullptr) {
      // Remaining times are worked out only when rows are drawn, so without this repeated flush
      // the countdowns would stand still while the window is open.
      refresh_timer_ = GlobalTimerQuest->AddRunQuest([this] { Flush(); }, REFRESH_INTERVAL);
    }
  }
  // The flags, not loaded_times, decide about building: a second page loads later than the first,
  // and building one twice would add its widgets and handlers again.
  if (index == TabIndex::consign_buy_item && !market_built_) BuildMarketPage();
  if (index == TabIndex::consign_my_item && !my_items_built_) BuildMyItemsPage();
}

void ConsignView::BuildMarketPage() {
  market_built_ = true;
  for (const Filter& filter : FILTERS) {
    ui.OnClick(filter.button, [this, tag = filter.tag] { OpenChoice(tag); });
    ui.OnClick(filter.field, [this, tag = filter.tag] { OpenChoice(tag); });
  }
  ui.OnClick("btn_research", [this] { DrawMarket(); });
  const UiConfig area = ui.Ph("ph_choice_list");
  choice_list_.emplace();
  if (const auto view = choice_list_->CreateView(area, {.ui_config = ui.Ph("ph_choice_cell")})) {
    view->setAnchorPoint(0, 0);
    view->setPosition(area->x, area->y);
    ui.Layout("layout_choice_list").addChild(view, LIST_ZORDER);
  }
  // Stores the choice under the tag that OpenChoice noted, since one list serves all three
  // filters. Only the labels are redrawn here; the market rows follow with the search button or
  // the next flush.
  choice_list_->SetSelectCallBack([this](ChoiceRender*, int index) {
    if (Data() != nullptr) Data()->SetNowChoiceData(choice_tag_, index);
    DrawFilterLabels();
    CloseChoice();
  });
  // A transparent layer the size of the screen lies behind the list: a touch beside the list closes it.
  const double width = HandleRenderUnit != nullptr ? HandleRenderUnit->GetWidth() : SHIELD_FALLBACK_SIZE;
  const double height = HandleRenderUnit != nullptr ? HandleRenderUnit->GetHeight() : SHIELD_FALLBACK_SIZE;
  choice_shield_ = XLayout::create(width, height);
  choice_shield_->setTouchEnabled(true);
  choice_shield_->addClickEventListener(ui.GetLifetime().Guard([this] { CloseChoice(); }));
  ui.Layout("layout_choice_list").addChild(choice_shield_, SHIELD_ZORDER);
  if (Data() != nullptr) Data()->InitChoiceData();
}

// Wires the selling page and asks for the player's own listings at the end, as Sell and the list
// in DrawMyItems depend on them.
void ConsignView::BuildMyItemsPage() {
  my_items_built_ = true;
  ui.OnClick("btn_sell_tips", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("Consign", "SellDetail"),
                                    Language::Text("Consign", "SellTitle"));
    }
  });
  ui.OnClick("btn_shelves_item", [this] { Sell(); });
  ui.OnClick("btn_myself_consign", [this] { ShowOwnListings(true); });
  ui.OnClick("btn_back", [this] { ShowOwnListings(false); });

  const UiConfig slot = ui.Ph("ph_item_path");
  sell_cell_ = std::make_shared<GridCell>();
  // The cell's own tips are off because the click handler below opens the detail window itself.
  sell_cell_->SetIsShowTips(false);
  sell_cell_->SetPosition(slot->x, slot->y);
  ui.Layout("layout_consign_item").addChild(sell_cell_->GetView(), LIST_ZORDER);
  sell_cell_->AddClickEventListener([](BaseRender& cell) {
    if (auto item = static_cast<GridCell&>(cell).GetItem())
      ItemPort::Get().OpenItem(*item, ItemTipFrom::FROM_NORMAL, {});
  });

  const UiConfig place = ui.Ph("ph_grid");
  bag_grid_.emplace();
  bag_grid_->SetGridName(GRID_TYPE_BAG);
  // The grid shows 5 by 5, so 25 cells a page, and the radio buttons under it switch the pages.
  if (const auto view = bag_grid_->CreateCells({.cell_count = BAG_CELLS,
                                                .col = GRID_COLUMNS,
                                                .row = GRID_ROWS,
                                                .w = place->w,
                                                .h = place->h,
                                                .is_show_tips = false})) {
    view->setAnchorPoint(0, 0);
    view->setPosition(place->x, place->y);
    ui.Layout("layout_consign_item").addChild(view, LIST_ZORDER);
    // A tap only opens the detail window, marked as coming from the sell page. The item reaches
    // the sell slot through SetMyItemCellData.
    bag_grid_->SetSelectCallBack([](GridCell& cell) {
      if (auto item = cell.GetItem()) ItemPort::Get().OpenItem(*item, ItemTipFrom::FROM_CONSIGN_ON_SELL, {});
    });
    bag_pages_.emplace().SetRadioButton(ui.Layout("layout_bag_grid_page"));
    bag_pages_->SetSelectCallback([this](int page) {
      if (bag_grid_) bag_grid_->ChangeToPage(page);
    });
    bag_grid_->SetRadioBtn(&*bag_pages_);
  } else {
    ErrorLog("[ConsignView] no sell grid");
    // With the grid reset, DrawMyItems skips the bag and the rest of the page goes on working.
    bag_grid_.reset();
  }

  EditBox& price = ui.Edit("edit_yuanbao");
  price.setText("0");
  price.setMaxLength(PRICE_DIGITS);
  price.addEditBoxEventListener([this](EditBoxEvent event, EditBox&) {
    // The text is tidied when the entry is finished, not while the player is still typing.
    if (event == EditBoxEvent::RETURN) OnPriceReturn();
  });
  ConsignCtrl::SendGetMyConsignItemsReq();
}

// Swaps the sell form for the player's listings and back without changing the page index, so the
// tab and the flushes stay the same.
void ConsignView::ShowOwnListings(bool show) {
  ui.Layout("layout_consign_item").setVisible(!show);
  ui.Layout("layout_my_consign").setVisible(show);
}

void ConsignView::OpenChoice(std::string_view tag) {
  if (!choice_list_ || Data() == nullptr) return;
  // Has to be set before an entry can be chosen, because the select callback reads it to know
  // which filter to change.
  choice_tag_ = tag;
  const std::vector<ConsignChoice> choices = Data()->GetSearchChoiceData(tag);
  choice_list_->SetDataList(ToAnyList(choices));
  // Marks the current entry without choosing it.
  choice_list_->SetSelectItem(choice_list_->GetItemAt(Data()->GetNowChoiceIndex(tag)));
  const UiConfig full = ui.Ph("ph_choice_list");
  // The profession popup has a height of its own; the other filters use the full height of the
  // placeholder.
  const double height = tag == "profession" ? PROFESSION_POPUP_HEIGHT : full->h;
  XImage& background = ui.Image("img9_choice_list_bg");
  background.setContentSize({background.getContentSize().width, height});
  if (const auto& view = choice_list_->GetView()) {
    view->setContentSize({full->w, height});
    // Keeps a shorter list centred on the placeholder. With y 20, full height 200 and height 100
    // it moves to 20 + 50 = 70 and spans 70 to 170, around the same middle of 120.
    view->setPositionY(full->y + (full->h - height) / 2);
  }
  for (const Filter& filter : FILTERS) {
    // The popup is shared, so it moves sideways to the field of the filter that was tapped.
    if (filter.tag == tag) ui.Layout("layout_choice_list").setPositionX(ui.Get(filter.field).getPositionX());
  }
  XLayout& popup = ui.Layout("layout_choice_list");
  // The shield is a child of the popup, so the screen's origin is converted into the popup's
  // coordinates. This must follow the move above: with an unscaled popup whose origin is at x 300,
  // the shield goes to -300, and an older position would leave part of the screen uncovered.
  if (choice_shield_) choice_shield_->setPosition(popup.convertToNodeSpace({0, 0}));
  popup.setVisible(true);
}

void ConsignView::CloseChoice() {
  ui.Layout("layout_choice_list").setVisible(false);
}

// Writes the cleaned price back into the box, then flushes so that the sale price text shows the
// same value.
void ConsignView::OnPriceReturn() {
  EditBox& box = ui.Edit("edit_yuanbao");
  const PriceEntry entry = ReadPriceEntry(box.getText());
  box.setText(entry.text);
  if (entry.cut) SysMsgCtrl::ErrorRemind(Language::Format("Consign", "ContentToLong", PRICE_DIGITS));
  Flush();
}

// The checks run from the cheapest to mend to the last: an item in the slot, known listings, a
// free place, a valid price. The first that fails ends the attempt, and nothing is sent to sell.
void ConsignView::Sell() {
  ConsignData* data = Data();
  if (!consign_cell_data_) return SysMsgCtrl::ErrorRemind(Language::Text("Consign", "ConsignDataNil"));
  if (data == nullptr) return;
  // Without the own listings the limit cannot be told: they are asked for, and nothing is sold yet.
  if (!data->GetMyConsignItemsData()) return ConsignCtrl::SendGetMyConsignItemsReq();
  const int64_t count = data->GetMyConsignItemsData()->item_num;
  // With MaxConsignNum at 10, a player with 9 listings may add one more and a player with 10 is
  // refused.
  if (count >= ConsignData::MaxConsignNum) {
    return SysMsgCtrl::ErrorRemind(Language::Format("Consign", "ConsignMax", static_cast<int>(count)));
  }
  const std::string text = ui.Edit("edit_yuanbao").getText();
  uint32_t price = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
  // The whole text must be a number that fits 32 unsigned bits. Empty text, trailing characters, a
  // value above 4294967295 and 0 all end in the same message.
  if (error != std::errc() || end != text.data() + text.size() || price == 0) {
    return SysMsgCtrl::ErrorRemind(Language::Text("Consign", "PriceIsZero"));
  }
  // The item is named by its series. The slot keeps it after sending; EmptyMyCell is what clears
  // it.
  ConsignCtrl::SendConsignItemReq(consign_cell_data_->series, price);
}

// Puts an item into the sell slot, or takes it out when given no value. Before the selling page is
// built there is no cell to fill, so the call is dropped and the item is not remembered.
void ConsignView::SetMyItemCellData(std::optional<ItemRecord> data) {
  if (!my_items_built_) return;
  consign_cell_data_ = data;
  if (consign_cell_data_) {
    sell_cell_->SetData(*consign_cell_data_);
  } else {
    sell_cell_->ClearData();
  }
  Flush();
}

// Unlike SetMyItemCellData without a value, this also wipes the name, type and level texts and
// sets the price back to 0. DrawSellSlot leaves those texts alone when the slot is empty, so they
// have to be cleared here.
void ConsignView::EmptyMyCell() {
  if (!my_items_built_) return;
  consign_cell_data_.reset();
  sell_cell_->ClearData();
  RichTextUtil::ParseRichText(ui.Rich("rich_item_name"), "");
  ui.Text("txt_item_type").setString("");
  ui.Text("txt_consume_level").setString("");
  ui.Edit("edit_yuanbao").setText("0");
}

void ConsignView::OpenCallBack() {
  PlayOpenCloseSound();
  ShowTab(GetShowIndex());
}

void ConsignView::ShowIndexCallBack(int index) {
  ShowTab(index);
  // The market is asked for again whenever its page is shown, whereas the own listings are
  // requested when their page is built.
  if (index == TabIndex::consign_buy_item) ConsignCtrl::SendSearchConsignItemsReq();
  Flush(index);
}

void ConsignView::OnFlush(const FlushParams&, int) {
  // A refresh of any page redraws the page on show.
  const int page = GetShowIndex();
  if (page == TabIndex::consign_buy_item && market_built_) DrawMarket();
  if (page == TabIndex::consign_my_item && my_items_built_) DrawMyItems();
}

// The list widget is made on the first draw. Until a market list has come from the server there
// are no rows to set, which differs from an empty result: that one does replace the rows.
void ConsignView::DrawMarket() {
  if (!market_list_) {
    market_list_.emplace();
    const UiConfig area = ui.Ph("ph_consign_list");
    if (const auto view = market_list_->CreateView(area, {.ui_config = ui.Ph("ph_list_consign_item")})) {
      view->setAnchorPoint(0, 0);
      view->setPosition(area->x, area->y);
      ui.Layout("layout_buy_item").addChild(view, LIST_ZORDER);
    }
  }
  if (Data() != nullptr) {
    if (const auto rows = Data()->GetSearchChoiceItemDataList()) market_list_->SetDataList(ToAnyList(*rows));
  }
  DrawFilterLabels();
}

void ConsignView::DrawFilterLabels() {
  if (Data() == nullptr) return;
  for (const Filter& filter : FILTERS) {
    const std::optional<ConsignChoice> choice = Data()->GetNowChoiceData(filter.tag);
    // A filter without a current entry shows an empty label instead of the previous name.
    ui.Text(filter.label).setString(choice ? choice->name : "");
  }
}

void ConsignView::DrawMyItems() {
  ui.Text("lbl_bd_gold_count")
      .setString(std::to_string(static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_GOLD))));
  ui.Text("lbl_gold_count")
      .setString(std::to_string(static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD))));
  DrawSellSlot();
  ui.Text("txt_sale_price").setString(ui.Edit("edit_yuanbao").getText());
  if (bag_grid_) {
    std::vector<ItemRecord> items = ConsignData::GetBagItemDataList();
    // The grid was created with BAG_CELLS cells, so items beyond that number are left out.
    if (items.size() > BAG_CELLS) items.resize(BAG_CELLS);
    bag_grid_->SetDataList(items);
  }
  const ConsignData* data = Data();
  // Balances, slot and bag are drawn even while the own listings are still on their way; only the
  // list below waits for them.
  if (data == nullptr || !data->GetMyConsignItemsData()) return;
  if (!own_list_) {
    own_list_.emplace();
    const UiConfig area = ui.Ph("ph_my_consign_list");
    if (const auto view = own_list_->CreateView(area, {.ui_config = ui.Ph("ph_list_my_consign_item")})) {
      view->setAnchorPoint(0, 0);
      view->setPosition(area->x, area->y);
      ui.Layout("layout_my_consign").addChild(view, LIST_ZORDER);
    }
    own_list_->SetDataList(ToAnyList(data->GetMyConsignItemsData()->item_list));
    // Only the first fill scrolls to the top. Later flushes just replace the data, since a jump on
    // each timer tick would take the player away from the row being read.
    own_list_->JumpToTop();
    return;
  }
  own_list_->SetDataList(ToAnyList(data->GetMyConsignItemsData()->item_list));
}

void ConsignView::DrawSellSlot() {
  if (!consign_cell_data_) return;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(consign_cell_data_->item_id);
  // No listener waits for the configuration here, unlike in the listing rows; a later flush tries
  // again.
  if (config == nullptr) return;
  RichTextUtil::ParseRichText(
      ui.Rich("rich_item_name"),
      RichTextUtil::Escape(EquipTip::GetEquipName(*config, *consign_cell_data_, ItemTipFrom::FROM_NORMAL)),
      NAME_FONT_SIZE, Str2C3b(ItemConfig::FromRecord(*config).color));
  std::string type = Language::Find("EquipTypeName", config->type).value_or("");
  // Item types without an equipment name, or with an empty one, take their name from the
  // consignment types.
  if (type.empty()) type = ItemData::GetConsignmentTypeName(config->type);
  ui.Text("txt_item_type").setString(type);
  // The slot's item is not listed yet, so a blank row and time 0 stand in. The remaining time then
  // comes out as 0 - 0 = 0 and the row as ended, and for that reason only the two level fields are
  // used.
  const ConsignTexts texts = MakeConsignTexts(*config, ConsignRow{}, 0);
  XText& level = ui.Text("txt_consume_level");
  level.setString(texts.level);
  level.setColor(texts.level_short ? COLOR3B::RED : COLOR3B::WHITE);
}

void ConsignView::CloseCallBack() {
  PlayOpenCloseSound();
}

void ConsignView::ReleaseCallBack() {
  // Comes before the reset below, because the registration was made with a pointer to this tab
  // bar.
  if (tabs_ && ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Consign);
  tabs_.reset();
  // The timer and the bag listener both call Flush on this view, so they are stopped before the
  // widgets go.
  refresh_timer_.Reset();
  bag_listener_.Reset();
  market_list_.reset();
  own_list_.reset();
  choice_list_.reset();
  choice_shield_.reset();
  bag_grid_.reset();
  bag_pages_.reset();
  sell_cell_.reset();
  // With the flags down, OnFlush and the slot methods leave the destroyed widgets alone, and
  // LoadCallBack builds the pages again next time.
  market_built_ = my_items_built_ = false;
  consign_cell_data_.reset();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Consign);
}

}  // namespace ostrel
