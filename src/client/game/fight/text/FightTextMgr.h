#pragma once

#include <memory>
#include <vector>

#include "client/game/fight/text/FightText.h"
#include "client/ports/HpChangePort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The pool of floating combat numbers. Idle texts wait on a stack, so a busy fight makes no new display nodes
// once the pool has grown to its largest burst. It also shows the heals that characters report.
class FightTextMgr : public Singleton<FightTextMgr>, public HpChangePort {
 public:
  // Without a scene the numbers go to the main stage's game scene.
  explicit FightTextMgr(GameScene* scene = nullptr);
  ~FightTextMgr() override;

  // Shows a change of HP at a world point; does nothing while there is no pool or no scene.
  static void OnChangeHp(double x, double y, int change, int kind, bool hit_me);

  // Pops an idle text, or makes one; null without a scene.
  FightText* GetFightText();
  void AddFightText(FightText& text);

  int GetIdleCount() const { return static_cast<int>(fight_text_list_.size()); }
  int GetMadeCount() const { return static_cast<int>(all_texts_.size()); }

  void OnChangeHp(Vec2 world_pos, int value, int atk_type, bool is_main_role) override;

 private:
  GameScene* FindScene() const;

  GameScene* scene_;
  std::vector<std::unique_ptr<FightText>> all_texts_;
  std::vector<FightText*> fight_text_list_;  // The idle ones; the top is the back.
  HpChangePort::Binding binding_{*this};
};

}  // namespace ostrel
