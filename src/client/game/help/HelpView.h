#pragma once

#include <optional>

#include "client/config/Exports.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

class HelpData;

// One activity: its title, its stars and a button that opens its window or teleports to it.
class HelpListItem : public RenderOf<HelperRow> {
 protected:
  void OnFlush() override;
};

// The help window: a vertical strip of topics and, for the shown topic, its activities; a game master also
// sees the server's opening time.
class HelpView : public XuiBaseView {
 public:
  static constexpr double ITEM_GAP = 2;
  static constexpr double LIST_MARGIN = 2;
  static constexpr double TAB_SPACING = 6;

  explicit HelpView(HelpData& data);

  const ListOf<HelpListItem>* GetList() const { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& params, int index) override;
  void ReleaseCallBack() override;

 private:
  HelpData& data_;
  std::optional<ScrollTabbar> tabbar_;
  std::optional<ListOf<HelpListItem>> list_;
};

}  // namespace ostrel
