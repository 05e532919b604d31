/*
 * Shows HP changes with pooled floating texts: a request pops an idle text or makes one, SetInfo
 * plays it, and the callback given at creation pushes it back for reuse.
 */
#include "client/game/fight/text/FightTextMgr.h"

#include "client/core/RenderUnit.h"

namespace ostrel {

FightTextMgr::FightTextMgr(GameScene* scene) : Singleton(this, "FightTextMgr"), scene_(scene) {}

FightTextMgr::~FightTextMgr() = default;

void FightTextMgr::OnChangeHp(double x, double y, int change, int kind, bool hit_me) {
  if (Instance == nullptr) return;
  if (FightText* text = Instance->GetFightText()) text->SetInfo(x, y, change, kind, hit_me);
}

void FightTextMgr::OnChangeHp(Vec2 world_pos, int value, int atk_type, bool is_main_role) {
  if (Instance == this) OnChangeHp(world_pos.x, world_pos.y, value, atk_type, is_main_role);
}

FightText* FightTextMgr::GetFightText() {
  if (!fight_text_list_.empty()) {
    FightText* text = fight_text_list_.back();
    fight_text_list_.pop_back();
    return text;
  }
  GameScene* scene = FindScene();
  if (scene == nullptr) return nullptr;
  // all_texts_ owns every text through a unique_ptr, so the raw pointers on the idle stack stay
  // valid when this vector grows. The callback captures `this`, which ties the texts to this pool.
  all_texts_.push_back(std::make_unique<FightText>(*scene, [this](FightText& done) { AddFightText(done); }));
  return all_texts_.back().get();
}

void FightTextMgr::AddFightText(FightText& text) {
  fight_text_list_.push_back(&text);
}

GameScene* FightTextMgr::FindScene() const {
  if (scene_ != nullptr) return scene_;
  return HandleRenderUnit != nullptr ? HandleRenderUnit->GetCoreScene() : nullptr;
}

}  // namespace ostrel
