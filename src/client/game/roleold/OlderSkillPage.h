#pragma once

#include <optional>

#include "client/game/role/view/RolePage.h"
#include "client/game/skill/SkillConfig.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class XuiBaseView;

// A row of the older skill page: icon (grey while not learned), name, level, proficiency and, for a skill
// with an auto-cast switch, its auto-cast state. A selected row wears a frame over its background.
class SkillListRender : public RenderOf<SkillCfg> {
 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override;
  // Whether a learned skill's row shows its auto-cast state.
  virtual bool ShowsAuto(int skill_id) const;
};

// A row of the special list: the auto-cast state of every learned skill, a background of its own and no
// selection frame.
class SpecialSkillListRender : public SkillListRender {
 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  bool ShowsAuto(int /*skill_id*/) const override { return true; }
};

// The older window's skill page: the profession's normal skills and, above them, its special ones, the
// selected skill's details for its level and the next, and the switch of its auto-cast flag, which the
// options save at once.
class OlderSkillPage : public RolePage {
 public:
  static constexpr double ROW_GAP = 5;
  static constexpr double DETAIL_FONT_SIZE = 18;

  explicit OlderSkillPage(XuiBaseView& view) : view_(view) {}

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;

  const ListOf<SkillListRender>* GetList() const { return skill_list_ ? &*skill_list_ : nullptr; }
  const ListOf<SpecialSkillListRender>* GetSpecialList() const {
    return special_skill_list_ ? &*special_skill_list_ : nullptr;
  }
  std::optional<int> GetSelectSkillId() const { return select_skill_id_; }
  int GetSelectSkillIndex() const { return select_skill_index_; }
  bool IsSelectSpecialList() const { return is_select_special_list_; }

  void SelectSkillCallBack(SkillListRender* item, int index);
  void OnClickSkillAuto();

 private:
  void CreateSkillList();
  void OnFlushSkillListView();
  void ShowLearned(const SkillCfg& cfg, int level);
  void ShowNotLearned(const SkillCfg& cfg);

  XuiBaseView& view_;
  std::optional<ListOf<SkillListRender>> skill_list_;
  std::optional<ListOf<SpecialSkillListRender>> special_skill_list_;
  Size n_size_;
  Size s_size_;
  int select_skill_index_ = 1;
  std::optional<int> select_skill_id_;
  bool is_select_special_list_ = false;
};

}  // namespace ostrel
