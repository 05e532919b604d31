/*
 * Answers the LogicObj queries from plain public fields, so a test sets a flag directly and code
 * holding the base type reads it back through the virtual getters.
 */
#pragma once

#include <memory>

#include "client/game/scenelogic/LogicObj.h"

namespace ostrel::test {

// A scene object as the friend and enemy rules see it.
struct FakeLogicObj : LogicObj {
  explicit FakeLogicObj(SceneObjType obj_type, std::unique_ptr<BaseVo> record)
      : type(obj_type), vo(std::move(record)) {}

  SceneObjType GetType() const override { return type; }
  // Dereferences vo, so the record passed to the constructor must not be null.
  const BaseVo& GetVo() const override { return *vo; }
  bool IsRealDead() const override { return is_real_dead; }
  bool IsDead() const override { return is_dead; }
  bool IsInSafeArea() const override { return is_in_safe; }

  SceneObjType type;
  std::unique_ptr<BaseVo> vo;
  bool is_real_dead = false;
  bool is_dead = false;
  bool is_in_safe = false;
};

}  // namespace ostrel::test
