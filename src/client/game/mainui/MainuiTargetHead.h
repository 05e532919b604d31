#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/events/ObjectEventType.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class MainuiMultiLayout;
class BaseCell;
class RoleHeadCell;
class SceneObj;
class XButton;
class XImage;
class XLoadingBar;
class XText;

// What the target head bar reads of a selected object.
struct HeadTarget {
  enum class Kind { Role, Boss, Other };

  // A role's or a monster's record as it stands; anything else (and a monster that is no boss) is Other.
  static HeadTarget Read(const SceneObj& obj);

  int64_t obj_id = 0;
  Kind kind = Kind::Other;
  std::string name;
  int level = 0;
  double hp = 0;
  double max_hp = 0;
  double mp = 0;
  double max_mp = 0;
  int64_t role_id = 0;  // Of a role.
  int prof = 0;
  int sex = 0;
  int monster_id = 0;      // Of a boss.
  std::string ascription;  // Of a boss: its owner's name, empty for none.
};

// The head of the selected role or boss, at the top of the main screen right of the own head. Names and the
// owner come from other players: they go into plain text nodes, never into markup.
class MainuiTargetHead {
 public:
  static constexpr int REWARD_CELLS = 6;
  struct Reward {
    int id = 0;
    int bind = 0;
    int count = 0;
  };

  // Binds the selection and object events of the scene.
  MainuiTargetHead();
  ~MainuiTargetHead();

  void Init(MainuiMultiLayout& root);

  // One selection: the target's record, or none (the selection was dropped or is no object).
  void Select(const std::optional<HeadTarget>& target);
  // A changed value of the target's record; another object's change is ignored.
  void OnAttrChange(const HeadTarget& now, const ObjectEventType::ObjAttrKey& key,
                    const std::optional<std::string>& text);
  void OnObjGone(int64_t obj_id);

  std::optional<int64_t> GetTargetId() const { return target_id_; }
  bool IsRoleHeadShown() const;
  bool IsBossHeadShown() const;
  XText* GetRoleName() const { return role_name_.get(); }
  XText* GetRoleLevel() const { return role_level_.get(); }
  XText* GetRoleHpText() const { return role_hp_text_.get(); }
  XLoadingBar* GetRoleHpBar() const { return role_hp_.get(); }
  XText* GetRoleMpText() const { return role_mp_text_.get(); }
  XText* GetBossName() const { return boss_name_.get(); }
  XText* GetBossOwner() const { return boss_owner_.get(); }
  XText* GetBossLevel() const { return boss_level_.get(); }
  XText* GetBossHpText() const { return boss_hp_text_.get(); }
  XLoadingBar* GetBossHpBar() const { return boss_hp_.get(); }
  XImage* GetBossFace() const { return boss_face_.get(); }
  XButton* GetCloseButton() const { return close_.get(); }
  RoleHeadCell* GetHeadCell() const { return head_cell_.get(); }
  const std::vector<Reward>& GetShownRewards() const { return rewards_; }
  BaseCell* GetRewardCell(size_t index) const {
    return index < reward_cells_.size() ? reward_cells_[index].get() : nullptr;
  }

  // "(owner)", or empty for no owner.
  static std::string OwnerText(const std::string& ascription);

 private:
  void FillRole(const HeadTarget& target);
  void FillBoss(const HeadTarget& target);
  void HideHeads();

  std::optional<int64_t> target_id_;
  HeadTarget::Kind target_kind_ = HeadTarget::Kind::Other;
  std::shared_ptr<MainuiMultiLayout> block_;
  std::shared_ptr<MainuiMultiLayout> role_head_;
  std::shared_ptr<MainuiMultiLayout> boss_head_;
  std::shared_ptr<XButton> close_;
  std::unique_ptr<RoleHeadCell> head_cell_;  // A tap opens the menu of what can be done with the role.
  std::shared_ptr<XText> role_name_;
  std::shared_ptr<XText> role_level_;
  std::shared_ptr<XLoadingBar> role_hp_;
  std::shared_ptr<XText> role_hp_text_;
  std::shared_ptr<XLoadingBar> role_mp_;
  std::shared_ptr<XText> role_mp_text_;
  std::shared_ptr<XImage> boss_face_;
  std::shared_ptr<XText> boss_name_;
  std::shared_ptr<XText> boss_owner_;
  std::shared_ptr<XText> boss_level_;
  std::shared_ptr<XLoadingBar> boss_hp_;
  std::shared_ptr<XText> boss_hp_text_;
  std::array<std::unique_ptr<BaseCell>, REWARD_CELLS> reward_cells_;
  std::vector<Reward> rewards_;
  std::vector<Subscription> bindings_;
};

}  // namespace ostrel
