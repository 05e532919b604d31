/*
 * Offers a column of channel buttons and reports the chosen channel through a callback. Open
 * stores the callback, loading the layout ties each button to its row number, and Choose turns
 * that number into a channel.
 */
#include "client/game/chat/view/ChannelSelectView.h"

#include <string>

#include "client/config/Language.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/widgets/XButton.h"

namespace ostrel {
namespace {

constexpr Color3B TITLE_COLOR{217, 212, 194};

}  // namespace

// The order here is the order of the buttons: row 1 is NEAR and row 6 is SPEAKER.
const std::array<int, 6> ChannelSelectView::CHANNELS = {CHANNEL_TYPE::NEAR,    CHANNEL_TYPE::WORLD,
                                                        CHANNEL_TYPE::GUILD,   CHANNEL_TYPE::TEAM,
                                                        CHANNEL_TYPE::PRIVATE, CHANNEL_TYPE::SPEAKER};

ChannelSelectView::ChannelSelectView()
    : Singleton(this, "ChannelSelectView", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!") {
  config_tab = {{"chat_ui_cfg", "layout_channel_select"}};
  is_any_click_close = true;
}

void ChannelSelectView::Open(ChooseCallback callback) {
  // Each call replaces the stored callback, while the inherited Open leaves the last one in place.
  callback_ = std::move(callback);
  XuiBaseView::Open();
}

void ChannelSelectView::Choose(int row) {
  if (row < 1 || row > static_cast<int>(CHANNELS.size())) return;
  // A copy, since the callback may open the chooser again with another.
  const ChooseCallback callback = callback_;
  // Closing comes before the callback, so a chooser that the callback opens again is not shut by
  // this click.
  Close();
  if (callback) callback(CHANNELS[row - 1]);
}

void ChannelSelectView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  for (int row = 1; row <= static_cast<int>(CHANNELS.size()); ++row) {
    const std::string name = "btn_channel_" + std::to_string(row);
    if (!ui.Has(name)) continue;
    XButton& button = ui.Button(name);
    button.setTitleText(Language::Text("Chat", "Channel", CHANNELS[row - 1]));
    button.setTitleFontSize(FONT_SIZE);
    button.setTitleColor(TITLE_COLOR);
    ui.OnClick(name, [this, row] { Choose(row); });
  }
}

}  // namespace ostrel
