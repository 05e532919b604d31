#pragma once

#include <optional>

#include "client/game/role/view/RolePage.h"
#include "client/game/skill/SkillConfig.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class XuiBaseView;

// A row of the skill tab: the icon (grey while not learned), name, level, auto-cast state and proficiency.
class NewSkillListRender : public RenderOf<SkillCfg> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override;
};

// The skills page: the profession's skills with the details of the selected one and of its next level, and
// the switch of its auto-cast flag, saved in the game options.
class SkillPage : public RolePage {
 public:
  static constexpr double KNOB_ON_X = 167;
  static constexpr double KNOB_OFF_X = 130;
  static constexpr double KNOB_Y = 10.5;
  static constexpr double ROW_GAP = 6;
  static constexpr double TEXT_FONT_SIZE = 16;

  explicit SkillPage(XuiBaseView& view) : view_(view) {}

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;

  const ListOf<NewSkillListRender>* GetList() const { return list_ ? &*list_ : nullptr; }
  std::optional<int> GetSelectSkillId() const { return select_skill_id_; }
  bool IsAutoShown() const { return auto_shown_; }

  void SelectSkillCallBack(NewSkillListRender* item, int index);
  void OnClickSkillAuto();

 private:
  void SetKnob(bool on);
  void ShowDetails(const SkillCfg& cfg, int level);

  XuiBaseView& view_;
  std::optional<ListOf<NewSkillListRender>> list_;
  int select_index_ = 1;
  std::optional<int> select_skill_id_;
  bool auto_shown_ = false;
};

}  // namespace ostrel
