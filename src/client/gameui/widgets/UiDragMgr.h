#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class UiDrag;

// Knows every UiDrag of every window, to find the one that something is dropped on. Their owners destroy
// them; those that outlive the manager are put out of action.
class UiDragMgr : public Singleton<UiDragMgr> {
 public:
  struct Hit {
    UiDrag* drag = nullptr;  // Null when nothing is hit.
    Vec2 point;              // In the coordinates of its widget's parent.
  };

  UiDragMgr();
  ~UiDragMgr();

  void AddUiDrag(UiDrag* drag);
  void RemoveUiDrag(const UiDrag* drag);

  // The first registered, unlocked widget under a point of the screen, other than that of `from`. A hidden
  // widget counts.
  Hit GetHitUiDrag(const UiDrag& from, Vec2 point) const;

 private:
  std::vector<UiDrag*> uidrag_list_;
};

}  // namespace ostrel
