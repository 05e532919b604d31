#pragma once

#include <optional>
#include <string>

#include "client/game/equipment/EquipTables.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

// A worn piece on the appraisal page: no tip of its own; the page marks it while it waits for an appraisal
// that the bag could pay for.
class AppraisalListRender : public BaseCell {
 public:
  AppraisalListRender() { SetIsShowTips(false); }

  void SetRemind(bool on);
  bool HasRemind() const { return remind_; }

 private:
  bool remind_ = false;
};

// One appraisal item that the popup offers: the item and its name in the item's colour.
class AppraisalConsumeListRender : public RenderOf<ItemEntry> {
 public:
  const BaseCell* GetItemCell() const { return cell_ ? &*cell_ : nullptr; }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> cell_;
};

// One line of the page's rules.
class AppraisalRuleListRender : public RenderOf<std::string> {
 public:
  static constexpr double FONT_SIZE = 16;

 protected:
  void OnFlush() override;
};

}  // namespace ostrel
