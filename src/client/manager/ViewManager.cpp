/*
 * Keeps the windows by name and routes opening, closing, flushing and node lookups to them.
 * Opening passes through Check, which asks the one registered function whether a window or tab is
 * unlocked; the same answer drives the tips and the state of tab buttons. The order of windows on
 * screen is worked out from the node tree when asked for. Window hooks and checks may change the
 * registry, so the code that calls them looks windows up again by name and does not hold on to
 * pointers or iterators.
 */
#include "client/manager/ViewManager.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/ConfigManager.h"
#include "client/config/Exports.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/gameui/XuiBaseView.h"
#include "client/ports/NoticePort.h"
#include "client/ports/OtherPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/StoryPort.h"
#include "engine/base/Log.h"
#include "engine/widgets/XLayout.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr int VIEW_IDS_PER_TAB = 10000;
constexpr std::string_view VOICE_CUE_MODULE = "config/view_effect";

void PlayVoiceCue(std::string_view view_name) {
  if (AudioManager::Instance == nullptr) return;
  const Json cue = ConfigManager::Instance->GetConfig(VOICE_CUE_MODULE)["ViewEffect"][view_name];
  // A window without a cue leaves the effect that is playing alone; it is stopped only when
  // another takes its place.
  if (!cue.IsObject()) return;
  AudioManager::Instance->StopLastEffect();
  AudioManager::Instance->PlayGuideEffect(ResPath::GetAudioGuideEffectResPath(cue["effect"].AsInt()),
                                          cue["interval"].AsDouble(), true);
}

// Why the role may not open the row's window yet; nothing when it may.
std::optional<std::string> FindClickRefusal(const FunOpenRow& row) {
  // A row that asks for a circle is judged by the circle alone and its level is not looked at. The
  // server's open days are checked in either case.
  if (const int circle = row.ClickCircle(); circle > 0) {
    if (RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_CIRCLE) < circle) {
      return Language::Format("Common", "FunOpenRoleCircleLimit", circle);
    }
  } else if (RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) < row.trigger_click_level) {
    return Language::Format("Mainui", "IconClickTips", row.trigger_click_level);
  }
  const int open_days = OtherPort::Get().GetOpenServerDays();
  if (row.open_day_click && open_days < *row.open_day_click) {
    return Language::Format("Common", "FunOpenDayLimit", *row.open_day_click);
  }
  return std::nullopt;
}

}  // namespace

