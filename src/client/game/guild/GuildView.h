#pragma once

// The guild window's frame: one modal, tabbed window for every guild page. A player without a guild sees the
// joining page only; a player in a guild sees the guild's pages. The frame keeps the tabs in step with the
// main role's guild id, applies the open check, asks the server for what a page shows when it is shown, and
// shows the joining page's benefit tips.
//
//   Tabs       SetTabVisible, JudgeIsCanOpenGuildView, the tab strip of the TabGroup texts
//   Hooks      opening, first load, showing a page, refreshing, closing, release
//   Tips       the four benefit areas of the joining page
//   Pages      the page table by page number: each page's build, refresh and release hooks, kept in the
//              page's own file and entered here through AddPageHooks (CreateFuncList fills the table)
//   Services   check boxes by key, the window's confirmation dialog, the one-shot effect, the depot's bag
//              grid, and the observers of the contribution, the bag and the item configurations

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"
#include "engine/input/Touch.h"

namespace ostrel {

class Alert;
class AnimateSprite;
class BaseGrid;
class GuildActivityPage;
class GuildBuildPage;
class GuildRedEnvelopePage;
class GuildStoragePage;
class XImage;
struct RoleAttrChange;

// What one guild page adds to the window: run when its layout is built, when it is refreshed (with the
// gathered parameters) and when the window's layouts are released. A hook left empty is skipped.
// A page's own state, owned by the window for as long as the window lives; its hooks may capture it.
class GuildPagePart {
 public:
  virtual ~GuildPagePart() = default;
};

struct GuildPageHooks {
  std::vector<std::function<void()>> init;
  std::vector<std::function<void(const FlushParams&)>> flush;
  std::function<void()> release;
};

class GuildView : public XuiBaseView {
 public:
  GuildView();
  ~GuildView() override;

  // Hides the guild pages' tabs without a guild and the joining page's tab with one; the creation, build and
  // add-member tabs never show. Without a tab strip only the default page is set.
  void SetTabVisible();
  // Shows the join list instead when the player has no guild and another page was asked for; answers whether
  // it did.
  bool JudgeIsCanOpenGuildView(int page);
  static bool HasGuild();
  // Whether a page's tab shows under the rule above.
  static bool IsTabShown(int page, bool has_guild);

  // A touch on a benefit area of the joining page: its tip shows while the finger is down.
  void OnBtnTouch(int key, XuiTouchEventType type);
  ScrollTabbar* GetTabbar() { return tabs_ ? &*tabs_ : nullptr; }

  // The page table. A page's hooks are added to what it already has; CreateFuncList puts the frame's own
  // (the joining page's benefit tips after that page's build).
  void AddPageHooks(int page, GuildPageHooks hooks);
  void CreateFuncList();
  // Keeps a page's state alive with the window.
  void AdoptPagePart(std::unique_ptr<GuildPagePart> part) { page_parts_.push_back(std::move(part)); }
  // The page state of that class; null when no page has one.
  template <class Part>
  Part* GetPagePart() const {
    for (const auto& part : page_parts_) {
      if (auto* found = dynamic_cast<Part*>(part.get())) return found;
    }
    return nullptr;
  }

  // A tick that a click anywhere on `parent` toggles; unticked when made. Pages read it by key.
  void CreateCheckBox(const std::string& key, Widget& parent);
  void OnClickSelectBoxHandler(const std::string& key);
  bool GetCheckBoxStatus(const std::string& key) const;

  // The window's own dialog, made on first use; a label not given shows the dialog's default.
  void ShowAlert(const std::string& text, std::function<void()> ok_func = {},
                 std::function<void()> cancel_func = {}, std::optional<std::string> ok_label = {},
                 std::optional<std::string> cancel_label = {});
  Alert* GetAlert() const { return alert_.get(); }
  // Plays interface effect `effect_id` once at (x, y) above everything in the window.
  void PlayShowEffect(int effect_id, double x, double y);
  AnimateSprite* GetShowEffect() const { return play_eff_.get(); }
  // Refills the depot page's bag grid, when it has one, with the bag items worth donating.
  void SetGuildStorageData();

  // Kept here by the pages: the events page's shown page, the depot page's bag grid and the activity page's
  // boss-team window (closed with the guild window).
  std::optional<int> event_select_index;
  BaseGrid* bag_grid = nullptr;
  XuiBaseView* guild_create_boss_team = nullptr;
  // Set by the activity page: what its boss-instance button does. Opening the window runs it when the
  // activity layout is built and the link that opened the window asked for the boss-team view.
  std::function<void()> on_click_into_guild_fuben;
  // The pages kept in their own files.
  std::shared_ptr<GuildStoragePage> storage_page;
  std::shared_ptr<GuildBuildPage> build_page;
  std::shared_ptr<GuildRedEnvelopePage> red_envelope_page;
  std::shared_ptr<GuildActivityPage> activity_page;

  void RoleDataChangeCallback(const RoleAttrChange& change);

 protected:
  void OpenCallBack() override;
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void InitTabbar();
  void InitJoinGuildCommon();
  void ShowRedTabDot();
  void RegisterObservers();

  struct CheckBox {
    std::shared_ptr<XImage> tick;
    bool status = false;
  };

  std::optional<ScrollTabbar> tabs_;
  std::map<int, GuildPageHooks> pages_;  // By page number.
  std::vector<std::unique_ptr<GuildPagePart>> page_parts_;
  std::map<std::string, CheckBox> check_box_list_;
  std::unique_ptr<Alert> alert_;
  std::shared_ptr<AnimateSprite> play_eff_;
  Subscription role_observer_;
  Subscription bag_observer_;
  Subscription config_observer_;
  bool is_benifit_marked_ = false;  // The benefit areas of the built joining layout are touchable.
};

}  // namespace ostrel
