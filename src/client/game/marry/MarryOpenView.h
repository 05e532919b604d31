#pragma once

#include <array>
#include <memory>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class GridCell;
class Title;

// The wedding-grade window: each grade's title picture (in ph_title_<grade>, when the grade has a title), its
// rewards and a button that proposes at that grade.
class MarryOpenView : public XuiBaseView {
 public:
  static constexpr int GRADES = 2;

  MarryOpenView();
  ~MarryOpenView() override;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void ShowGrade(int grade);

  std::array<std::shared_ptr<GridCell>, 2 * GRADES> cells_;
  std::array<std::unique_ptr<Title>, GRADES> titles_;
};

}  // namespace ostrel
