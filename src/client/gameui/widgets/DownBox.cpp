/*
 * Assembles the box from the named children of a placeholder and links the button, the list and
 * the shown text. The button toggles the list's background, which carries the list with it. A
 * choice, by touch or through SetListSelectItem, reaches OnSelectItemHandler, which writes the
 * entry's name into the box, closes the list and then tells the owner.
 */
#include "client/gameui/widgets/DownBox.h"

#include "client/config/Language.h"
#include "client/gameui/XUI.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 20;
constexpr int BUTTON_ZORDER = 100;
constexpr int TEXT_ZORDER = 999;
constexpr double LIST_MARGIN = 4;
constexpr double ENTRY_GAP = 5;

}  // namespace

void DownBoxItemRender::OnFlush() {
  if (const DownBoxEntry* entry = Data()) ui.Text("txt_name").setString(entry->name);
}

const std::shared_ptr<XLayout>& DownBox::Create(const UiConfig& placeholder) {
  // A second call returns the box already built and ignores its placeholder.
  if (view_) return view_;
  view_ = XUI::CreateLayout(placeholder->x, placeholder->y, placeholder->w, placeholder->h);
  UiConfig list_config;
  UiConfig item_config;
  for (const UiConfig& child : placeholder->children) {
    if (child->n == "img_item_bg") AddBackground(*child);
    if (child->n == "img_list_bg") list_bg_ = AddBackground(*child);
    if (child->n == "txt_select") AddSelectText(*child);
    if (child->n == "btn_down") AddDownButton(*child);
    if (child->n == "ph_list") list_config = child;
    if (child->n == "ph_item") item_config = child;
  }
  // Waits until the loop is over because the children may come in any order, and the list needs
  // both layouts and the background to sit in.
  if (list_config && item_config && list_bg_) CreateListView(list_config, item_config);
  return view_;
}

void DownBox::SetListSelectItem(int index) {
  if (list_view_ && list_view_->GetItemAt(index) != nullptr) list_view_->SelectIndex(index);
}

int DownBox::GetListSelectIndex() const {
  const DownBoxItemRender* item = GetListSelectItem();
  // Positions count from 1, so 0 is free to mean that nothing is chosen.
  return item != nullptr ? list_view_->GetItemIndex(item) : 0;
}

void DownBox::SetListPopState(bool is_open) {
  if (list_bg_) list_bg_->setVisible(is_open);
}

std::string DownBox::NumberText(double number) {
  return fmt::format("{}", number);
}

NodePtr DownBox::AddBackground(const LayoutNode& config) {
  NodePtr image =
      XUI::CreateImageViewScale9(config.x, config.y, config.w, config.h, config.fields["p"].AsString());
  if (image) view_->addChild(image);
  return image;
}

void DownBox::AddSelectText(const LayoutNode& config) {
  const auto channel = [&](std::string_view name) { return ClampChannel(config.fields[name].AsInt(OPAQUE)); };
  // The layout gives the upper-left corner and the text is placed by its centre: x 10, y 40, w 100
  // and h 20 give (60, 30). A colour channel that is missing counts as full.
  select_txt_ = XUI::CreateText(config.x + config.w / 2, config.y - config.h / 2, config.w, config.h,
                                Language::Text("Common", "PleaseSet"),
                                {.font_size = config.fields["tfs"].AsDouble(XUI::FONT_SIZE),
                                 .color = {channel("r"), channel("g"), channel("b")}});
  view_->addChild(select_txt_, TEXT_ZORDER);
}

void DownBox::AddDownButton(const LayoutNode& config) {
  const auto button = XUI::CreateButton(config.x, config.y, 0, 0, false, config.fields["pn"].AsString());
  if (!button) return;
  XUI::AddClickEventListener(*button, lifetime_.Guard([this] { OnClickDownBtn(); }), true);
  view_->addChild(button, BUTTON_ZORDER);
}

void DownBox::CreateListView(const UiConfig& list_config, const UiConfig& item_config) {
  list_bg_->addChild(list_view_.emplace().CreateView(list_config, {.ui_config = item_config}), LIST_ZORDER);
  list_view_->SetMargin(LIST_MARGIN);
  list_view_->SetItemsInterval(ENTRY_GAP);
  list_view_->SetSelectCallBack([this](DownBoxItemRender* item, int) { OnSelectItemHandler(item); });
  SetListPopState(false);
}

void DownBox::OnClickDownBtn() {
  if (list_view_) {
    list_view_->SetJumpDirection(ListView::Top);
    SetListPopState(!list_bg_->isVisible());
  }
  // Runs also when the box has no list. The callback is copied and called last, since it may
  // destroy the box and the member with it.
  if (const auto callback = click_btn_callback_) callback();
}

void DownBox::OnSelectItemHandler(const DownBoxItemRender* item) {
  // An item without an entry changes nothing, and the list stays open.
  if (item == nullptr || item->Data() == nullptr) return;
  if (select_txt_) select_txt_->setString(item->Data()->name);
  // Closed before the callback, so that the owner finds the box in its final state and nothing
  // here touches it afterwards.
  SetListPopState(false);
  if (const auto callback = select_list_callback_) callback();
}

}  // namespace ostrel
