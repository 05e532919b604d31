/*
 * Runs the upgrade window: four slot pages that share one layout, the office and ring pages handed
 * on to helpers, and a right-hand panel that shows either the preview or the shop. Notices about
 * items, worn pieces, role attributes and reminders end in Flush with a key, and OnFlush chooses
 * from that key what to redraw. LoadCallBack creates the widgets, the flush methods fill them and
 * ReleaseCallBack drops them, so the drawing methods first check that their widgets exist. Nothing
 * worn is written as item 0 throughout, and it separates activation from upgrade.
 */
#include "client/game/compose/ComposeView.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/NodeName.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/compose/ComposeCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr FlushField<bool> SHOW_INDEX{"show_index"};
// Keys of the partial redraws: this one renews only the cost line and the upgrade button, the next
// only plays the success effect.
constexpr std::string_view FRAGMENT_COUNT = "fragment_count";
constexpr std::string_view UPDATE_EFFECT = "update_effect";
constexpr double ATTR_FONT_SIZE = 18;
constexpr double LINK_FONT_SIZE = 20;
constexpr int EFFECT_ZORDER = 999;
// Turns an ordinal into its page: ordinal 3 is page 30.
constexpr int PAGE_PER_GROUP = 10;

// Ties each reminder to its tab. RemindChanged searches it by name, FlushTabDots walks it to set
// the dots.
constexpr std::array<std::pair<std::string_view, int>, ComposeTables::SLOT_COUNT> REMIND_PAGES{{
    {RemindName::LingYu, TabIndex::compose_lingyu},
    {RemindName::LingDun, TabIndex::compose_lingdun},
    {RemindName::LingZhu, TabIndex::compose_lingzhu},
    {RemindName::LingFu, TabIndex::compose_lingfu},
}};

// Needs a live ComposeCtrl, as the instance is used without a check.
ComposeData& Data() {
  return ComposeCtrl::Instance->Data();
}

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

bool IsSlotPage(int page) {
  return ComposeData::SlotOrdinal(page) > 0;
}

std::vector<AttrBonus> StaticBonuses(const ItemConfigRecord& record) {
  std::vector<AttrBonus> bonuses;
  for (const auto& [position, entry] : ItemConfig::FromRecord(record).staitcAttrs)
    bonuses.push_back({entry.type, entry.value});
  return bonuses;
}

std::string SlotName(int ordinal) {
  return Language::Text("Compose", "TabGrop", ordinal);
}

std::string StuffName(int ordinal) {
  // The four currency names stand together in the list: ordinal 1 reads entry 30 and ordinal 4
  // entry 33.
  constexpr int FIRST_STUFF_ENTRY = 30;
  return Language::Text("Common", "VirtualItemName", FIRST_STUFF_ENTRY + ordinal - 1);
}

void ShowAttrs(XRichText& box, const std::vector<AttrBonus>& attrs) {
  RichTextUtil::ParseRichText(box, RoleData::FormatAttrContent(attrs), ATTR_FONT_SIZE);
}

}  // namespace

ComposeView::ComposeView() : XuiBaseView(ViewName::Compose) {
  using namespace TabIndex;
  def_index = compose_lingyu;
  is_any_click_close = true;
  texture_path_list = {"res/xui/equipment.png", "res/xui/common.png", "res/xui/compose.png"};
  titlePath = "res/xui/compose/title.png";
  const std::vector<int> slot_pages{compose_lingyu, compose_lingdun, compose_lingzhu, compose_lingfu};
  // The layouts under 0 hold the frame and the panels common to the pages, and LoadCallBack fills
  // them at the first load whichever page is opened. Those under slot_pages come with the slot
  // pages only, which is why their widgets are looked up with Has before use.
  config_tab = {
      {"common_new_ui_cfg", "layout_common_frame", {0}},   {"compose_ui_cfg", "layout_right_show", {0}},
      {"compose_ui_cfg", "layout_quick_buy", {0}},         {"compose_ui_cfg", "layout_page_one", slot_pages},
      {"compose_ui_cfg", "layout_panel_link", slot_pages},
  };
  tabbar_two_.Init(Language::List("Compose", "TabGrop"), {}, true);
  tabbar_two_.SetSelectCallback([this](int index) { OnTabChangeHandler(index); });
  tabbar = &tabbar_two_;
  if (GlobalEventSystem != nullptr) {
    // Bound here and not in OpenCallBack, so counts that arrive while the window is closed are
    // kept in remind_temp_ and appear as dots at the next opening.
    remind_event_ = GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE,
                                            [this](std::string_view name, int count) { RemindChanged(name, count); });
  }
}

