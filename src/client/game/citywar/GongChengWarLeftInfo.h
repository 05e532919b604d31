#pragma once

#include <optional>
#include <string>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// A row of the side panel: one guild's name.
class GcWarLeftGuildNamRender : public RenderOf<std::string> {
 protected:
  void OnFlush() override;
};

// The side panel of the castle war scenes: the guild that holds the city, the guilds of the war and the time
// left. Only the castle war's controller opens and closes it; while it is open the main screen's tracker and
// icons give way.
class GongChengWarLeftInfo : public XuiBaseView {
 public:
  static constexpr int MAX_TICKS = 3600;

  GongChengWarLeftInfo();

  void OpenView();
  void CloseAndSetVisible();
  void OnFlushData();

  bool HasTimer() const { return timer_.IsActive(); }
  ListOf<GcWarLeftGuildNamRender>* GuildList() { return guild_list_ ? &*guild_list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams&, int) override { OnFlushData(); }
  void ReleaseCallBack() override;

 private:
  void OnTick();

  std::optional<ListOf<GcWarLeftGuildNamRender>> guild_list_;
  Subscription timer_;
  int ticks_ = 0;
};

}  // namespace ostrel
