#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/MenuEntry.h"
#include "client/gameui/widgets/GridScroll.h"

namespace ostrel {

class Alert;

// The button of one entry.
class MenuItemRender : public RenderOf<MenuEntry> {
 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::shared_ptr<XButton> button_;
  Lifetime lifetime_;
};

// The popup of what can be done with another player. Features open it through UiInstanceMgr::OpenCustomMenu.
class CustomMenu : public XuiBaseView {
 public:
  CustomMenu();
  ~CustomMenu() override;

  // Opens the menu, or replaces all that an open one shows. `point` is its top-left corner; without one it is
  // centred. The entries are drawn in the next frame.
  void Show(std::vector<MenuEntry> entries, MenuRole role, std::optional<Vec2> point = {},
            std::function<void()> close_callback = {});

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override { grid_.reset(); }

 private:
  void SetPosition(std::optional<Vec2> point);
  void OnClickEntry(MenuEntry entry);
  void RunAction(MenuAction action, const MenuRole& role);
  void Confirm(const std::string& question, std::function<void()> on_ok);

  std::optional<MenuRole> param_;
  std::optional<MenuRole> shown_role_;  // Whom the entries on the screen act on.
  std::function<void()> close_callback_func_;
  int show_count_ = 0;  // Tells a click whether its action or callback has shown the menu again.
  std::optional<GridScrollOf<MenuItemRender>> grid_;
  // Not part of the layout: it stays on the screen after the menu has closed and been released.
  std::unique_ptr<Alert> alert_;
};

}  // namespace ostrel
