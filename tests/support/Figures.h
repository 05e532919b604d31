#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/core/DrawObj.h"

namespace ostrel::test {

// A scene object's look as the scene objects draw it, on the placeholder art: a role with body, weapon,
// wings, hat, attack and level-up effects; a monster; an NPC with its quest mark. Each has its shadow, its
// selection ring, and its name and title boards, in the layers that its facing asks for.
class Figure final : public DrawObjOwner {
 public:
  enum class Kind { ROLE, MONSTER, NPC };

  Figure(Kind kind, Vec2 position, int dir_number, const std::string& name);

  // Draws every look layer in the action and the object's facing; `start_time` keeps the layers in step.
  void Play(std::string_view action, std::optional<double> start_time = {});
  void Turn(int dir_number);

  DrawObj& GetModel() { return *model_; }
  int GetStarts() const { return starts_; }

 private:
  void OnMainAnimateCallback(AnimateSprite* sprite, AnimateEventType event, int frame) override;
  void Boards(const std::string& name);

  Kind kind_;
  int dir_number_;
  int starts_ = 0;
  std::string action_ = "stand";
  std::optional<DrawObj> model_;
  int last_wuqi_layer_ = 0;
  int last_chibang_layer_ = 0;
};

}  // namespace ostrel::test
