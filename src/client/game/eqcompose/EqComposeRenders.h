#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/NumberBar.h"

namespace ostrel {

// A row of a page's tree.
struct EqComposeTreeEntry {
  int item_id = 0;
  std::string name;
  int current_index = 0;  // The page.
  int row_key = 0;
};

// A recipe of the chosen row.
struct EqComposeRecipeEntry {
  int item_id = 0;  // The result.
  int num = 0;
  int bind = 0;
  int consume_id = 0;
  int consume_count = 0;
  int current_index = 0;       // The page.
  int current_type = 0;        // The row's type.
  int current_item_index = 0;  // The recipe's position in the profession's list, from 1.
};

// A tree row: the row's icon and name and, but on the materials page, the composes the bag allows.
class EqComposeTreeItem : public RenderOf<EqComposeTreeEntry> {
 public:
  int ShownCount() const { return shown_count_; }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> icon_;
  int shown_count_ = 0;
};

// A recipe: the material, how many one compose takes, the result, the bag's count and the compose button.
class EqComposeChildItem : public RenderOf<EqComposeRecipeEntry> {
 public:
  EqComposeChildItem() { IsShowSelectEffect(false); }

  bool CanCompose() const;

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> stuff_, result_;
  std::optional<NumberBar> need_;
};

}  // namespace ostrel