ComposeView::~ComposeView() = default;

int ComposeView::GetRemindTemp(int page) const {
  const auto found = remind_temp_.find(page);
  // A page that has had no reminder yet counts as 0, which shows no dot.
  return found == remind_temp_.end() ? 0 : found->second;
}

// The constructor registers layouts for the slot pages only. This adds the ones that the office
// and ring branches of LoadCallBack and OnFlush work on.
void ComposeView::AddDormantPagesForTest() {
  config_tab.push_back({"compose_ui_cfg", "layout_office_page", {TabIndex::compose_office}});
  config_tab.push_back({"compose_ui_cfg", "layout_ring_page", {TabIndex::compose_ring}});
}

// Hooks.

void ComposeView::OpenCallBack() {
  // The tab bar needs the root node. When there is none yet, LoadCallBack makes the same call at
  // the first load.
  if (GetRootNode() != nullptr && IsSlotPage(GetShowIndex())) tabbar_two_.ChangeToIndex(GetShowIndex(), GetRootNode());
  // OneViewOnFlush stops halfway when an item's configuration is missing and counts on this notice
  // to draw the page again. The three subscriptions last until CloseCallBack.
  item_configs_ = ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>&) {
    Flush(GetShowIndex());
  });
  worn_changes_ = EquipPort::Get().NotifyDataChangeCallBack([this](std::optional<int> slot) { WornChanged(slot); });
  attr_changes_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { RoleAttrChanged(change); });
  PlayOpenCloseSound();
  // The counter admits only the first opening of this view. The results of the lookups are
  // ignored, since the calls are made for the request alone; the subscription above is already in
  // place when the answers come.
  if (sign_num_++ == 0) {
    // Asks for every step's item once, so that names and attributes are there when the pages draw.
    for (int ordinal = 1; ordinal <= ComposeTables::SLOT_COUNT; ++ordinal) {
      const StoveChain* chain = Data().ChainOf(ordinal * PAGE_PER_GROUP);
      if (chain == nullptr) continue;
      for (const StoveRow& row : *chain) ItemPort::Get().GetItemConfig(row.award_id);
    }
  }
}

// Dropping the handles stops redraws for a closed window. The reminder binding is left alone, so
// the counts go on being collected.
void ComposeView::CloseCallBack() {
  item_configs_.Reset();
  worn_changes_.Reset();
  attr_changes_.Reset();
  PlayOpenCloseSound();
}

