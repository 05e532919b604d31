#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Lifetime.h"
#include "engine/widgets/XButton.h"

namespace ostrel {

// A group of toggle buttons of which one is pressed. Positions count from 1 and 0 means none; a position
// without a toggle is ignored. The callback may change the group or destroy it.
class RadioButton {
 public:
  using Toggle = std::shared_ptr<XButton>;
  using SelectCallback = std::function<void(int index)>;

  // Fills an empty group and selects its first toggle, silently.
  void SetToggleList(const std::vector<Toggle>& toggles);
  // The same with the children of a layout node that are named like "toggle_radio0", "toggle_radio1"...
  void SetRadioButton(const Node& layout);
  void AddToggle(Toggle toggle);
  // Also takes the toggle off the screen. When it was the selected one, the first is selected and reported.
  void DelToggle(int index);
  void DelLastToggle() { DelToggle(GetCount()); }
  void Clear();  // Only forgets the toggles.

  const std::vector<Toggle>& GetToggleList() const { return toggle_list_; }
  XButton* GetToggle(int index) const;
  int GetCount() const { return static_cast<int>(toggle_list_.size()); }

  void SetSelectCallback(SelectCallback callback) { select_callback_ = std::move(callback); }
  int GetSelectIndex() const { return select_index_; }
  void SelectIndex(int index);               // Like a click: a change is reported.
  bool ChangeToIndex(int index);             // Silent; answers whether the selection changed.
  void OnClickCallback(const Node* toggle);  // Selects the position that the toggle holds now.

  void SetVisible(bool visible);
  void SetToggleVisible(int index, bool visible);
  // A badge with a count of up to 99 on a toggle's corner; 0 hides it.
  void SetRemindNum(int index, int num);

  const Lifetime& GetLifetime() const { return lifetime_; }

 private:
  void ReportSelection();

  std::vector<Toggle> toggle_list_;
  int select_index_ = 0;
  SelectCallback select_callback_;
  Lifetime lifetime_;
};

}  // namespace ostrel
