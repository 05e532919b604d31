#pragma once

#include <memory>
#include <string>

#include "client/game/mainui/MainuiLayoutTable.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiParts.h"
#include "client/game/mainui/MainuiTipRow.h"

namespace ostrel {

// Where a shell of the layout table lies on a screen of the given size.
Vec2 ShellPosition(const MainuiLayoutTable::Shell& shell, Size screen);

// Keeps the place of a part that the client does not have yet: one empty group where the part will stand,
// which moves on the layout switch when the part does, and the neutral answers of the part's interface.
template <class Interface>
class MainuiShellPart : public Interface {
 public:
  MainuiShellPart(std::string name, bool moves) : name_(std::move(name)), moves_(moves) {}

  void Init(MainuiMultiLayout& root) override {
    const MainuiLayoutTable table = MainuiLayoutTable::Load();
    const auto found = table.shells.find(name_);
    const MainuiLayoutTable::Shell shell = found != table.shells.end() ? found->second : MainuiLayoutTable::Shell{};
    const Vec2 position = ShellPosition(shell, root.GetContentSize());
    group_ = MainuiMultiLayout::CreateMultiLayout(position.x, position.y, shell.anchor, shell.size, root);
  }
  MainuiMultiLayout* GetNeedAnimUiLayout() const override { return moves_ ? group_.get() : nullptr; }
  MainuiMultiLayout* GetGroup() const { return group_.get(); }

 private:
  std::string name_;
  bool moves_;
  std::shared_ptr<MainuiMultiLayout> group_;
};

// The chat strip's shell carries the row of notification icons, so features can post them already.
class MainuiChatShell : public MainuiShellPart<MainuiChatPart> {
 public:
  MainuiChatShell() : MainuiShellPart("chat", true) {}
  void Init(MainuiMultiLayout& root) override;
  MainuiTipRow* GetTipRow() const override { return tip_row_.get(); }

 private:
  std::unique_ptr<MainuiTipRow> tip_row_;
};

}  // namespace ostrel
