#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "client/game/eventkit/EventPage.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/GridScroll.h"

namespace ostrel {

// The goods cell of a fashion row; tells its row each time it is drawn.
class FashionGoodsCell : public GridCell {
 public:
  std::function<void()> on_flush;

 protected:
  void FlushCallBack() override {
    if (on_flush) on_flush();
  }
};

// One fashion row: the goods with their name in its quality's colour, the price, the purchases left (none
// shown without a limit) and the buy button (the server decides).
class FashionMallRender : public RenderOf<FashionMallRow> {
 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  void DrawName();

  std::shared_ptr<FashionGoodsCell> cell_;
};

// The fashion mall: the table's goods in two columns with what the server says is left of each.
class OperateTwoFashionPage : public EventPage {
 public:
  static constexpr int COLUMNS = 2;
  static constexpr double ROW_DISTANCE = 130;

  void Flush(const UiNodes& ui) override;
  void Release() override { grid_.reset(); }

  GridScrollOf<FashionMallRender>* GetGrid() { return grid_ ? &*grid_ : nullptr; }

 private:
  std::optional<GridScrollOf<FashionMallRender>> grid_;
};

}  // namespace ostrel
