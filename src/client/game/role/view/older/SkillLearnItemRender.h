#pragma once

#include <memory>

#include "client/gameui/BaseRender.h"

namespace ostrel {

class AnimateSprite;
class XImage;
class XText;

// A slot of a skill-learning grid. The learn status is the learning feature's own number, handed in with the
// slot, since no feature of this client keeps it.
struct SkillLearnSlot {
  int skill_id = 0;  // 0: a slot that is not open yet.
  int learn_status = 0;
};

// A skill slot of the older skill-learning grid: the skill's icon, name and level, with a bouncing arrow
// while it can be learnt or raised and an effect while it is learnable and not learnt yet. An unopened slot
// shows its picture and a red promise, nothing at all in an audit build. Nothing in the game creates it.
class SkillLearnItemRender : public RenderOf<SkillLearnSlot> {
 public:
  static constexpr double WIDTH = 90;
  static constexpr double HEIGHT = 120;
  static constexpr int LEARN_EFFECT = 3117;
  static constexpr double LEARN_EFFECT_FRAME = 0.1;
  // Only a render of this name shows the arrow and the effect.
  static constexpr std::string_view SKILL_NAME = "skill";

  // Whether a status shows the arrow: from 20000 on, when its remainder by 20000 is 0 (learnable) or 10;
  // never below 20000.
  static bool ShowsArrow(int learn_status);
  static bool IsLearnable(int learn_status) { return learn_status >= 20000 && learn_status % 20000 == 0; }

  const AnimateSprite* GetLearnEffect() const { return learn_effect_.get(); }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  void ShowEmpty();
  void SetLearnEffect(bool visible);

  std::shared_ptr<XImage> icon_;
  std::shared_ptr<XText> name_;
  std::shared_ptr<XText> level_;
  std::shared_ptr<XImage> arrow_;
  std::shared_ptr<AnimateSprite> learn_effect_;
};

}  // namespace ostrel
