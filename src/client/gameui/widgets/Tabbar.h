#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/TabControl.h"
#include "client/gameui/widgets/RadioButton.h"
#include "client/gameui/widgets/TabbarBtn.h"

namespace ostrel {

class XScrollView;

namespace TabbarDef {
inline constexpr char def_path[] = "res/xui/common/toggle_100.png";
}

// A row or a column of tabs of which one is selected. Positions count from 1, hidden tabs included; a
// position without a tab is ignored. A row runs right from the strip's position and a column down from it.
//
//   tabs_.CreateWithNameList(*GetRootNode(), 20, 560, [this](int index) { ChangeToIndex(index); }, names);
class Tabbar : public BaseRender, public TabControl {
 public:
  using SelectCallback = RadioButton::SelectCallback;
  using Texts = std::vector<std::string>;

  struct TabImages {
    std::string normal;
    std::string select;
  };

  // Adds a strip of titled tabs, or of tabs that are just pictures, to `parent`. The first is selected.
  void CreateWithNameList(Node& parent, std::optional<double> x, std::optional<double> y,
                          SelectCallback callback, const Texts& name_list, bool is_vertical = false,
                          const std::string& def_path = TabbarDef::def_path,
                          std::optional<double> title_size = {});
  void CreateWithPathList(Node& parent, std::optional<double> x, std::optional<double> y,
                          SelectCallback callback, const Texts& path_list, bool is_vertical = false);

  // Renames the tabs, adding or removing some at the end, and restores the standard gap.
  void SetNameList(const Texts& name_list, bool is_vertical = false, const std::string& def_path = {});
  void SetPathList(const Texts& path_list, bool is_vertical = false);  // Replaces every tab.
  void SetNameByIndex(int index, std::string name, std::optional<Color3B> color = {});
  void SetSpaceInterval(double space_interval);

  void SetClickItemCallBack(SelectCallback callback) { radio_button_.SetSelectCallback(std::move(callback)); }
  int GetCurSelectIndex() const { return radio_button_.GetSelectIndex(); }
  void SelectIndex(int index) { radio_button_.SelectIndex(index); }      // Like a touch: reports a change.
  void ChangeToIndex(int index) { radio_button_.ChangeToIndex(index); }  // Silent.

  void SetToggleVisible(int index, bool is_visible) override;  // The other tabs close up.
  bool IsAllInvisible() const;
  void SetBtnModalEnabled(int index, bool value, std::function<void()> callback = {}) override;
  void SetRemindNumByIndex(int index, int num);
  void SetRemindByIndex(int index, bool vis, const RemindLook& look = {});

  RadioButton& GetRadioButton() { return radio_button_; }
  TabbarBtn* GetToggle(int index) const { return dynamic_cast<TabbarBtn*>(radio_button_.GetToggle(index)); }
  TabbarBtn* GetToggleByIndex(int index) const { return GetToggle(index); }
  GuideTarget GetToggleTarget(int index) override { return {GetToggle(index)}; }

  // "x.png" and "x_normal.png" both stand for the pair "x_normal.png", "x_select.png".
  static TabImages GetPath(const std::string& path);

  virtual void UpdatePosition();

  // Settings for the tabs made from now on.
  double space_interval_H = 30;  // The gap of a row of titled tabs...
  double space_interval_V = 30;  // ...and of a column.
  double font_size = 22;
  bool end_select = false;  // A tab is selected when the finger lifts, not when it comes down.
  // A strip beside its window that would stand past the screen's edge, on a screen too narrow for the two
  // side by side, shrinks the window about its anchor until the strip is on the screen.
  bool keep_on_screen = false;

 protected:
  void Attach(Node& parent, double x, double y, SelectCallback callback);
  void KeepOnScreen();

  RadioButton radio_button_;
  bool is_vertical_ = false;
  double space_interval_ = 0;

 private:
  TabbarBtn& AddTab(const std::string& path);
};

// A strip that is the content of a scroll view, which it sizes to its visible tabs.
class ScrollTabbar : public Tabbar {
 public:
  ScrollTabbar();

  void CreateWithNameList(XScrollView& scroll_view, double x, double y, SelectCallback callback,
                          const Texts& name_list, bool is_vertical = false, const std::string& def_path = {});
  void CreateWithPathList(XScrollView& scroll_view, double x, double y, SelectCallback callback,
                          const Texts& path_list, bool is_vertical = false);

  void UpdatePosition() override;

 private:
  void AttachToScrollView(XScrollView& scroll_view, double x, double y, SelectCallback callback);

  std::shared_ptr<XScrollView> scroll_view_;
  double off_y_ = 0;
};

}  // namespace ostrel
