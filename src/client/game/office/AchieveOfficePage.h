#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/game/role/RoleData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class Alert;
class XuiBaseView;

// One bonus row of the office lists: the attribute's name and its value, drawn as rich text.
class OfficeAttrRender : public RenderOf<AttrRow> {
 protected:
  void OnFlush() override;
};

// The office page of the achievement window: the current and next office with their bonuses, the progress
// to the next level with the upgrade button, the experience exchange with the exchanges left, and two items
// to buy on the spot. The host window calls InitOffice when the page's layout is first built, FlushOffice on
// the page's full refresh and ReleaseOffice when the layout is released.
class AchieveOfficePage {
 public:
  static constexpr std::array<int, 2> BUY_ITEMS = {1027, 1028};

  explicit AchieveOfficePage(XuiBaseView& host);
  ~AchieveOfficePage();

  void InitOffice();
  void FlushOffice();
  void ReleaseOffice();

  void OnClickExchange();
  void OnClickBuy(int item_id);

  ListOf<OfficeAttrRender>* CurrentList() { return cur_list_ ? &*cur_list_ : nullptr; }
  ListOf<OfficeAttrRender>* NextList() { return next_list_ ? &*next_list_ : nullptr; }
  Alert* ExchangeAlert() const { return alert_.get(); }

 private:
  void CreateParts();
  void FlushProgress(int level, int64_t value);
  void FlushOffices(int level);
  void FlushExchange();

  XuiBaseView& host_;
  std::optional<ListOf<OfficeAttrRender>> cur_list_;
  std::optional<ListOf<OfficeAttrRender>> next_list_;
  std::array<std::optional<BaseCell>, 2> cells_;
  std::unique_ptr<Alert> alert_;
};

}  // namespace ostrel
