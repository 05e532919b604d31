#pragma once

#include <memory>

namespace ostrel {

class SceneObj;

// A weak reference to a scene object: it resolves to the object while the object lives and to null from the
// start of its deletion on. Code outside the scene's registry keeps one of these or an object id, never a
// raw pointer, so a scene clear, a leave message or a death cannot leave it dangling.
class SceneObjHandle {
 public:
  SceneObjHandle() = default;

  SceneObj* Get() const {
    const std::shared_ptr<SceneObj* const> cell = cell_.lock();
    return cell ? *cell : nullptr;
  }
  template <class T>
  T* GetAs() const {
    return dynamic_cast<T*>(Get());
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  friend class SceneObj;
  explicit SceneObjHandle(std::weak_ptr<SceneObj* const> cell) : cell_(std::move(cell)) {}

  std::weak_ptr<SceneObj* const> cell_;
};

}  // namespace ostrel
