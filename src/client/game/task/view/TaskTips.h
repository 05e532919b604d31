#pragma once

// A small speech bubble with a close button that shows a short rich text at a point of the screen. Its
// content is built when it is first shown.

#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace ostrel {

class Node;
class XButton;
class XImage;
class XLayout;
class XRichText;

struct TaskTipsRecord {
  std::string txt;
  double x = 0;
  double y = 0;
  std::optional<double> isFlip;  // Degrees the background is turned by, which makes it point the other way.
};

class TaskTips {
 public:
  static constexpr Size BG_SIZE{238, 86};
  static constexpr double FONT_SIZE = 16;

  // Shown on `parent`, or on the screen's interface root when none is given.
  explicit TaskTips(Node* parent = nullptr) : parent_(parent) {}
  TaskTips(const TaskTips&) = delete;
  TaskTips& operator=(const TaskTips&) = delete;
  ~TaskTips();

  // False closes the bubble; true keeps the record and shows it (refreshing an open bubble at once).
  void SetTipsTable(bool visible, TaskTipsRecord record = {});
  void Close();
  bool IsOpen() const;

  const TaskTipsRecord& GetRecord() const { return record_; }
  XButton* GetCloseButton() const { return close_.get(); }
  XImage* GetBackground() const { return background_.get(); }
  XLayout* GetPanel() const { return panel_.get(); }

 private:
  void Build();
  void Refresh();

  Node* parent_;
  TaskTipsRecord record_;
  std::shared_ptr<XLayout> panel_;
  std::shared_ptr<XImage> background_;
  std::shared_ptr<XButton> close_;
  std::shared_ptr<XRichText> text_;
};

}  // namespace ostrel
