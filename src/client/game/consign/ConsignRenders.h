#pragma once

#include <memory>
#include <string>

#include "client/game/consign/ConsignData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/Color.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// What a market or own row shows beside its cell.
struct ConsignTexts {
  std::string level;
  bool level_short = false;  // The role lacks the level or the circle.
  std::string remain;
  bool ended = false;
};
// The level text of an item's configuration and the remaining time of a row at `now`.
ConsignTexts MakeConsignTexts(const ItemConfigRecord& config, const ConsignRow& row, double now);

// The parts both listing rows share: the item cell, the name, level and price, and the wait for the item's
// configuration.
class ConsignRowRender : public RenderOf<ConsignRow> {
 public:
  GridCell* GetCell() const { return cell_.get(); }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  // Draws what needs the configuration; then the row's own texts.
  virtual void DrawRow(const ConsignRow& row, const ItemConfigRecord& config, const ConsignTexts& texts) = 0;
  virtual void OnClickCell(const ConsignRow& row) = 0;

 private:
  std::shared_ptr<GridCell> cell_;
  Subscription config_listener_;
};

// A market row: its cell opens the detail window that buys it; selected, it is framed.
class BuyItemRender final : public ConsignRowRender {
 protected:
  void CreateSelectEffect() override;
  void DrawRow(const ConsignRow& row, const ItemConfigRecord& config, const ConsignTexts& texts) override;
  void OnClickCell(const ConsignRow& row) override;
};

// An own listing, with its withdraw button; it shows no selection.
class ConsignItemRender final : public ConsignRowRender {
 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void DrawRow(const ConsignRow& row, const ItemConfigRecord& config, const ConsignTexts& texts) override;
  void OnClickCell(const ConsignRow& row) override;
};

// One entry of a filter's choice list.
class ChoiceRender final : public RenderOf<ConsignChoice> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

}  // namespace ostrel
