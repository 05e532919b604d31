/*
 * Shows the detail window of an ordinary item and carries out its buttons. SetData stores the
 * record, origin and parameter, and each flush fills the texts from them and the item
 * configuration, then chooses the buttons and finally places everything, since the layout depends
 * on the height of the finished texts. A pressed button is first matched against the cases that
 * have a path of their own, by code and often also by origin; what remains goes to TipsCtrl.
 * Splitting takes a detour over the keypad, whose confirmed count comes back through OnOKCallBack.
 */
#include "client/game/tips/ItemTipsView.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ViewName.h"
#include "client/game/tips/ItemRequests.h"
#include "client/game/tips/TipButtons.h"
#include "client/game/tips/TipOperationButtons.h"
#include "client/game/tips/TipText.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemOperationPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

using TipText::Colored;
using TipText::LABEL_COLOR;
using TipText::UNMET_COLOR;
using TipText::VALUE_COLOR;

constexpr double FONT_SIZE = 16;
constexpr std::string_view OBTAIN_COLOR = "ffdf3c";
constexpr std::string_view CAPTION_COLOR = "ff7c07";
constexpr double TOP_HEIGHT = 128;     // The cell, the name and the requirement lines.
constexpr double DIVIDER_ROOM = 12;    // Around a divider.
constexpr double CAPTION_HEIGHT = 26;  // The description's caption and the gap under it.
constexpr double DESC_TOP = DIVIDER_ROOM + CAPTION_HEIGHT;
constexpr double TEXT_GAP = 8;
constexpr double TEXT_LEFT = 20;
constexpr double BUTTONS_BOTTOM = 10;
constexpr double OBTAIN_BOTTOM = 68;  // Above the buttons.
constexpr double CLOSE_INSET = 30;    // Of the close button's centre from the top.
constexpr double CENTER_TEXT_HEIGHT = 40;
constexpr double EMPTY_OBTAIN_HEIGHT = 23;
constexpr int CELL_ZORDER = 100;
constexpr int FRONT_ZORDER = 999;

// Places a node by its bottom edge whatever its anchor: with bottom 10, height 40 and an anchor at
// the middle, y becomes 30.
void PlaceBottom(Node& node, double bottom) {
  node.setPositionY(bottom + node.getAnchorPoint().y * node.getContentSize().height);
}

// The same by the top edge: with top 100 and height 40, y becomes 80 for an anchor at the middle
// and stays 100 for one at the top.
void PlaceTop(Node& node, double top) {
  node.setPositionY(top - (1 - node.getAnchorPoint().y) * node.getContentSize().height);
}

const ItemConfig* FindConfig(int item_id) {
  return ItemData::Instance != nullptr ? ItemData::Instance->GetItemConfig(item_id) : nullptr;
}

// The fill limit of an experience jade, from the server's jade table.
std::optional<int64_t> JadeMaxStore(int item_id) {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  // Takes the first row with the item's id. Without the table or such a row the result is empty,
  // and OnFlush keeps the configured description.
  for (const Json& row :
       ConfigManager::Instance->GetServerConfig("item/ExpJadeConfig")["ExpJadeItems"].Items()) {
    if (row["itemId"].AsInt() == item_id) return row["nMaxStoreValue"].AsInt64();
  }
  return std::nullopt;
}

}  // namespace

ItemTipsView::ItemTipsView() {
  config_tab = {{"item_tip_ui_cfg", "layout_item_tip"}};
  is_modal = is_any_click_close = true;
}

void ItemTipsView::SetData(const ItemRecord& record, ItemTipFrom from, const ItemTipParam& param) {
  // Stored before opening: a window built at once refreshes within Open.
  record_ = record;
  from_ = from;
  param_ = param;
  Open();
  Flush();
}

std::optional<std::vector<TipHandle>> ItemTipsView::GetOperationLabelByType(ItemTipFrom from) const {
  if (!record_) return std::nullopt;
  const ItemConfig* config = FindConfig(record_->item_id);
  if (config == nullptr) return std::nullopt;
  // The same facts as for equipment, but judged by the button rules for ordinary items.
  return ItemTipButtons(from, GatherTipFacts(*config, *record_, param_, from));
}

