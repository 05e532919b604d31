#pragma once

#include <optional>

#include "client/game/eventkit/EventPage.h"
#include "client/game/operatetwo/OperateActTwoCell.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// One pack of the gift-pack shop: its number (from 1) and the level on offer (above its levels: sold out).
struct ProfusionPack {
  int pack = 0;
  int level = 0;
};

// A pack's card: its picture, old and new price, and the sold-out mark once every level is bought.
class ProfusionPackListRender : public RenderOf<ProfusionPack> {
 public:
  bool ShowsSoldOut() const;

 protected:
  void CreateChild() override;
  void OnFlush() override;
};

// The reward cell of the gift-pack page.
class ProfusionCell : public OperateActTwoCell {};

// The gift-pack shop: a card per pack the server sent, the selected pack's rewards at its level and a buy
// button for that level. The selected pack lasts for the whole game, across openings of the window.
class OperateTwoGiftPackPage : public EventPage {
 public:
  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  ListOf<ProfusionPackListRender>* GetCards() { return cards_ ? &*cards_ : nullptr; }
  OperateActTwoCellRow* GetRewards() { return rewards_ ? &*rewards_ : nullptr; }

  // The background of a pack and the picture of its card.
  static std::string PackBackground(int pack);
  static std::string PackPicture(int pack);

 private:
  void UpdateProfusionBottomList(const UiNodes& ui);

  const UiNodes* ui_ = nullptr;  // The window's, while the page's lists live.
  std::optional<ListOf<ProfusionPackListRender>> cards_;
  std::optional<OperateActTwoCellRow> rewards_;
};

}  // namespace ostrel
