#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/game/role/RoleData.h"
#include "client/game/role/view/RolePage.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

class AnimateSprite;
class NumberBar;
class XuiBaseView;

// One bonus of a mind: its name and its value.
class AcitvityMindAttrItem : public RenderOf<AttrRow> {
 protected:
  void CreateSelectEffect() override {}
  void OnFlush() override;
};

// The mind page of the role window: an inner tab per mind (attack, defence); a mind not yet activated shows
// what activation gives and the material it costs, an activated one its level, its bonuses beside the next
// level's, the god soul the next step costs and its wear flag. The buttons send whatever the counts say; the
// server decides.
class MindPage : public RolePage {
 public:
  static constexpr double TAB_X = 15, TAB_Y = 475;
  static constexpr double TAB_FONT_SIZE = 23, TAB_SPACING = 6;

  explicit MindPage(XuiBaseView& view) : view_(view) {}
  ~MindPage() override;

  void Build() override;                      // InitMindView
  void Flush(const FlushParams& keys) override;  // FlushMindView
  void Release() override;                    // DeleteMindView
  bool NeedsFlushFor(const std::vector<ItemConfigRecord>&) const override { return true; }

  // The mind shown: the inner tab's, 1 before any is chosen.
  int SelectedType() const;
  Tabbar* GetTabbar() const { return tabbar_.get(); }
  const ListOf<AcitvityMindAttrItem>* GetActivityList() const { return activity_list_ ? &*activity_list_ : nullptr; }
  const ListOf<AcitvityMindAttrItem>* GetUpgradeList(int k) const;
  const NumberBar* GetLevelNumber() const { return level_number_.get(); }
  const Node* GetModel() const { return model_.get(); }

 private:
  void CreateTabbar();
  void ShowMind();
  void ShowActivation(int type);
  void ShowUpgrade(int type);
  void CreateList(std::optional<ListOf<AcitvityMindAttrItem>>& list, std::string_view placeholder,
                  std::string_view parent);
  static std::optional<std::vector<AttrRow>> BonusRows(int item_id);
  void FlushTabReminds();

  XuiBaseView& view_;
  std::unique_ptr<Tabbar> tabbar_;
  std::optional<ListOf<AcitvityMindAttrItem>> activity_list_;
  std::optional<ListOf<AcitvityMindAttrItem>> upgrade_list1_;
  std::optional<ListOf<AcitvityMindAttrItem>> upgrade_list2_;
  std::shared_ptr<NumberBar> level_number_;
  NodePtr model_;
};

}  // namespace ostrel
