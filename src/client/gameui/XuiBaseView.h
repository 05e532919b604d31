#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/gameui/FlushParams.h"
#include "client/gameui/TabControl.h"
#include "client/gameui/UiNodes.h"
#include "client/gameui/ViewAtlases.h"
#include "engine/base/Subscription.h"

namespace ostrel {

enum class OpenMode { OpenOnly = 1, OpenToggle = 2 };
enum class CloseMode { CloseVisible = 1, CloseDestroy = 2 };
enum class XuiLoadState { Loading = 1, Loaded = 2 };

// One root of a layout module that a window shows.
struct LayoutRow {
  std::string module;           // data/ui/<module>.json
  std::string root;             // The name ("n") of the root in the module.
  std::vector<int> tabs = {0};  // The tabs that show the row; 0 stands for every tab.
  bool visible = true;          // False builds it hidden, and hides it again at every tab switch.
};

// The base of every window. Nothing of its interface exists until it is first shown; then its atlases are
// loaded and its layout is built, tab by tab, over several frames. Closing hides it and, by default, gives
// the widgets back RELEASE_DELAY seconds later. Data changes reach it through Flush, one OnFlush per frame.
//
// A window fills in the settings in its constructor and overrides hooks. Its owner holds it as an OwnedView:
//
//   class MailView : public XuiBaseView {
//    public:
//     MailView() : XuiBaseView(ViewName::Mail) { config_tab = {{"mail_ui_cfg", "layout_mail", {0}}}; }
//    protected:
//     void LoadCallBack(int, int) override { ui.OnClick("btn_take", [this] { Take(); }); }
//     void OnFlush(const FlushParams&, int) override { ui.Text("lbl_count").setString(...); }
//   };
//   OwnedView<MailView> view_;  // or std::unique_ptr<MailView> view_ = NewView<MailView>();
//
// Any hook but ReleaseCallBack may close, release or destroy its window.
class XuiBaseView {
 public:
  static constexpr double RELEASE_DELAY = 5;
  static constexpr int NO_INDEX = -1;  // The shown tab of a closed window.

  // A window with a name registers with ViewManager under it.
  explicit XuiBaseView(std::string_view view_name = {});
  XuiBaseView(const XuiBaseView&) = delete;
  XuiBaseView& operator=(const XuiBaseView&) = delete;
  virtual ~XuiBaseView();

  // Opening and closing. Without an index the window opens at `def_index`.
  virtual void Open(std::optional<int> index = {});
  void OpenOnly(std::optional<int> index = {});
  void OpenToggle(std::optional<int> index = {});
  virtual void Close();
  void CloseVisible();
  void CloseDestroy();
  virtual void OnCloseHandler() { Close(); }  // The close button and a touch outside.
  // Whether the player can leave the window by its own means: a close button that shows, a touch outside or
  // a button of `way_out_buttons` that shows. The back key does what OnCloseHandler does.
  bool CanPlayerClose() const;
  // Whether the window shows one of its `exit_buttons`: the player leaves it by them, and the back key does
  // nothing while it is the top window.
  bool HasExitButton() const;
  // Whether the player leaves the open window only by an exit that the back key must not take for them: one
  // of its exit buttons, or for a panel of the scene screen the scene's own way out. The back key does nothing
  // while such a window is the top one, and never asks about ending the game over it.
  bool IsLeftByExit() const;
  void SetVisible(bool visible);
  void UpdateLocalZOrder();  // Brings the window in front of the others of its layer.
  bool IsOpen() const { return is_popup_; }

  // Tabs.
  void ChangeToIndex(int index);  // Only while the window is open.
  void ShowIndex(int index, bool is_force = false);
  int GetShowIndex() const { return show_index_; }
  std::optional<int> GetLastIndex() const { return last_index_; }