void ComposeView::LoadCallBack(int index, int loaded_times) {
  // The lists sit in the shared layouts, so they are built once at the first load and not again
  // for each page.
  if (loaded_times == 1) {
    shop_list_.emplace();
    shop_list_->CreateViewInBox(ui.Ph("ph_shop_list"), {.ui_config = ui.Ph("ph_shop_item")});
    ui.Layout("layout_quick_buy").addChild(shop_list_->GetView());
    goto_list_.emplace();
    goto_list_->CreateViewInBox(ui.Ph("ph_goto_list"), {.ui_config = ui.Ph("ph_goto_item")});
    ui.Layout("layout_quick_buy").addChild(goto_list_->GetView());
    preview_list_.emplace();
    preview_list_->CreateViewInBox(ui.Ph("ph_preview_list"), {.ui_config = ui.Ph("ph_preview_item")});
    ui.Layout("layout_right_show").addChild(preview_list_->GetView());
    preview_list_->JumpToTop();
    if (GetRootNode() != nullptr && IsSlotPage(index)) tabbar_two_.ChangeToIndex(index, GetRootNode());
    if (ViewManager::Instance != nullptr) ViewManager::Instance->RegsiterTabFunUi(ViewName::Compose, &tabbar_two_);
  }
  // The four slot pages share one layout and so one key: moving from page 10 to page 20 must not
  // add a second slot cell or set the handlers again.
  if (IsSlotPage(index) && !view_loaded_list_.contains("one")) {
    view_loaded_list_["one"] = true;
    OneViewInit();
  }
  if (index == TabIndex::compose_office && !view_loaded_list_.contains("two")) {
    view_loaded_list_["two"] = true;
    office_.TwoViewInit();
  }
  if (index == TabIndex::compose_ring && !view_loaded_list_.contains("three")) {
    view_loaded_list_["three"] = true;
    ring_.ThreeViewInit();
  }
}

void ComposeView::ShowIndexCallBack(int index) {
  if (GetRootNode() != nullptr && IsSlotPage(index)) tabbar_two_.ChangeToIndex(index, GetRootNode());
  // Each page shown starts with the preview, even if the shop was open on the page before. The
  // flag must be cleared before ShowRightPanel reads it.
  shop_is_open_ = false;
  ShowRightPanel();
  Flush(index, FLUSH_ALL, {SHOW_INDEX(true)});
  FlushTabDots();
}

void ComposeView::OnFlush(const FlushParams& param_list, int index) {
  // One call can carry several keys, and each is handled in turn.
  for (const auto& [key, values] : param_list) {
    if (key == FLUSH_ALL) {
      // OneViewOnFlush picks the visible button and the texts by what is worn; OneViewChangeData
      // then fills in the amounts and enables the buttons.
      if (IsSlotPage(index)) {
        OneViewOnFlush(index);
        OneViewChangeData(index);
        ShopViewFlush(index);
      } else if (index == TabIndex::compose_office) {
        office_.TwoViewOnFlush();
        office_.TwoViewChangeData();
      } else if (index == TabIndex::compose_ring) {
        ring_.ThreeViewOnFlush();
        ring_.ThreeViewChangeData();
      }
      PreviewViewFlush(index);
      FlushTabDots();
      if (values.Find(SHOW_INDEX) != nullptr && IsSlotPage(index)) ShopViewFlush(index);
    } else if (key == FRAGMENT_COUNT) {
      if (IsSlotPage(index)) OneViewChangeData(index);
    } else if (key == UPDATE_EFFECT) {
      UpdateEffect();
    } else {
      // The reminder names sent by RemindChanged arrive here, as they match none of the keys
      // above.
      FlushTabDots();
    }
  }
}

void ComposeView::ReleaseCallBack() {
  office_.TwoViewDelete();
  ring_.ThreeViewDelete();
  tabbar_two_.Release();
  shop_list_.reset();
  goto_list_.reset();
  preview_list_.reset();
  slot_cell_.reset();
  // Must be cleared along with the cell: with "one" still marked, the next load would skip
  // OneViewInit, slot_cell_ would stay empty and OneViewOnFlush would return at once.
  view_loaded_list_.clear();
  effect_.reset();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Compose);
}

GuideTarget ComposeView::OnGetUiNode(std::string_view node_name) {
  // The base class's own nodes come first. The two activate buttons are offered only once their
  // page's layout is loaded, and an empty target is the answer until then.
  if (const GuideTarget found = XuiBaseView::OnGetUiNode(node_name); found.node != nullptr) return found;
  if (node_name == NodeName::ComposeActbtn && ui.Has("btn_activate")) return {.node = &ui.Button("btn_activate")};
  if (node_name == NodeName::ComposeOfficeActbtn && ui.Has("btn_gz_activate")) {
    return {.node = &ui.Button("btn_gz_activate")};
  }
  return {};
}