void ItemTipsView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  const UiConfig place = ui.Ph("ph_cell");
  cell_.emplace();
  cell_->SetIsShowTips(false);
  cell_->SetPosition(place->x, place->y);
  ui.Layout("layout_top").addChild(cell_->GetView(), CELL_ZORDER);
  TipOperationButtons::Bind(ui, [this](int button) { OperationClickHandler(button); });
  ui.Button("btn_close_window").setLocalZOrder(FRONT_ZORDER);
  // The keypad returns its count only through this callback, which is why the pressed code has to
  // wait in pending_code_ meanwhile.
  keypad_.emplace().SetOkCallBack([this](int64_t count) { OnOKCallBack(count); });
  ui.Rich("rich_desc").setVerticalSpace(5);
  ui.Text("lbl_center").setVisible(false);
  role_changes_ = RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
}

void ItemTipsView::RoleDataChangeCallback(const RoleAttrChange& change) {
  // Only these two ride attributes refresh an open window. A change of level or profession shows
  // up with the next flush.
  if (change.slot == OBJ_ATTR::ACTOR_TAKEON_RIDEID || change.slot == OBJ_ATTR::ACTOR_RIDE_EXPIRED_TIME)
    Flush();
}

void ItemTipsView::OnFlush(const FlushParams&, int) {
  if (!record_) return;
  // The count is cleared in a copy, so that the cell gets none while record_ keeps the real number
  // for the buttons.
  ItemRecord shown = *record_;
  shown.num = 0;
  cell_->SetData(AnyValue(shown));
  if (const ItemConfig* config = FindConfig(record_->item_id)) {
    std::string desc = config->desc;
    // The jade's configured text gives way to its stored experience and its limit, but only if the
    // limit is known.
    if (config->type == itExpBox) {
      if (const auto most = JadeMaxStore(config->item_id))
        desc = Language::Format("Bag", "ExpJadeCurVal", record_->expJadeValue, *most);
    }
    // A market row's price stands first, over the buy button that pays it.
    if (const std::string price = TipText::BuyPriceLine(from_, param_); !price.empty())
      desc = price + "{newline}" + desc;
    RichTextUtil::ParseRichText(ui.Rich("rich_desc"), desc, FONT_SIZE, Str2C3b(LABEL_COLOR));
    RichTextUtil::ParseRichText(ui.Rich("rich_obtain"), config->getWay, FONT_SIZE, Str2C3b(OBTAIN_COLOR));
    XText& name = ui.Text("lbl_item_name");
    name.setString(config->name);
    name.setColor(Str2C3b(config->color));
    ui.Text("lbl_desc_caption").setColor(Str2C3b(CAPTION_COLOR));

    const RolePort& role = RolePort::Get();
    std::string prof = Language::Format("Tip", "Prof", Colored(VALUE_COLOR, TipText::ProfName(0)));
    int level = 0;
    int circle = 0;
    for (const ItemCondition& condition : config->conds) {
      if (condition.cond == UseCondition::ucLevel) level = condition.value;
      if (condition.cond == UseCondition::ucMinCircle) circle = condition.value;
      if (condition.cond == UseCondition::ucJob) {
        // Job 0 is open to every profession.
        const bool met = condition.value == 0 || condition.value == role.GetAttr(OBJ_ATTR::ACTOR_PROF);
        prof = Language::Format("Tip", "Prof",
                                Colored(met ? VALUE_COLOR : UNMET_COLOR, TipText::ProfName(condition.value)));
      }
    }
    const bool level_met = role.GetAttr(OBJ_ATTR::CREATURE_LEVEL) >= level;
    // With a circle requirement the line shows circle and level together and takes its form from
    // both. Without one, level_met alone decides the colour.
    const bool met = level_met && role.GetAttr(OBJ_ATTR::ACTOR_CIRCLE) >= circle;
    std::string level_line;
    if (circle > 0) {
      level_line = Language::Format("Tip", met ? "ZhuanDengJi4" : "ZhuanDengJi3", circle, level);
    } else {
      level_line = Language::Format("Tip", "DengJi",
                                    Colored(level_met ? VALUE_COLOR : UNMET_COLOR, std::to_string(level)));
    }
    const auto draw = [this](std::string_view node, const std::string& text) {
      RichTextUtil::ParseRichText(ui.Rich(node), text, FONT_SIZE, Str2C3b(LABEL_COLOR));
    };
    draw("rich_level", level_line);
    draw("rich_prof", prof);
    draw("rich_type", Language::Format("Tip", "ZhuangBeiLeiXing",
                                       Colored(VALUE_COLOR, ItemData::GetItemTypeName(config->type))));
    // Before UpdateViewPosition, which reserves room according to the flag set here.
    UpdateCenterText(*config);
  }
  // These two also run without a configuration: the buttons then stay as they were, and the layout
  // is computed from the texts present.
  ShowOperationState();
  UpdateViewPosition();
}