ViewManager::ViewManager()
    : Singleton(this, "ViewManager", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!") {}

bool ViewManager::RegisterView(XuiBaseView* view, std::string_view view_name) {
  const auto [entry, added] = view_list_.try_emplace(std::string(view_name), view);
  // Registering the same window again under its name succeeds and changes nothing.
  if (!added && entry->second != view) {
    ErrorLog("[ViewManager] a second window named", view_name, "is refused: the name is held");
    return false;
  }
  return true;
}

void ViewManager::UnRegisterView(std::string_view view_name, const XuiBaseView* view) {
  const auto found = view_list_.find(view_name);
  // The window must be the one that holds the name; otherwise one that RegisterView refused would
  // remove the rightful holder when it goes.
  if (found != view_list_.end() && found->second == view) view_list_.erase(found);
}

XuiBaseView* ViewManager::GetView(std::string_view view_name) const {
  const auto found = view_list_.find(view_name);
  return found == view_list_.end() ? nullptr : found->second;
}

std::vector<std::string> ViewManager::GetViewNames() const {
  std::vector<std::string> names;
  for (const auto& [name, view] : view_list_) names.push_back(name);
  return names;
}

bool ViewManager::IsOpen(std::string_view view_name) const {
  const XuiBaseView* view = GetView(view_name);
  return view != nullptr && view->IsOpen();
}

bool ViewManager::IsAnyOpenBut(std::initializer_list<std::string_view> kept) const {
  return std::ranges::any_of(view_list_, [&](const auto& entry) {
    // A name may be held with a null window, which counts as closed.
    return entry.second != nullptr && entry.second->IsOpen() &&
           std::ranges::find(kept, entry.first) == kept.end();
  });
}

namespace {

// Where a node comes in the drawing: its place among its siblings, from the outermost ancestor down.
std::vector<size_t> DrawingPlace(const Node& node) {
  std::vector<size_t> place;
  for (const Node* at = &node; at->getParent() != nullptr; at = at->getParent()) {
    const auto& siblings = at->getParent()->getChildren();
    const auto found = std::ranges::find_if(siblings, [at](const NodePtr& child) { return child.get() == at; });
    // The walk goes from the node up to the root, so each place goes in front to put the outermost
    // ancestor first.
    place.insert(place.begin(), static_cast<size_t>(found - siblings.begin()));
  }
  return place;
}

}  // namespace

XuiBaseView* ViewManager::GetTopClosableView() const {
  return GetTopView([](const XuiBaseView& view) { return view.CanPlayerClose(); });
}

XuiBaseView* ViewManager::GetTopBackKeyView() const {
  // Wider than GetTopClosableView: it also takes windows that the player leaves by an exit.
  return GetTopView([](const XuiBaseView& view) { return view.CanPlayerClose() || view.IsLeftByExit(); });
}

XuiBaseView* ViewManager::GetTopView(const std::function<bool(const XuiBaseView&)>& counts) const {
  XuiBaseView* top = nullptr;
  std::vector<size_t> top_place;
  const auto consider = [&](XuiBaseView* view) {
    // A window without a root node has no place in the drawing and cannot be on top.
    if (view == nullptr || !counts(*view) || view->GetRealRootNode() == nullptr) return;
    std::vector<size_t> place = DrawingPlace(*view->GetRealRootNode());
    // Places compare like words in a dictionary: {0, 3} is drawn over {0, 2}, and {1} over both. A
    // node inside another, {0, 2, 0}, is drawn over its ancestor {0, 2}.
    if (top == nullptr || place > top_place) {
      top = view;
      top_place = std::move(place);
    }
  };
  for (const auto& [name, view] : view_list_) consider(view);
  for (XuiBaseView* view : unnamed_views_) consider(view);
  return top;
}

bool ViewManager::IsCoveredByAnother(std::string_view view_name) const {
  const XuiBaseView* view = GetView(view_name);
  const XuiBaseView* top = GetTopClosableView();
  // An unknown name is not covered, nor is any window while no closable one is shown or when it is
  // itself the top one.
  if (view == nullptr || top == nullptr || top == view) return false;
  if (view->GetRealRootNode() == nullptr) return true;  // Not shown at all: nothing of it can be seen.
  // The top window has a root node here, since GetTopView passes over those without one.
  return DrawingPlace(*top->GetRealRootNode()) > DrawingPlace(*view->GetRealRootNode());
}

void ViewManager::Open(std::string_view view_name, std::optional<int> index) {
  // During a story, or while the proposal window is open, the request is dropped without a tip.
  if (StoryPort::Get().GetIsStoring() || IsOpen(ViewName::MarryProposeView)) return;
  if (GetView(view_name) == nullptr) return;
  if (!Check(view_name, index, true).allowed) {
    ShowFunOpenTips(view_name, index);
    return;
  }

  // The window's hooks may free the caller's text.
  const std::string name(view_name);
  // Looked up anew, because the check above runs a registered function that may have changed the
  // registry.
  if (XuiBaseView* view = GetView(name)) view->Open(index);
  PlayVoiceCue(name);
  // The NPC dialog gives way to any other window, and is closed after that window has been told to
  // open.
  if (name != ViewName::BookTaskNpcDialog && IsOpen(ViewName::BookTaskNpcDialog)) {
    Close(ViewName::BookTaskNpcDialog);
  }
}

void ViewManager::OpenViewByViewId(int open_id) {
  // The tab sits above the last four digits: 30012 is tab 3 of view id 12. An id without a tab,
  // such as 12, opens tab 1. The comparison is strict, so 10000 itself is looked up whole.
  const bool has_tab = open_id > VIEW_IDS_PER_TAB;
  const auto view_name = Language::Find("ViewId", has_tab ? open_id % VIEW_IDS_PER_TAB : open_id);
  // The table comes with updates: it may name only a window of the fixed list of names.
  if (!view_name || !ViewName::Contains(*view_name)) return;
  const int tab = has_tab ? open_id / VIEW_IDS_PER_TAB : 1;
  for (const auto& [key, row] : LoadFunOpenList()) {
    if (row.view_name != *view_name) continue;
    // The row of another tab says nothing about this one.
    if (row.ui_type == FunOpenUiType::Tab && TabIndex::Find(row.index) != tab) continue;
    if (const auto refusal = FindClickRefusal(row)) {
      NoticePort::Get().ShowTopRightText(*refusal);
      return;
    }
  }
  // Passing the click conditions is not enough: Open still applies its own check.
  Open(*view_name, tab);
}

void ViewManager::Close(std::string_view view_name) {
  if (XuiBaseView* view = GetView(view_name)) view->Close();
}

void ViewManager::CloseAllView() {
  CloseAllBut({ViewName::MainUi});
}

void ViewManager::CloseAllViewInGuide() {
  // During a guide the panels listed here stay open beside the main window.
  CloseAllBut({ViewName::MainUi, ViewName::FuBenLeftView, ViewName::RefreshBossView,
               ViewName::WorldBossLeftView, ViewName::CommonLeftView});
}

void ViewManager::FlushView(std::string_view view_name, int index, std::string_view key,
                            const FlushValues& values) {
  if (XuiBaseView* view = GetView(view_name)) view->Flush(index, key, values);
}

void ViewManager::FlushView(std::string_view view_name, const std::vector<int>& indexes, std::string_view key,
                            const FlushValues& values) {
  if (XuiBaseView* view = GetView(view_name)) view->Flush(indexes, key, values);
}

GuideTarget ViewManager::GetUiNode(std::string_view view_name, std::string_view node_name) const {
  XuiBaseView* view = GetView(view_name);
  // An unknown window gives an empty target, so the caller need not look it up first.
  return view != nullptr ? view->OnGetUiNode(node_name) : GuideTarget();
}

GuideTarget ViewManager::GetUiListNode(std::string_view view_name, std::string_view node_name,
                                       const AnyValue& param) const {
  XuiBaseView* view = GetView(view_name);
  return view != nullptr ? view->OnGetUiListNode(node_name, param) : GuideTarget();
}

Subscription ViewManager::RegisterCheckFunOpen(FunOpenCheck func) {
  // There is one check at a time. A new one takes the place of the last, whose Subscription then
  // belongs to a slot that is no longer asked.
  check_fun_open_ = std::make_shared<CheckSlot>(Slot{}, std::move(func));
  return Subscription(check_fun_open_);
}

bool ViewManager::CanShowUi(std::string_view view_name, std::optional<int> index) const {
  // Passes false for is_open, where Open and the tips pass true, so the check can answer
  // differently for showing an entry and for opening it.
  return Check(view_name, index, false).allowed;
}

void ViewManager::ShowFunOpenTips(std::string_view view_name, std::optional<int> index) const {
  // The check is asked again for its reason; a refusal without one gets the general text.
  const std::string reason = Check(view_name, index, true).reason;
  NoticePort::Get().ShowErrorRemind(reason.empty() ? Language::Text("Common", "FunOpenTip") : reason);
}

void ViewManager::RegsiterTabFunUi(std::string_view view_name, TabControl* tab) {
  for (const auto& [key, row] : LoadFunOpenList()) {
    if (row.view_name != view_name || row.ui_type != FunOpenUiType::Tab) continue;
    // Must come before SetFunOpenTabVisible, which finds the control through this map.
    funopen_tab_list_[row.view_name] = tab;
    const auto index = TabIndex::Find(row.index);
    // A row whose index is unknown or that has no tab_param registers the control but leaves the
    // button as it is.
    if (index && row.tab_param) SetFunOpenTabVisible(view_name, *index, *row.tab_param);
  }
}

void ViewManager::UnRegsiterTabFunUi(std::string_view view_name) {
  funopen_tab_list_.erase(std::string(view_name));
}

void ViewManager::SetFunOpenTabVisible(std::string_view view_name, int index, FunOpenTabType tab_param) {
  const auto found = funopen_tab_list_.find(view_name);
  // The control may be gone while its entry remains, so both a missing entry and an empty one end
  // here.
  TabControl* tab = found == funopen_tab_list_.end() ? nullptr : found->second.Get();
  if (tab == nullptr) return;

  const bool can_show = CanShowUi(view_name, index);
  if (tab_param == FunOpenTabType::Vis) {
    tab->SetToggleVisible(index, can_show);
  } else if (tab_param == FunOpenTabType::Enable) {
    // The name is copied, since the callback outlives this call and view_name may point at text
    // that does not.
    auto tell_why = [this, name = std::string(view_name), index] { ShowFunOpenTips(name, index); };
    // Unlike the Vis case, a locked tab is not hidden here; it gets a callback that shows why it
    // is locked. The guard ties that callback to this manager's lifetime.
    tab->SetBtnModalEnabled(index, !can_show, lifetime_.Guard(std::move(tell_why)));
  }
}

FunOpenAnswer ViewManager::Check(std::string_view view_name, std::optional<int> index, bool is_open) const {
  // The local copy keeps the slot alive while its function runs, even if that function registers
  // another check. Without an active check the default answer applies.
  const std::shared_ptr<CheckSlot> check = check_fun_open_;
  return check && check->active && check->func ? check->func(view_name, index, is_open) : FunOpenAnswer();
}

void ViewManager::CloseAllBut(std::initializer_list<std::string_view> kept) {
  // Closing one window may create or destroy others, so each is looked up again by its key.
  std::vector<std::string> names;
  for (const auto& [name, view] : view_list_) {
    if (std::ranges::find(kept, name) == kept.end()) names.push_back(name);
  }
  for (const std::string& name : names) {
    if (IsOpen(name)) Close(name);
  }
}

}  // namespace ostrel
