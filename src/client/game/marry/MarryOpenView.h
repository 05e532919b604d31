#pragma once

#include <array>
#include <memory>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class GridCell;

// The wedding-grade window: the rewards of the two grades and a button each that proposes at that grade.
class MarryOpenView : public XuiBaseView {
 public:
  static constexpr int GRADES = 2;

  MarryOpenView();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void ShowGrade(int grade);

  std::array<std::shared_ptr<GridCell>, 2 * GRADES> cells_;
};

}  // namespace ostrel
