#pragma once

// The quick shortcut panel: a short list of named shortcuts (a set of the `quickOpen` table) that open the
// windows or teleports where the player gets what a quest asks for. Touching nothing runs the first shortcut
// after AUTO_CLICK_TIME seconds.

#include <memory>
#include <string>
#include <vector>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Json.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class XButton;

struct QuickOpenRow {
  std::string name;
  std::string click_type;
  std::string click_param;
};

class TakeonEquipsTaskView : public XuiBaseView {
 public:
  static constexpr double AUTO_CLICK_TIME = 10;
  static constexpr double ROW_GAP = 2;

  // `quick_open` maps a set number (as text) to its list of rows.
  explicit TakeonEquipsTaskView(Json quick_open = {});
  ~TakeonEquipsTaskView() override;

  // The set that the rows are built from. A built layout takes it at once: the tracker may name another set
  // while the panel is open, or open it again before its layout was released.
  void SetDataType(int data_type);
  int GetDataType() const { return data_type_; }

  const std::vector<QuickOpenRow>& GetRows() const { return rows_; }
  bool IsAutoClickPending() const { return auto_click_.IsActive(); }
  // A tap on a row: cancels the auto-click, runs the row's action and closes the panel.
  void TouchRow(size_t index);
  // The gift button: cancels the auto-click, closes the panel and opens the open-server gift page.
  void OpenGift();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void BuildRows();
  void PlaceByTopLeft();
  void RunRow(size_t index);

  Json quick_open_;
  int data_type_ = 0;
  std::vector<QuickOpenRow> rows_;
  std::vector<std::shared_ptr<XButton>> row_nodes_;
  Subscription auto_click_;
};

}  // namespace ostrel
