#pragma once

#include <array>
#include <functional>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A column of six channel buttons (near, world, guild, team, private, horn) that closes on any click outside
// it. Choosing one calls back with its channel number and closes. The chat window keeps it for a channel
// chooser that nothing opens yet.
class ChannelSelectView : public XuiBaseView, public Singleton<ChannelSelectView> {
 public:
  static constexpr double FONT_SIZE = 24;
  static const std::array<int, 6> CHANNELS;

  using ChooseCallback = std::function<void(int channel_type)>;

  ChannelSelectView();

  using XuiBaseView::Open;
  void Open(ChooseCallback callback);
  // As a click on the button of that row, from 1.
  void Choose(int row);

 protected:
  void LoadCallBack(int index, int loaded_times) override;

 private:
  ChooseCallback callback_;
};

}  // namespace ostrel
