#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/game/achieve/AchieveData.h"
#include "client/game/tips/MedalTipView.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "client/ports/AchievePort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AchieveOfficePage;
class AnimateSprite;
class XImage;

// An achievement of the current group: its name, progress, rewards, and the claim button or the stamp.
class AchieveRender : public RenderOf<AchieveEntry> {
 public:
  const BaseCell* GetCell(size_t k) const { return k < cells_.size() && cells_[k] ? &*cells_[k] : nullptr; }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override;

 private:
  std::array<std::optional<BaseCell>, 2> cells_;
};

// One medal of the preview list with its stars.
class PreviewsRender : public RenderOf<MedalRecord> {
 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::optional<BaseCell> cell_;
  std::vector<std::shared_ptr<XImage>> lit_;
};

// The achievement window: the achievements by group, the medal and the office rank, one page each, under the
// role's achievement points.
class AchieveView : public XuiBaseView, public AchievePort {
 public:
  static constexpr int GROUP_BUTTONS = 9;

  AchieveView();
  ~AchieveView() override;

  void FlushOfficePage() override;
  GuideTarget OnGetUiNode(std::string_view node_name) override;

  // The group button shown, 1-based: button b is group b - 1.
  int CurrentGroup() const { return cur_group_; }
  void SelectGroup(int button);
  Tabbar* PageTabs() { return page_tabs_ ? &*page_tabs_ : nullptr; }
  Tabbar* GroupTabs() { return group_tabs_ ? &*group_tabs_ : nullptr; }
  ListView* AchieveList() { return achieve_list_ ? &*achieve_list_ : nullptr; }
  ListView* PreviewList() { return preview_list_ ? &*preview_list_ : nullptr; }
  int MedalEffects() const { return medal_effects_; }

  // The medal page.
  void MedalInit();
  void MedalOnFlush();
  void MedalChangeView();
  void FlushMoney();
  void UpdateMedal();
  void MedalDelete();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void BuildFrame();
  void BuildAchievementPage();
  void FlushGroupNumbers(std::optional<int> only_button = {});
  void ChooseGroup();
  void ShowGroupList();
  void FlushTabDots();
  void FlushPoints(int index);
  void FlushMedalPreviewList();
  void OnRemindChange(std::string_view remind_name, int count);
  void OnAttrChange(int slot);
  void WarmItemConfigs();

  std::optional<Tabbar> page_tabs_;
  std::optional<Tabbar> group_tabs_;
  std::optional<ListOf<AchieveRender>> achieve_list_;
  std::optional<ListOf<PreviewsRender>> preview_list_;
  std::optional<BaseCell> medal_cell_;
  std::optional<MedalRecord> medal_data_;
  std::unique_ptr<AchieveOfficePage> office_;
  int cur_group_ = 1;
  int medal_remind_ = 0;
  int office_remind_ = 0;
  bool warmed_ = false;
  std::shared_ptr<AnimateSprite> medal_effect_;
  int medal_effects_ = 0;  // How often the medal effect has played since the layout was built.
  Subscription remind_binding_;
  Subscription attr_binding_;
  Subscription item_binding_;
  AchievePort::Binding port_binding_{*this};
};

}  // namespace ostrel