// The tab bar and the right-hand panel.

void ComposeView::OnTabChangeHandler(int index) {
  ChangeToIndex(index);
}

void ComposeView::ChangeRightShow() {
  shop_is_open_ = !shop_is_open_;
  ShowRightPanel();
}

void ComposeView::ShowRightPanel() {
  // Exactly one of the two panels is visible at a time. Before the layouts are loaded there is
  // nothing to switch.
  if (!ui.Has("layout_right_show")) return;
  ui.Layout("layout_right_show").setVisible(!shop_is_open_);
  ui.Layout("layout_quick_buy").setVisible(shop_is_open_);
  if (ui.Has("rich_panel_link")) {
    XRichText& holder = ui.Rich("rich_panel_link");
    // The link is made anew at each switch because its text names the state: entry 1 with the
    // preview showing, entry 2 with the shop. Without the removal the links would pile up on each
    // other.
    holder.removeAllChildren();
    const std::string title = Language::Text("Compose", "ShowRightBtnTxt", shop_is_open_ ? 2 : 1);
    auto link = RichTextUtil::CreateLinkText(title, LINK_FONT_SIZE, COLOR3B::COLOR_1CF21C);
    link->setName("link_panel");
    // At the holder's left edge, halfway up, as its text would stand.
    link->setAnchorPoint({0, 0.5});
    link->setPosition({0, holder.getContentSize().height / 2});
    XUI::AddClickEventListener(*link, [this] { ChangeRightShow(); });
    holder.addChild(link);
  }
}

void ComposeView::FlushTabDots() {
  for (const auto& [name, page] : REMIND_PAGES) tabbar_two_.SetRemindByIndex(page, GetRemindTemp(page) > 0);
}

void ComposeView::RemindChanged(std::string_view remind_name, int count) {
  for (const auto& [name, page] : REMIND_PAGES) {
    // A reminder of some other window matches no entry and changes nothing.
    if (name != remind_name) continue;
    remind_temp_[page] = count;
    // The name serves as the flush key, which leads OnFlush to its last branch: the dots are
    // redrawn and the page's content is left alone.
    Flush(0, remind_name);
  }
}

// Page one.

void ComposeView::OneViewInit() {
  const UiConfig where = ui.Ph("ph_slot_cell");
  slot_cell_.emplace();
  slot_cell_->SetPosition(where->x, where->y);
  slot_cell_->SetCellBg(ResPath::GetCommon("cell_100"));
  ui.Layout("layout_page_one").addChild(slot_cell_->GetView());
  // Hidden until OneViewOnFlush knows whether the slot is empty.
  ui.Button("btn_activate").setVisible(false);
  // The activate button lies over the slot cell.
  ui.Button("btn_activate").setLocalZOrder(slot_cell_->GetView()->getLocalZOrder() + 1);
  // Activation and upgrade send the same request, so both buttons share one handler. The handler
  // reads the page at the click, because the buttons serve all four slot pages.
  ui.OnClick("btn_activate", [this] { EquipUpgrade(); });
  ui.OnClick("btn_upgrade", [this] { EquipUpgrade(); });
  ui.OnClick("btn_tips", [this] { OpenTips(); });
}

void ComposeView::EquipUpgrade() {
  const int ordinal = ComposeData::SlotOrdinal(GetShowIndex());
  // The ordinal serves as the upgrade code, since the codes 1 to 4 of SHENQI_TYPE belong to the
  // four slots. Ordinal 0, any other page, sends nothing.
  if (ordinal > 0) ComposeCtrl::SendForgingEquipReq(ordinal);
}