void ItemTipsView::ShowOperationState() {
  if (const auto codes = GetOperationLabelByType(from_)) TipOperationButtons::Show(ui, *codes);
}

void ItemTipsView::OperationClickHandler(int button) {
  if (!record_) return;
  const auto pressed = TipOperationButtons::Pressed(ui, button);
  if (!pressed) return;
  const TipHandle code = *pressed;
  // Copies, so that the requests below work on the item that was pressed even if one of them
  // changes the window's data.
  const ItemRecord record = *record_;
  const ItemTipParam param = param_;
  const auto use = [&] {
    if (TipsCtrl::Instance != nullptr) TipsCtrl::Instance->UseItem(code, record, param, from_);
  };
  ItemOperationPort& operations = ItemOperationPort::Get();
  if (code == HANDLE_SPLIT) {
    // Remembered for OnOKCallBack, which runs once a count is confirmed. The window stays open
    // behind the keypad.
    pending_code_ = code;
    return OnOpenPopNum();
  }
  if (code == HANDLE_ZHURU && from_ == FROM_WING_STONE) return use();  // Stays open for the next stone.
  if (code == HANDLE_WEAR_FASHION || code == HANDLE_TAKEOFF_FASHION) {
    return ItemRequests::SendOpeWordrobe(param.nType, param.nIndex);
  }
  if (code == HANDLE_INLAY && from_ == FROME_BAG_STONE) {
    // The target hole and the stone both come from the parameter; the record shown is not
    // consulted.
    ItemRequests::SendWraithstonPickReq(param.location, param.trench, param.llid);
    return Close();
  }
  if (code == HANDLE_TAKEOFF && from_ == FROME_EQUIP_STONE) {
    ItemRequests::SendWraithstonTakeReq(param.location, param.trench);
    return Close();
  }
  if (code == HANDLE_INPUT && from_ == FROM_RUNE_PUTIN) {
    operations.PutOneRuneDataInCutUpList(record);
    return Close();
  }
  if (code == HANDLE_TAKEOUT && from_ == FROM_RUNE_PUTOUT) {
    operations.PutOneRuneDataOutOffList(record);
    return Close();
  }
  if (code == HANDLE_USE) {
    const ItemConfig* config = FindConfig(record.item_id);
    if (config != nullptr && config->type == itExpBox) {
      operations.SetExpJadeCellData(record);
      if (ViewManager::Instance != nullptr && !ViewManager::Instance->IsOpen(ViewName::ExpJadeView))
        ViewManager::Instance->Open(ViewName::ExpJadeView);
      return Close();
    }
    if (config != nullptr && config->openId > 0) {
      // Ids name windows through a fixed table; an id it does not know opens nothing.
      if (ViewManager::Instance != nullptr) ViewManager::Instance->OpenViewByViewId(config->openId);
      Close();
    }
    // True means that the gift window has taken over, so the item is not used on top of that.
    if (BagCtrl::OnOpenItemGiftView(record.item_id)) return Close();
  }
  use();
  Close();
}

void ItemTipsView::OnOpenPopNum() {
  if (!record_ || ItemData::Instance == nullptr) return;
  const int64_t most = ItemData::Instance->GetItemNumInBagBySeries(record_->series);
  // With a single piece there is nothing to choose, so the keypad is skipped.
  if (most == 1) return OnOKCallBack(1);
  keypad_->Open();
  keypad_->SetMaxValue(most);
  // A split starts from 0, so the player enters the part to take off; any other code starts from
  // the full count.
  keypad_->SetNum(pending_code_ == HANDLE_SPLIT ? 0 : most);
}

void ItemTipsView::OnOKCallBack(int64_t count) {
  if (!record_) return;
  const int64_t most =
      ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagBySeries(record_->series) : 0;
  // The bag is counted again because it may have changed while the keypad was open: 50 entered
  // with 30 left gives 30. Without ItemData the count becomes 0.
  param_.num = std::min(count, most);
  if ((pending_code_ == HANDLE_USE || pending_code_ == HANDLE_SPLIT) && TipsCtrl::Instance != nullptr) {
    TipsCtrl::Instance->UseItem(pending_code_, *record_, param_, from_);
  }
  Close();
}

