#include "client/game/chat/view/ChatSettingPanel.h"

#include <string>

#include "client/game/chat/ChatCtrl.h"
#include "client/gameui/UiNodes.h"
#include "engine/widgets/XImage.h"

namespace ostrel {
namespace {

std::string TickOf(int channel_type) {
  return "img_tick_" + std::to_string(channel_type);
}

}  // namespace

ChatSettingPanel::ChatSettingPanel(const UiNodes& ui) : ui_(ui) {
  for (const int channel : CHANNELS) {
    const std::string button = "btn_mask_" + std::to_string(channel);
    if (ui_.Has(button)) ui_.OnClick(button, [this, channel] { MaskChannelMsg(channel); });
  }
  ShowIsPingbi();
}

void ChatSettingPanel::MaskChannelMsg(int channel_type) {
  if (ChatCtrl::Instance == nullptr) return;
  ChatData& data = ChatCtrl::Instance->Data();
  data.SetPingBiChannel(channel_type, !data.IsPingBiChannel(channel_type));
  ShowIsPingbi();
}

void ChatSettingPanel::ShowIsPingbi() {
  if (ChatCtrl::Instance == nullptr) return;
  const ChatData& data = ChatCtrl::Instance->Data();
  for (const int channel : CHANNELS) {
    if (auto* tick = ui_.Find<XImage>(TickOf(channel))) tick->setVisible(data.IsPingBiChannel(channel));
  }
}

}  // namespace ostrel
