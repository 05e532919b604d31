#pragma once

#include <array>

namespace ostrel {

class UiNodes;

// The chat window's settings: one tick for each of the world, team, guild and system channels, which shields
// that channel (its record's is_pingbi) and shows the tick named after the channel number. The window has no
// settings tab, so nothing shows it.
class ChatSettingPanel {
 public:
  static constexpr std::array<int, 4> CHANNELS{10, 4, 3, 9};

  // Binds the ticks of layout_setting.
  explicit ChatSettingPanel(const UiNodes& ui);

  // Flips the channel's shield and its tick.
  void MaskChannelMsg(int channel_type);
  // Shows every tick as its channel stands.
  void ShowIsPingbi();

 private:
  const UiNodes& ui_;
};

}  // namespace ostrel
