#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ostrel {

// The society window as its controller sees it.
class SocietyWindow {
 public:
  virtual ~SocietyWindow() = default;

  virtual void Open(std::optional<int> index) = 0;
  // Tab 0 refreshes whatever tab is shown; the key "tab_text" re-captions only.
  virtual void FlushTabs(const std::vector<int>& indexes, std::string_view key) = 0;
  virtual int GetShowIndex() const = 0;  // -1 while closed.
  // Redraws the suggestion list at once.
  virtual void OnFlushApplyListView() = 0;
};

// The window that the controller owns in the game.
std::unique_ptr<SocietyWindow> MakeSocietyView();

}  // namespace ostrel