  // Refreshing. Calls are gathered by tab and key; tab 0 is refreshed along with every tab. What is given
  // while the window is closed waits until its tab is shown.
  void Flush(int index = 0, std::string_view key = FLUSH_ALL, const FlushValues& values = {});
  void Flush(const std::vector<int>& indexes, std::string_view key = FLUSH_ALL,
             const FlushValues& values = {});
  void FlushIndex(int index);  // Delivers what waits for a built tab now.

  // Building. Load builds a tab without showing the window.
  virtual void Load(int index);
  void Release();
  void CancelReleaseTimer() { release_timer_.Reset(); }
  bool IsLoading() const { return loading_index_.has_value(); }
  bool IsLoaded() const { return root_node_ && !IsLoading(); }
  bool IsLoadedIndex(int index) const;

  // The body, which holds the layout rows, and the outermost node: the body, or the full-screen layer around
  // it. Both are null while nothing is built.
  XLayout* GetRootNode() const { return root_node_.get(); }
  XLayout* GetRealRootNode() const { return real_root_node_.get(); }
  int GetLocalZOrder() const;
  const std::string& GetViewName() const { return view_name_; }

  // The tutorial's questions. The base answers a toggle of `tabbar` by its TabIndex name, or a named node.
  virtual GuideTarget OnGetUiNode(std::string_view node_name);
  virtual GuideTarget OnGetUiListNode(std::string_view /*node_name*/, const AnyValue& /*param*/) {
    return {};
  }

  bool IsModal() const { return is_modal; }
  void SetModal(bool value) { is_modal = value; }
  void SetIsAnyClickClose(bool value) { is_any_click_close = value; }
  void SetBgOpacity(int opacity) { background_opacity = opacity; }
  void SetRootNodeOffPos(Vec2 pos) { root_node_off_pos = pos; }

  // Settings. Those about the root take effect when it is next made.
  OpenMode open_mode = OpenMode::OpenOnly;
  CloseMode close_mode = CloseMode::CloseDestroy;
  bool is_async_load = true;        // False builds a tab within the call that shows it.
  int zorder = 0;                   // The layer.
  bool can_penetrate = false;       // Touches pass through the body.
  bool is_modal = false;            // A tinted layer takes the touches outside the body.
  int background_opacity = 64;      // Of that tint.
  bool is_any_click_close = false;  // A touch outside the body closes the window.
  Vec2 root_node_off_pos;           // From the screen's centre.
  int def_index = 0;
  bool isUseDefaultClose = true;  // A node named btn_close_window closes the window.
  // The window's own buttons that close it when it has neither a × nor a touch outside: a cancel, an answer,
  // the start of the game. The back key does what OnCloseHandler does, which a window with a cancel that
  // does more than close overrides.
  std::vector<std::string> way_out_buttons;
  // The window's own buttons that lead out of it but that the back key must not press for the player: a
  // revive costs or moves the role, an activity's exit leaves the activity. The window closes by what they
  // bring about (the revival, the scene change).
  std::vector<std::string> exit_buttons;
  // A panel of the scene screen, open for as long as the role is in its scene (a countdown bar, the scene's
  // bosses, the dungeon's items): the player leaves it by leaving the scene, through the scene's exit, and
  // the scene change closes it. It needs no button of its own, and the back key does nothing over it.
  bool is_scene_panel = false;
  std::vector<LayoutRow> config_tab;
  std::vector<std::string> texture_path_list;  // Atlases loaded before the first build.
  std::string titlePath;                       // The title image in the shared frame...
  std::map<int, std::string> titlePathIndex;   // ...or one for each tab.
  TabControl::Ref tabbar;

  UiNodes ui;  // The widgets and placeholders of the rows built so far.

