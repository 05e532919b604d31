#pragma once

#include <optional>

#include "client/game/compose/ComposeData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

// A step of a slot's chain in the preview list.
struct ComposePreviewRow {
  int item_id = 0;
  int num = 1;
  int is_bind = 0;
  int key = 0;             // The page.
  bool is_reward = false;  // The role has had this step already.
};

// A preview row: the step's item, its name in the item's colour and the obtained mark.
class ComposeEquipitemRender : public RenderOf<ComposePreviewRow> {
 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> cell_;
};

// A shop row: one piece of the slot's currency item, bought and used at once.
class ComposeShopitemRender : public RenderOf<ComposeShopRow> {
 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  std::optional<BaseCell> cell_;
};

// A go-get row: what it says and a link that opens a window or walks the role to a place.
class ComposeGotoitemRender : public RenderOf<GotoGetRow> {
 public:
  // What a click on the link does: open the window of `openViewId`, or walk to the place.
  static void Go(const GotoGetRow& row);

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;
};

}  // namespace ostrel