void ComposeView::OpenTips() {
  const int ordinal = ComposeData::SlotOrdinal(GetShowIndex());
  if (DescTip::Instance == nullptr || ordinal == 0) return;
  DescTip::Instance->SetContent(Language::Text("Compose", "Content", ordinal),
                                Language::Text("Compose", "Title", ordinal));
}

void ComposeView::OneViewOnFlush(int page) {
  if (!slot_cell_) return;
  const int ordinal = ComposeData::SlotOrdinal(page);
  const int worn = ComposeData::WornItemId(page);
  if (worn != 0) {
    slot_cell_->SetData(CellItem{.item_id = worn, .num = 1});
  } else {
    slot_cell_->ClearData();
  }
  XButton& activate = ui.Button("btn_activate");
  XButton& upgrade = ui.Button("btn_upgrade");
  XRichText& current = ui.Rich("rich_cur_attr");
  XRichText& next = ui.Rich("rich_next_attr");
  XText& desc = ui.Text("txt_stuff_desc");
  // An empty slot shows the activate button in place of the upgrade button. The attribute boxes
  // are hidden too, until the first step's item is known further down.
  activate.setVisible(worn == 0);
  upgrade.setVisible(worn != 0);
  current.setVisible(worn != 0);
  next.setVisible(worn != 0);
  upgrade.setTitleText(Language::Text("Compose", "UpgradeBtnTxt", worn != 0 ? 2 : 1));

  if (worn != 0) {
    const std::optional<ChainStep> step = Data().GetComposeConsumeCfg(worn, page);
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(worn);
    if (config == nullptr) return;  // The configuration's arrival draws the page again.
    const ItemConfigRecord* next_config =
        step && step->next != nullptr ? ItemPort::Get().GetItemConfig(step->next->award_id) : nullptr;
    // A next step exists but its configuration has not arrived. Going on would dereference the
    // null next_config below.
    if (step && step->next != nullptr && next_config == nullptr) return;
    ui.Text("txt_grade").setString(config->name);
    const std::vector<AttrBonus> worn_attrs = StaticBonuses(*config);
    ShowAttrs(current, worn_attrs);
    // A worn piece outside the chain has no step and is shown like the top one, with no cost to
    // name.
    if (!step || step->next == nullptr) {
      RichTextUtil::ParseRichText(next, Language::Text("Compose", "Top_level"), ATTR_FONT_SIZE);
      desc.setString(Language::Text("Compose", "XiaoHao", 3));
    } else {
      if (!step->next->cost) {
        RichTextUtil::ParseRichText(next, Language::Text("Compose", "Top_level"), ATTR_FONT_SIZE);
      } else {
        const std::vector<AttrBonus> next_attrs = StaticBonuses(*next_config);
        // A next item without attributes of its own repeats the worn ones, so the box is not left
        // blank.
        ShowAttrs(next, next_attrs.empty() ? worn_attrs : next_attrs);
      }
      desc.setString(FormatText(Language::Text("Compose", "XiaoHao", 1), StuffName(ordinal), SlotName(ordinal)));
    }
    desc.setColor(COLOR3B::COLOR_FFDF3C);
    return;
  }

  ui.Text("txt_grade").setString(Language::Text("Compose", "NoActiveName"));
  // Asking for item 0 yields no current row and the chain's first row as the next, which is the
  // piece that activation gives.
  const std::optional<ChainStep> first = Data().GetComposeConsumeCfg(0, page);
  if (!first || first->next == nullptr) return;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(first->next->award_id);
  if (config == nullptr) return;
  const std::vector<AttrBonus> attrs = StaticBonuses(*config);
  // Shown again only now that there are attributes to fill in. An early return above keeps the
  // boxes hidden, so they cannot show those of a page drawn before.
  current.setVisible(true);
  next.setVisible(true);
  // Both boxes list the attributes of the first step: the left one zeroed, as the state before
  // activation, the right one with their real values.
  ShowAttrs(current, RoleData::SetZeroAttrList(attrs));
  ShowAttrs(next, attrs);
  const int level = Data().ActiveLevel(ordinal);
  desc.setString(FormatText(Language::Text("Compose", "XiaoHao", 2), level, SlotName(ordinal)));
  // Exactly the required level is enough. ActiveLevel answers 0 when the table has no entry, which
  // any role level from 0 up meets.
  const bool reached = RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) >= level;
  desc.setColor(reached ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
}

