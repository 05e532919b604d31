#pragma once

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Name, cooldown, level, description and icon of one skill at one level.
class SkillTipView : public XuiBaseView, public Singleton<SkillTipView> {
 public:
  SkillTipView();

  // Ignored without a skill or a level.
  void SetData(int skill_id, int skill_level);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int) override { Flush(); }
  void OnFlush(const FlushParams& param_list, int index) override;
  void OpenCallBack() override;
  void CloseCallBack() override;

 private:
  int skill_id_ = 0;
  int skill_level_ = 0;
};

}  // namespace ostrel
