#pragma once

#include <memory>
#include <string_view>

#include "client/game/scene/sceneobj/Character.h"
#include "client/gameui/board/RoleGodEquipBoard.h"
#include "client/gameui/board/RoleNameBoard.h"
#include "client/gameui/board/RoleTitleBoard.h"

namespace ostrel {

class AnimateSprite;

// Another player in the scene, and the base of the local player's object. It draws the player as layers in
// one action, facing and timing: body, weapon (over or behind the body by profession, state and facing),
// wings (behind while facing down), hat, and the attack effect; it adds the title and god-equipment boards
// beside the name board, the hit state, the big chat face, the level-up effect, and the rules by which
// attribute writes change the look.
class Role : public Character {
 public:
  explicit Role(std::unique_ptr<RoleVo> vo, GameScene* scene = nullptr);
  ~Role() override;

  bool IsRole() const override { return true; }
  GameMath::ResDir GetResDirNumAndFlipFlag() const override { return {GetDirNumber(), false}; }

  void RefreshAnimation() override;
  void Update(double now_time, double elapse_time) override;

  void DoHit();
  double GetLaskAtkTime() const { return last_atk_time_; }

  using Character::SetAttr;
  void SetAttr(int slot, double value) override;
  void SetAttr(std::string_view key, const VoValue& value) override;

  // Display settings.
  void SetIsPingbiChibang(bool is_pingbi_chibang);
  void SetIsPingbiDouli(bool is_pingbi_douli);
  void SetTitleLayerVisible(bool is_visible);
  void SetNameLayerSimple(bool is_simple_name);

  // Shows a big chat face over the head for five seconds; an id outside the faces' range is ignored.
  void ShowBigFace(int face_id);
  bool IsBigFaceShown() const;

  void SetScale(double scale, bool is_all = false) override;
  void SetHeight(double height) override;
  void OnClick() override;

  void UpdateNameBoard();
  // Shows the record as it is now, when it was filled without telling the object (the main role's, whose
  // full record may arrive after the object was drawn): its name on the player's board and its health.
  void RedrawBoardsFromRecord();
  void UpdateTitle();
  void UpdateGodEquipEff();

  // For the role displays of windows.
  int GetRoleResId() const { return role_res_id_; }
  int GetWuQiResId() const { return wuqi_res_id_; }
  int GetChiBangResId() const { return chibang_res_id_; }
  int GetDouliResId() const { return douli_res_id_; }
  int GetGodEquipResId() const { return god_equip_res_id_; }
  int GetMountResId() const { return 0; }
  int GetRoleId() const { return 0; }

  // In the scene the role rides the mount of its mount appearance (0: none), under it, raised by RIDER_LIFT.
  static constexpr double RIDER_LIFT = 36;
  int GetRiddenMountId() const { return mount_res_id_; }

  RoleVo& GetRoleVo() const { return role_vo_; }
  // The player's board; null while it has none, or only the plain one that a nameless player gets when a
  // name arrives later.
  RoleNameBoard* GetRoleNameBoard() const { return dynamic_cast<RoleNameBoard*>(GetNameBoard()); }
  RoleTitleBoard* GetTitleBoard() const { return title_layer_.get(); }
  RoleGodEquipBoard* GetGodEquipBoard() const { return god_equip_eff_layer_.get(); }

 protected:
  bool HasMainModel() const override { return role_res_id_ != 0; }
  // On the main role's record, which outlives the object.
  Role(RoleVo& shared_vo, GameScene* scene);

  void LoadInfoFromVo() override;
  void CreateBoard() override;
  void OnLogicPosChange() override;
  void OnMainAnimateStart() override;
  void OnMainAnimateStop() override;
  void EnterStateAttack(bool is_init) override;
  void EnterStateDead(bool is_init) override;
  virtual void EnterStateHit(bool is_init);
  virtual void UpdateStateHit(double /*elapse_time*/) {}
  virtual void QuitStateHit() {}
  // Stores a name-related value; the main role sends some to the attribute store instead.
  virtual void SetNameValue(int slot, double value);
  virtual void SetNameValue(std::string_view key, const VoValue& value);

 private:
  void Setup();
  void UpdateResId();
  double FigureHeight() const;
  void PlayUpLevel();
  void ClearLayer(int layer);
  int Sex() const { return static_cast<int>(GetAttr(OBJ_ATTR::ACTOR_SEX)); }

  RoleVo& role_vo_;
  int role_res_id_ = 0;
  int wuqi_res_id_ = 0;
  int chibang_res_id_ = 0;
  int douli_res_id_ = 0;
  int god_equip_res_id_ = 0;
  int mount_res_id_ = 0;
  double last_atk_time_ = 0;
  std::unique_ptr<RoleTitleBoard> title_layer_;
  std::unique_ptr<RoleGodEquipBoard> god_equip_eff_layer_;
  std::shared_ptr<AnimateSprite> big_face_;
  double show_face_time_ = 0;
  bool rides_ = false;  // The mount layer holds a mount.
  bool is_pingbi_chibang_ = false;
  bool is_pingbi_douli_ = false;
};

}  // namespace ostrel
