#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/gameui/AnyValue.h"
#include "client/gameui/BaseRender.h"

// The tracker's guide slots, through which activities and dungeons show rows of their own in its place.
namespace ostrel {

// Slot keys, which are also the main screen's flush keys for one slot.
namespace OTHER_TASK_GUIDE {
inline constexpr std::string_view LEFT = "other_task_guide_left";
inline constexpr std::string_view RIGHT = "other_task_guide_right";
inline constexpr std::string_view BOTTOM = "other_task_guide_bottom";
}  // namespace OTHER_TASK_GUIDE

// The class that draws a slot's content: a name to tell classes apart, and how one is made (with the bottom
// slot's width and height, none for the side slots).
struct TaskGuideRenderClass {
  std::string name;
  std::function<std::unique_ptr<BaseRender>(std::optional<Size> size)> make;
};

// What a slot shows. A slot is filled exactly while its record has a guide name.
struct TaskGuideRecord {
  std::string guide_name;
  std::string btn_path;                        // The slot button's main-screen image (side slots).
  std::optional<TaskGuideRenderClass> render;  // The slot's default class without one.
  UiConfig ui_config;
  AnyValue render_data;
  std::optional<double> w, h;  // The bottom content's size; 255 × 40 by default.
};

// The table of "task_other_data": slot key to record; other keys are ignored.
using TaskGuideTable = std::map<std::string, TaskGuideRecord, std::less<>>;

// The default content classes of the side slots and of the bottom slot.
TaskGuideRenderClass BaseTaskGuideRenderClass();
TaskGuideRenderClass TaskBottomRenderClass();

}  // namespace ostrel
