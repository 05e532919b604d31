#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/ViewName.h"
#include "client/gameui/FlushParams.h"
#include "client/gameui/TabControl.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class XuiBaseView;
enum class FunOpenTabType;

// Whether a window or a tab is unlocked and, when it is not, perhaps why.
struct FunOpenAnswer {
  bool allowed = true;
  std::string reason = {};
};

// The registry through which any code opens, closes and refreshes a window by its ViewName, and the place
// where the function-unlock rules act on windows and their tabs. A key without a window is silently ignored.
class ViewManager : public Singleton<ViewManager> {
 public:
  // `is_open` is true when the window is about to be opened, false when it is only asked whether it shows.
  using FunOpenCheck =
      std::function<FunOpenAnswer(std::string_view view_name, std::optional<int> index, bool is_open)>;

  ViewManager();

  // Windows call these themselves. A key belongs to the first window that registers it: a second window of
  // the same key is refused, with an error logged, and a key is let go only by the window that holds it.
  // Answers whether `view` holds the key.
  bool RegisterView(XuiBaseView* view, std::string_view view_name);
  void UnRegisterView(std::string_view view_name, const XuiBaseView* view);
  // Windows without a name (the confirm dialogs, the tips) are found by nobody, but the back key closes them
  // as it closes the named ones.
  void RegisterUnnamedView(XuiBaseView* view) { unnamed_views_.push_back(view); }
  void UnRegisterUnnamedView(const XuiBaseView* view) { std::erase(unnamed_views_, view); }

  XuiBaseView* GetView(std::string_view view_name) const;
  std::vector<std::string> GetViewNames() const;  // Of every registered window, in order.
  bool IsOpen(std::string_view view_name) const;
  // Whether a window other than those named is open.
  bool IsAnyOpenBut(std::initializer_list<std::string_view> kept) const;
  // The open window drawn over the others among those the player can close themselves, or null.
  XuiBaseView* GetTopClosableView() const;
  // The open window drawn over the others among those the back key answers for: those the player can close,
  // and those the player leaves only by an exit button of their own or, for a scene's panel, by the scene's
  // way out; over these the back key does nothing.
  XuiBaseView* GetTopBackKeyView() const;
  // Whether a window the player can close, other than that one, is open and drawn over it.
  bool IsCoveredByAnother(std::string_view view_name) const;

  // Opens the window, at its default tab without an index, or tells the player why it is locked.
  void Open(std::string_view view_name, std::optional<int> index = {});
  // The id is an entry of Language's ViewId, plus 10000 times the tab.
  void OpenViewByViewId(int open_id);

  void Close(std::string_view view_name);
  void CloseAllView();         // All but the main screen.
  void CloseAllViewInGuide();  // All but the main screen and the panels that lie in the scene.

  void FlushView(std::string_view view_name, int index = 0, std::string_view key = FLUSH_ALL,
                 const FlushValues& values = {});
  void FlushView(std::string_view view_name, const std::vector<int>& indexes,
                 std::string_view key = FLUSH_ALL, const FlushValues& values = {});

  // The tutorial's questions.
  GuideTarget GetUiNode(std::string_view view_name, std::string_view node_name) const;
  GuideTarget GetUiListNode(std::string_view view_name, std::string_view node_name,
                            const AnyValue& param) const;

  // The check holds while the answer lives, or until the next one. Without a check everything is unlocked.
  Subscription RegisterCheckFunOpen(FunOpenCheck func);
  bool CanShowUi(std::string_view view_name, std::optional<int> index = {}) const;
  void ShowFunOpenTips(std::string_view view_name, std::optional<int> index = {}) const;

  // Puts a window's tab strip under the control of the unlock table, if that has tab rows for the window.
  void RegsiterTabFunUi(std::string_view view_name, TabControl* tab);
  void UnRegsiterTabFunUi(std::string_view view_name);
  void SetFunOpenTabVisible(std::string_view view_name, int index, FunOpenTabType tab_param);

 private:
  struct CheckSlot : Slot {
    FunOpenCheck func;
  };

  FunOpenAnswer Check(std::string_view view_name, std::optional<int> index, bool is_open) const;
  void CloseAllBut(std::initializer_list<std::string_view> kept);
  // The open window drawn over the others among those that count.
  XuiBaseView* GetTopView(const std::function<bool(const XuiBaseView&)>& counts) const;

  std::map<std::string, XuiBaseView*, std::less<>> view_list_;
  std::vector<XuiBaseView*> unnamed_views_;  // One entry per live window without a name.
  std::map<std::string, TabControl::Ref, std::less<>> funopen_tab_list_;
  std::shared_ptr<CheckSlot> check_fun_open_;
  Lifetime lifetime_;
};

}  // namespace ostrel
