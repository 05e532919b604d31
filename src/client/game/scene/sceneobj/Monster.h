#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "engine/Color.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class DrawNode;
class XRichText;

// A creature that is no player: monsters and bosses, pets and heroes, humanoid monsters drawn like players,
// escort carts, the tombstone with its countdown, and war pets. Its art has five facings; the three that face
// left are mirrored. A monster's name and health bar show by its kind, selection and whether the local
// player has hit it.
class Monster : public Character {
 public:
  explicit Monster(std::unique_ptr<MonsterVo> vo, GameScene* scene = nullptr);
  ~Monster() override;

  // Kinds.
  bool IsHumanoid() const;
  bool IsBoss() const;
  bool IsMonster() const { return monster_vo_.monster_type > 0; }
  bool IsCommon() const { return monster_vo_.monster_type == MONSTER_TYPE::COMMON; }
  bool IsRealMonster() const { return IsMonsterByEntityType(monster_vo_.entity_type); }
  bool IsPet() const { return monster_vo_.entity_type == EntityType::Pet; }
  bool IsHero() const { return monster_vo_.entity_type == EntityType::Hero; }
  bool IsTombstoneMonster() const;
  bool IsMars() const;
  bool IsBiaoche() const;
  // The local player's own escort cart.
  bool IsEscortMonster() const;
  // The local player's own pet, summon or hero.
  bool IsMainRolePet() const;

  std::string GetName() const override { return monster_vo_.name; }
  int GetMonsterId() const { return monster_vo_.monster_id; }
  int64_t GetOwnerObjId() const { return monster_vo_.owner_obj_id; }
  MonsterVo& GetMonsterVo() const { return monster_vo_; }
  bool CanClick() const override { return true; }

  void RefreshAnimation() override;

  // Names and selection.
  void SetNameLayerShow(bool is_show_name);
  bool IsNameLayerShow() const { return is_show_name_; }
  void OnClick() override;
  void CancelSelect() override;
  using Character::SetAttr;
  void SetAttr(std::string_view key, const VoValue& value) override;

  // The health bar.
  void SetIsPingBiPet(bool is_hide_pet) { is_hide_pet_ = is_hide_pet; }
  void UpdateHpBoardVisible() override;
  void UpdateInnerBoardPercent() override {}
  void OnBeHit(int64_t atker_obj_id) override;
  bool IsBeHitByMainRole() const { return bo_be_hit_by_main_role_; }

  void SetScale(double scale, bool is_all = false) override;
  void SetRealPos(double x, double y) override;

  // The escort cart's follow circle, in the scene's shadow group.
  void CreateDot(double radius, Color4B color);
  void RemoveDot();
  DrawNode* GetDot() const { return draw_dot_.get(); }

  // The tombstone: `monster_live_time` is the Unix time at which it goes.
  void CretaeTombstoneCountDownLab(double monster_live_time);
  void UpdateTombstoneCountDownLab();
  void PlayTombstoneDieEffect();
  double GetTombstoneLiveTime() const { return monster_live_time_; }
  XRichText* GetTombstoneLabel() const { return rich_tombstone_time_.get(); }

 protected:
  void LoadInfoFromVo() override;
  void CreateBoard() override;
  void OnLogicPosChange() override;
  void OnMainAnimateStart() override;
  void EnterStateAttack(bool is_init) override;

 private:
  // A plain board's text: the owner's name first, when there is one.
  std::string PlainName() const;
  Color3B NameColor();
  void CreatePlainBoard();
  void SetBoardVisible(bool is_visible);

  MonsterVo& monster_vo_;
  int res_id_ = 1;
  int wuqi_res_id_ = 0;
  int chibang_res_id_ = 0;
  int douli_res_id_ = 0;
  bool is_show_name_ = false;
  bool is_hide_pet_ = false;
  bool bo_be_hit_by_main_role_ = false;
  std::shared_ptr<DrawNode> draw_dot_;
  double monster_live_time_ = 0;
  std::shared_ptr<XRichText> rich_tombstone_time_;
  Subscription tombstone_monster_timer_;
  Lifetime lifetime_;
};

}  // namespace ostrel