void ComposeView::OneViewChangeData(int page) {
  // A flush can come before the slot layout is loaded, and then there is nothing to fill.
  if (!ui.Has("txt_percent")) return;
  XText& percent = ui.Text("txt_percent");
  XButton& upgrade = ui.Button("btn_upgrade");
  ui.Button("btn_activate").setEnabled(true);
  const int worn = ComposeData::WornItemId(page);
  const std::optional<ChainStep> step = worn != 0 ? Data().GetComposeConsumeCfg(worn, page) : std::nullopt;
  if (worn == 0 || !step || step->next == nullptr) {
    percent.setString("0 / 0");
    // With an empty slot the upgrade button is hidden, so its state matters only when something is
    // worn and no further step exists.
    if (worn != 0) upgrade.setEnabled(false);
    return;
  }
  // A step without a cost has no amount to compare, so the button is enabled whatever the role
  // holds.
  if (!step->next->cost) {
    percent.setString("0 / 0");
    upgrade.setEnabled(true);
    return;
  }
  const int64_t have = ComposeData::GetHasStuff(page);
  const int64_t cost = *step->next->cost;
  percent.setString(std::to_string(have) + " / " + std::to_string(cost));
  // A cost of 0 is met by any amount: the bar shows full instead of dividing by it.
  const double filled = cost > 0 ? static_cast<double>(have) / static_cast<double>(cost) * 100 : 100;
  // Holding 30 of a cost of 120 fills the bar to 25. The amounts are converted before dividing,
  // because 30 / 120 in whole numbers would be 0.
  ui.Progress("prog9_cl").setPercent(filled);
  // Holding exactly the cost is enough.
  upgrade.setEnabled(cost <= have);
}

// The right-hand panel.

std::vector<ComposePreviewRow> ComposeView::PreviewRows(const StoveChain& chain, int page, int worn_item_id) {
  // Lists the steps from the chain's second row on: those up to the worn one as obtained, then the
  // coming ones until PREVIEW_ROWS is reached. The step right after the worn one is listed even
  // beyond that limit. If the limit were 5 and the worn piece stood at index 6, the rows would be
  // 1 to 6 as obtained and 7 as next, and the loop would end at 8.
  std::vector<ComposePreviewRow> rows;
  const auto row_of = [page](const StoveRow& step, bool obtained) {
    return ComposePreviewRow{
        .item_id = step.award_id, .num = step.award_count, .is_bind = step.award_bind, .key = page, .is_reward = obtained};
  };
  const auto worn = std::ranges::find_if(chain, [worn_item_id](const StoveRow& row) { return row.award_id == worn_item_id; });
  if (worn_item_id != 0 && worn == chain.end()) {
    // A piece the chain does not hold: every step counts as had.
    for (size_t k = 1; k < chain.size(); ++k) rows.push_back(row_of(chain[k], true));
    return rows;
  }
  // For an empty slot the search result may be the chain's end, so it is not used and the position
  // is taken as 0.
  const size_t worn_at = worn_item_id == 0 ? 0 : static_cast<size_t>(worn - chain.begin());
  for (size_t k = 1; k < chain.size(); ++k) {
    const bool obtained = worn_item_id != 0 && k <= worn_at;
    // Obtained steps never end the loop, however many there are.
    if (!obtained && static_cast<int>(rows.size()) >= PREVIEW_ROWS && k > worn_at + 1) break;
    rows.push_back(row_of(chain[k], obtained));
  }
  return rows;
}