 protected:
  // A tab has been built; `loaded_times` is 1 for the first since the last release.
  virtual void LoadCallBack(int /*index*/, int /*loaded_times*/) {}
  // The window has opened. When it is built over frames, its widgets may not exist yet.
  virtual void OpenCallBack() {}
  // A built tab is now shown.
  virtual void ShowIndexCallBack(int /*index*/) {}
  virtual void OnFlush(const FlushParams& /*param_list*/, int /*index*/) {}
  virtual void CloseCallBack() {}
  // The widgets are about to go, perhaps before LoadCallBack has run: drop what it made.
  virtual void ReleaseCallBack() {}

  void CreateDefCloseBtn();  // A close button in the screen's top right corner.
  void CreateTopTitle();
  void changeTopTitle(int index);

 private:
  template <class View>
  friend class OwnedView;

  struct RowState {
    UiConfig config;
    std::vector<int> tabs;
    bool visible = true;
    NodePtr node = nullptr;
  };

  // Only OwnedView overrides this, so the compiler refuses a window that is made in any other way.
  virtual void MustBeMadeAsOwnedViewOrByNewView() = 0;
  void Dispose();

  void LoadUiConfig();
  void CreateRoot();
  std::vector<size_t> FindRowsToBuild(int index) const;
  void CreateUI(int index);
  void AsyncLoadPlist(int index);
  void AsyncCreateUI(int index);
  void OnAsyncLoadFinish(size_t row, NodePtr node);
  void asyncLoadComplete();
  void FinishBuild(int index);
  void RegisterDefClose();
  // Whether the button and all that holds it up to the outermost node show.
  bool ShowsButton(const Node* button) const;
  bool ShowsBoundButton(std::string_view name) const;  // A widget of that name with a click listener shows.
  std::function<void()> MakeCloseListener();
  void UpdateRowVisibility(size_t row);
  void PresentIndex(int index);
  void ArmDelayFlush();
  void OnDelayFlush(int index);
  void ShowTitle(const std::string& path);

  // Expires when the window is released or destroyed: how a method notices that a hook has done either.
  std::weak_ptr<const void> WatchBuild() const { return ui.GetLifetime().Watch(); }

  std::string view_name_;
  std::vector<RowState> rows_;  // For the rows of config_tab up to the first bad one.
  ViewAtlases atlases_;
  std::shared_ptr<XLayout> root_node_;
  std::shared_ptr<XLayout> real_root_node_;
  std::shared_ptr<XImage> title_image_;
  NodePtr def_close_btn_;
  std::map<int, XuiLoadState> loadstate_list_;  // By tab; 0 stands for any tab.
  std::optional<int> loading_index_;
  std::optional<int> next_load_index_;
  int async_task_count_ = 0;  // Rows still being built.
  int loaded_times_ = 0;
  std::optional<int> last_index_;
  int show_index_ = NO_INDEX;
  bool is_popup_ = false;
  bool is_opening_ = false;         // Within OpenOnly.
  bool is_open_cancelled_ = false;  // Closed by a hook of the opening.
  bool is_closing_ = false;
  std::optional<int> reopen_index_;  // A close hook has opened the window again, at this index.
  bool is_releasing_ = false;
  // Of ShowIndexCallBack: tells whether a call has shown a tab meanwhile.
  int presented_times_ = 0;
  int presented_index_ = NO_INDEX;
  std::map<int, FlushParams> flush_param_t_;
  bool is_flush_missed_ = false;  // A refresh pass found the shown tab unbuilt.
  Subscription delay_flush_timer_;
  Subscription release_timer_;
};

// A window as its owner holds it. A base class's destructor comes too late to call ReleaseCallBack, so this
// most derived class releases the window while all of it still exists.
template <class View>
class OwnedView final : public View {
 public:
  using View::View;
  ~OwnedView() override { static_cast<XuiBaseView*>(this)->Dispose(); }

 private:
  void MustBeMadeAsOwnedViewOrByNewView() override {}
};

template <class View, class... Args>
std::unique_ptr<View> NewView(Args&&... args) {
  return std::make_unique<OwnedView<View>>(std::forward<Args>(args)...);
}

}  // namespace ostrel
