/*
 * Draws one skill slot and switches it between an open and an unopened look. OnFlush chooses by
 * skill id: 0 goes to ShowEmpty, while another id is looked up in SkillData for its configuration,
 * its learnt level and its icon. The same widgets serve both looks, so each path has to undo what
 * the other one set, such as touch, colours and visibility. SetLearnEffect owns the effect, which
 * is made the first time it is needed and afterwards only shown or hidden.
 */
#include "client/game/role/view/older/SkillLearnItemRender.h"

#include <string>

#include "client/Globals.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/skill/SkillData.h"
#include "client/gameui/XUI.h"
#include "engine/AnimateSprite.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ICON_Y = 72;
constexpr double NAME_Y = 30;
constexpr double LEVEL_Y = 10;
constexpr double TEXT_HEIGHT = 20;
constexpr double ARROW_X = 75;
constexpr double ARROW_Y = 95;
constexpr double ARROW_JUMP = 8;
constexpr double ARROW_STEP_SECONDS = 0.4;
constexpr int ARROW_ZORDER = 10;
constexpr int EFFECT_ZORDER = 20;

}  // namespace

// The lower bound comes first because small numbers leave the same remainders: 0 and 10 would pass
// without it. So 20000, 20010 and 40010 show the arrow, while 10, 19999 and 20005 do not.
bool SkillLearnItemRender::ShowsArrow(int learn_status) {
  if (learn_status < 20000) return false;
  const int rest = learn_status % 20000;
  return rest == 0 || rest == 10;
}

void SkillLearnItemRender::CreateChild() {
  BaseRender::CreateChild();
  SetContentSize(WIDTH, HEIGHT);
  XLayout& view = *GetView();
  icon_ = XImage::create();
  icon_->setPosition({WIDTH / 2, ICON_Y});
  name_ = XUI::CreateText(WIDTH / 2, NAME_Y, WIDTH, TEXT_HEIGHT, {}, {.h_alignment = TextHAlignment::CENTER});
  level_ =
      XUI::CreateText(WIDTH / 2, LEVEL_Y, WIDTH, TEXT_HEIGHT, {}, {.h_alignment = TextHAlignment::CENTER});
  level_->setColor(COLOR3B::YELLOW);
  arrow_ = XImage::create(ResPath::GetRole("skill_up"));
  arrow_->setPosition({ARROW_X, ARROW_Y});
  arrow_->setVisible(false);
  icon_->setName("img_icon");
  name_->setName("lbl_name");
  level_->setName("lbl_level");
  arrow_->setName("img_arrow");
  view.addChild(icon_);
  view.addChild(name_);
  view.addChild(level_);
  view.addChild(arrow_, ARROW_ZORDER);
}

void SkillLearnItemRender::OnFlush() {
  const SkillLearnSlot* slot = Data();
  if (slot == nullptr) return;
  if (slot->skill_id == 0) return ShowEmpty();
  // Restores the touch that ShowEmpty turned off when this render last held an unopened slot.
  SetEventEnabled(true);
  const SkillData* skills = SkillData::Instance;
  const SkillCfg* cfg = skills != nullptr ? skills->GetSkillCfg(slot->skill_id) : nullptr;
  const SkillRecord* learnt = skills != nullptr ? skills->GetSkill(slot->skill_id) : nullptr;
  // A skill without a record counts as level 0, which the effect's condition below relies on.
  const int level = learnt != nullptr ? learnt->skill_level : 0;
  const std::optional<int> icon_id =
      skills != nullptr ? skills->GetSkillIconId(slot->skill_id) : std::nullopt;
  icon_->loadTexture(icon_id ? ResPath::GetSkillIcon(*icon_id) : std::string());
  icon_->setVisible(true);
  name_->setString(cfg != nullptr ? cfg->name : std::string());
  // ShowEmpty leaves the name red, so the colour is set again here.
  name_->setColor(COLOR3B::WHITE);
  level_->setString("LV." + std::to_string(level));
  level_->setVisible(true);

  const bool is_skill_grid = GetName() == SKILL_NAME;
  const bool shows_arrow = is_skill_grid && ShowsArrow(slot->learn_status);
  // The running bounce is stopped before the arrow is put back; otherwise a second flush would
  // stack another bounce on the first and could start it from a shifted position.
  arrow_->stopAllActions();
  arrow_->setPosition({ARROW_X, ARROW_Y});
  arrow_->setVisible(shows_arrow);
  if (shows_arrow) {
    // Each round moves 8 up and 8 down in 0.8 seconds and ends where it began, so the arrow does
    // not drift.
    arrow_->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(ARROW_STEP_SECONDS, {0, ARROW_JUMP}),
                                                MoveBy::create(ARROW_STEP_SECONDS, {0, -ARROW_JUMP})})));
  }
  // The effect is stricter than the arrow. Status 20000 at level 0 shows both, 20000 at level 1
  // only the arrow, and 20010 only the arrow at any level.
  SetLearnEffect(is_skill_grid && level == 0 && IsLearnable(slot->learn_status));
}

// An unopened slot: its picture and a red promise, or nothing in an audit build; it takes no touch.
void SkillLearnItemRender::ShowEmpty() {
  SetEventEnabled(false);
  // A slot that was open before may still have its arrow bouncing and its effect showing, so both
  // are ended here.
  arrow_->stopAllActions();
  arrow_->setVisible(false);
  SetLearnEffect(false);
  level_->setVisible(false);
  icon_->loadTexture(ResPath::GetRole("skill_unopen"));
  icon_->setVisible(!IS_AUDIT_VERSION);
  name_->setString(IS_AUDIT_VERSION ? std::string() : Language::Text("Role", "ToExpect"));
  name_->setColor(COLOR3B::RED);
}

void SkillLearnItemRender::SetLearnEffect(bool visible) {
  // Hiding an effect that was never made creates nothing, so slots that never need it do not pay
  // for it.
  if (!learn_effect_ && visible) {
    learn_effect_ = RenderUnit::CreateEffect(
        LEARN_EFFECT, GetView().get(),
        {.zorder = EFFECT_ZORDER, .frame_interval = LEARN_EFFECT_FRAME, .position = Vec2(WIDTH / 2, ICON_Y)});
  }
  if (learn_effect_) learn_effect_->setVisible(visible);
}

}  // namespace ostrel