void ComposeView::PreviewViewFlush(int page) {
  if (!preview_list_ || !IsSlotPage(page)) return;
  const StoveChain* chain = Data().ChainOf(page);
  if (chain == nullptr) return;
  const std::vector<ComposePreviewRow> rows = PreviewRows(*chain, page, ComposeData::WornItemId(page));
  if (rows.empty()) return;
  preview_list_->SetDataList(rows);
}

void ComposeView::ShopViewFlush(int page) {
  if (!shop_list_) return;
  // An empty result still goes to the list so that rows of the page before do not remain, and the
  // title is hidden with it.
  const std::vector<ComposeShopRow> rows = Data().GetShopData(page);
  ui.Get("img9_shop_title_bg").setVisible(!rows.empty());
  ui.Get("img_shop_title").setVisible(!rows.empty());
  shop_list_->SetDataList(rows);
  const std::vector<GotoGetRow>* ways = Data().GetGotoGetStuffCfg(GetShowIndex());
  if (ways != nullptr && !ways->empty()) goto_list_->SetDataList(*ways);
}

// The success effect.

void ComposeView::UpdateEffect() {
  // 0 stands for an emptied slot or a notice that named no slot, and neither has a success to
  // show.
  if (change_item_id_ <= 0) return;
  const StoveChain* chain = Data().ChainOf(GetShowIndex());
  if (chain == nullptr) return;
  const auto row =
      std::ranges::find_if(*chain, [this](const StoveRow& step) { return step.award_id == change_item_id_; });
  // The changed item must belong to the chain of the page on show, so a piece put on in another
  // slot plays nothing here.
  if (row == chain->end() || GetRootNode() == nullptr) return;
  // Created at the first success and reused afterwards. It is centred on the cell's box: x 100
  // with a width of 80 gives 140.
  if (!effect_) {
    effect_ = AnimateSprite::create();
    const UiConfig where = ui.Ph("ph_slot_cell");
    effect_->setPosition({where->x + where->w / 2, where->y + where->h / 2});
    GetRootNode()->addChild(effect_, EFFECT_ZORDER);
  }
  // A row without a cost is the activation row, so reaching it plays the activation effect and any
  // other row the upgrade one.
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(row->cost ? UPGRADE_EFFECT : ACTIVATE_EFFECT);
  effect_->setAnimate(anim.path, anim.name, 1, FrameTime::Effect);
}

// Notices while the window is open.

void ComposeView::WornChanged(std::optional<int> slot) {
  const int page = GetShowIndex();
  Flush(page);
  // Cleared before the slot is read, so a slot that is now empty does not replay the effect of the
  // previous change.
  change_item_id_ = 0;
  if (slot) {
    const AnyValue worn = EquipPort::Get().GetGridData(*slot);
    if (const auto* record = worn.As<ItemRecord>()) change_item_id_ = record->item_id;
  }
  // Comes after change_item_id_ is set, because UpdateEffect takes the item from there.
  Flush(page, UPDATE_EFFECT);
  // What is worn decides the next step and its cost, so the reminders are worked out again.
  if (ComposeCtrl::Instance != nullptr) ComposeCtrl::Instance->DoComposeRemind();
}

void ComposeView::RoleAttrChanged(const RoleAttrChange& change) {
  // The office page, when a test has shown it, follows its level and the honour that pays for it.
  if (change.slot == OBJ_ATTR::ACTOR_OFFICE || change.slot == OBJ_ATTR::ACTOR_HONER) Flush(TabIndex::compose_office);
  // An attribute that is no page's currency ends here. Otherwise the page that spends it is
  // flushed, which need not be the one on show.
  const std::optional<int> page = ComposeData::PageOfStuffAttr(change.slot);
  if (!page) return;
  Flush(*page);
  Flush(*page, FRAGMENT_COUNT);
}

}  // namespace ostrel
