#include "client/game/chat/view/ChatTransmitPopView.h"

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double FONT_SIZE = 20;
constexpr double CHOICE_FONT_SIZE = 18;

bool HasItem(int item_id) {
  return ItemData::Instance != nullptr && ItemData::Instance->GetItemIndex(item_id) != -1;
}

}  // namespace

ChatTransmitPopView::ChatTransmitPopView()
    : local_alert_(NewView<Alert>(Alert::Options{.has_checkbox = true})),
      cross_alert_(NewView<Alert>(Alert::Options{.has_checkbox = true})) {
  texture_path_list = {"res/xui/chat.png", "res/xui/face.png"};
  config_tab = {{"chat_ui_cfg", "layout_transmit"}};
  is_modal = true;
}

ChatTransmitPopView::~ChatTransmitPopView() = default;

void ChatTransmitPopView::OpenTransmitPop(int type) {
  cur_win_type_ = type;
  Open();
}

void ChatTransmitPopView::ChooseTransmitCallback(int index) {
  cur_win_type_ = index == 2 ? dalaba : xiaolaba;
  ShowChoice();
}

void ChatTransmitPopView::CloseTransmitPop() {
  Close();
  if (ChatCtrl::Instance != nullptr) ChatCtrl::Instance->CloseFace();
  ClearInput();
}

void ChatTransmitPopView::ClearInput() {
  if (edit_) edit_->setText("");
  if (ChatCtrl::Instance != nullptr) ChatCtrl::Instance->Data().ClearInput();
}

Alert* ChatTransmitPopView::GetGoldOffer() const {
  if (local_alert_->IsOpen()) return local_alert_.get();
  return cross_alert_->IsOpen() ? cross_alert_.get() : nullptr;
}

void ChatTransmitPopView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  if (const UiConfig area = ui.Ph("ph_transmit_input"); area && ui.Has("layout_transmit")) {
    edit_ = EditBox::create({area->w, area->h}, "");
    edit_->setFontSize(FONT_SIZE);
    edit_->setAnchorPoint({0, 0});
    edit_->setPosition({area->x, area->y});
    ui.Layout("layout_transmit").addChild(edit_);
  }
  for (const int index : {1, 2}) {
    const std::string number = std::to_string(index);
    if (const UiConfig area = ui.Ph("ph_toggle_text_" + number); area && ui.Has("layout_toggle_" + number)) {
      auto text = RichTextUtil::ParseRichText(
          Language::Text("Transmit", index == 1 ? "Small" : "Big"), CHOICE_FONT_SIZE, COLOR3B::WHITE,
          {area->x + area->w / 2, area->y + area->h / 2, area->w, area->h});
      ui.Layout("layout_toggle_" + number).addChild(text);
    }
    ui.OnClick("layout_toggle_" + number, [this, index] { ChooseTransmitCallback(index); });
  }
  ui.OnClick("btn_transmit_close", [this] { CloseTransmitPop(); });
  ui.OnClick("btn_transmit_send", [this] { SendTransmitMsg(); });
  ui.OnClick("btn_transmit_face", [] {
    if (ChatCtrl::Instance != nullptr) ChatCtrl::Instance->OpenFace();
  });
}

void ChatTransmitPopView::ShowIndexCallBack(int) {
  transmit_is_popup_ = true;
  ShowChoice();
}

void ChatTransmitPopView::ShowChoice() {
  for (const int index : {1, 2}) {
    const std::string tick = "img_tick_" + std::to_string(index);
    if (ui.Has(tick)) ui.Image(tick).setVisible((index == 2) == IsBigHorn());
  }
}

void ChatTransmitPopView::CloseCallBack() {
  transmit_is_popup_ = false;
}

void ChatTransmitPopView::ReleaseCallBack() {
  edit_.reset();
}

void ChatTransmitPopView::SendTransmitMsg() {
  if (!edit_ || ChatCtrl::Instance == nullptr) return;
  ChatData& data = ChatCtrl::Instance->Data();
  const std::string text = edit_->getText();
  const std::optional<std::string> checked = ChatMsgInput::MessageToSend(data, text);
  if (!checked) return;
  const std::string& message = *checked;
  const bool big = IsBigHorn();
  if (!HasItem(big ? BIG_HORN_ITEM : SMALL_HORN_ITEM)) {
    return big ? OfferGold(*cross_alert_, "SendSrossByGold", cross_gold)
               : OfferGold(*local_alert_, "SendByGold", local_gold);
  }
  ChatCtrl::Instance->SendCurrentTransmit(
      0, message, CHAT_CONTENT_TYPE::TEXT,
      big ? SPEAKER_TYPE::SPEAKER_TYPE_CROSS : SPEAKER_TYPE::SPEAKER_TYPE_LOCAL);
  CloseTransmitPop();
}

void ChatTransmitPopView::OfferGold(Alert& alert, const char* text_key, int gold) {
  // Buying a horn with gold has no message yet: the offer only says what it would cost, and the popup keeps
  // its text.
  alert.SetLableString(Language::Format("Chat", text_key, gold));
  alert.SetShowCheckBox(true);
  alert.Open();
}

}  // namespace ostrel