void ItemTipsView::UpdateCenterText(const ItemConfig&) {
  // No item type of the client's table carries a reservoir to show here.
  ui.Text("lbl_center").setVisible(false);
  is_show_center_text_ = false;
}

void ItemTipsView::UpdateViewPosition() {
  PlaceObtainWay(true);
}

// From the top down: the cell, the name and the requirement lines, a divider, the description under its
// caption and the centre text; at the bottom the buttons, with the obtain-way line and its divider above
// them. Layouts are anchored at their centres and texts at their top left, so each is placed by an edge.
void ItemTipsView::PlaceObtainWay(bool keep_minimum) {
  // Measured after OnFlush has parsed the new texts; an earlier call would lay the window out for
  // the previous item.
  const double desc_height = ui.Rich("rich_desc").getInnerContainerSize().height;
  XRichText& obtain = ui.Rich("rich_obtain");
  double obtain_height = obtain.getInnerContainerSize().height;
  // An empty obtain-way line keeps 23 of room, so that the divider above it does not sink towards
  // the buttons.
  if (keep_minimum && obtain_height <= 0) obtain_height = EMPTY_OBTAIN_HEIGHT;
  const double center_height = is_show_center_text_ ? CENTER_TEXT_HEIGHT : 0;
  // Grows with the texts but never falls below HEIGHT. A description 300 high with an empty
  // obtain-way line needs 128 + 38 + 300 + 0 + 23 + 68 + 12 = 569.
  window_height_ = std::max(HEIGHT, TOP_HEIGHT + DESC_TOP + desc_height + center_height + obtain_height +
                                        OBTAIN_BOTTOM + DIVIDER_ROOM);
  const double height = window_height_;
  XImage& background = ui.Image("img9_bg");
  background.setContentWH(background.getContentSize().width, height);
  background.setPositionY(height / 2);
  PlaceBottom(ui.Layout("layout_top"), height - TOP_HEIGHT);
  ui.Image("img_desc_divider").setPositionY(height - TOP_HEIGHT - DIVIDER_ROOM / 2);

  XLayout& lower = ui.Layout("layout_lower");
  // Stretched over the full window with its bottom at 0, so heights inside it equal heights in the
  // window. The size has to be set first, because PlaceBottom reads it.
  lower.setContentWH(lower.getContentSize().width, height);
  PlaceBottom(lower, 0);
  // 140 below the window's top. The description starts 26 lower, and the centre text 8 below the
  // description's end.
  const double caption_top = height - TOP_HEIGHT - DIVIDER_ROOM;
  PlaceTop(ui.Text("lbl_desc_caption"), caption_top);
  XRichText& desc = ui.Rich("rich_desc");
  desc.setPositionX(TEXT_LEFT);
  PlaceTop(desc, caption_top - CAPTION_HEIGHT);
  PlaceTop(ui.Text("lbl_center"), caption_top - CAPTION_HEIGHT - desc_height - TEXT_GAP);

  PlaceBottom(ui.Layout("layout_buttons"), BUTTONS_BOTTOM);
  ui.Button("btn_close_window").setPositionY(height - CLOSE_INSET);
  obtain.setPositionX(TEXT_LEFT);
  // Puts the line's bottom edge at 68, just above the buttons. For an empty line of 23 the top is
  // at 91 and the divider at 97.
  PlaceTop(obtain, OBTAIN_BOTTOM + obtain_height);
  ui.Image("img_obtain_divider").setPositionY(OBTAIN_BOTTOM + obtain_height + DIVIDER_ROOM / 2);
  if (XLayout* root = GetRootNode()) root->setContentWH(root->getContentSize().width, height);
}

void ItemTipsView::OpenCallBack() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

void ItemTipsView::CloseCallBack() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
  // Tells the wing window that the stone's tip is gone. This relies on from_ still holding the
  // origin of the item that was shown.
  if (from_ == FROM_WING_STONE && ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::Wing, 0, "close_item_tip");
}

// The keypad's callback and the role subscription both capture this window, so they are dropped
// together with its widgets.
void ItemTipsView::ReleaseCallBack() {
  cell_.reset();
  keypad_.reset();
  role_changes_.Reset();
}

}  // namespace ostrel
