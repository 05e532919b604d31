#pragma once

#include <array>
#include <memory>
#include <vector>

#include "client/game/role/view/RolePage.h"

namespace ostrel {

class Alert;
class BaseCell;
class XuiBaseView;

// The reincarnation page: the count in glyphs, what this count and the next grant, the soul against the next
// count's cost with its level requirement, the soul exchange of the role's level band, the ingots, and the
// two soul items to buy and use at once. The server checks every request.
class ZhuanshengPage : public RolePage {
 public:
  static constexpr double GLYPH_WIDTH = 20;
  static constexpr int GLYPHS = 3;

  explicit ZhuanshengPage(XuiBaseView& view);
  ~ZhuanshengPage() override;

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;
  bool NeedsFlushFor(const std::vector<ItemConfigRecord>& arrived) const override;

  // Redraws the ingot balance alone.
  void OnFlushMoney();
  BaseCell* GetItemCell(int k) const;  // k is 1 or 2.

 private:
  void FlushGlyphs(int count);
  void FlushAttrs(int count);
  void FlushSoul(int count);
  void FlushExchange();
  void FlushItems();
  void OnClickZsExchange();
  static void OnClickBuyXiuwei(int item_id);

  XuiBaseView& view_;
  std::array<std::shared_ptr<BaseCell>, 2> cells_;
  std::unique_ptr<Alert> exchange_alert_;  // Made on first use.
  double glyph_x_ = 0;                     // Where the first glyph stands in the layout.
};

}  // namespace ostrel
