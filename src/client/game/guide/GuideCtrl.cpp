/*
 * Drives the tutorial from the frame update. A level rise, a quest change, a server message or the
 * saved progress leads to StartGuide, which suspends the automation, copies the guide's steps and
 * moves to the first one. Each served frame looks up the current step's node and places or
 * withdraws the highlight; a tap on it moves the guide on and is passed to the node itself. Ending
 * or giving up a guide hands the automation back. The welcome window goes before all this in the
 * frame, the auto-quest loop and the item popups after it. Frames start only once the main role's
 * info has arrived.
 */
#include "client/game/guide/GuideCtrl.h"

#include <cmath>

#include "client/audio/AudioManager.h"
#include "client/config/Config.h"
#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/bag/ItemEnums.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/funopen/FunOpen.h"
#include "client/game/guide/GuideView.h"
#include "client/game/guide/KeyEquipView.h"
#include "client/game/guide/KeyItemUseView.h"
#include "client/game/guide/WelcomeView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/story/Story.h"
#include "client/gamenet/GameNet.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/StoryPort.h"
#include "client/ports/TaskPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/Log.h"
#include "engine/widgets/Widget.h"

namespace ostrel {
namespace {

// Used for the voices of steps; the welcome voice brings its own interval from the configuration.
constexpr double GUIDE_VOICE_INTERVAL = 0.6;

// Without a GameNet the answer is true, so Update also runs where no network layer was made.
bool IsServerConnected() {
  return GameNet::Instance == nullptr || GameNet::Instance->IsGameServerConnected();
}

bool WelcomeIsOpen(const WelcomeView& view) {
  return view.IsOpen();
}

// The lambdas keep a reference to the controller, which is sound because the feed that stores them
// is its member. The constructor passes *this while still initialising members, so this function
// may store the reference but must not call through it.
KeyEquipFeed::World KeyEquipWorld(GuideCtrl& guide) {
  return {
      .has_config =
          [](int item_id) {
            return ItemData::Instance != nullptr && ItemData::Instance->GetItemConfig(item_id) != nullptr;
          },
      .check_and_open = [&guide](Identity series) { return guide.CheckKeyEquipViewOpen(series); },
      .use_on_arrival = [](int item_id) { return Config::GetItemUseItem(item_id); },
      .send_use = [](Identity series) { BagCtrl::SendUseItem(series, 0, 1); },
      .bag_equipment =
          [] {
            std::vector<Identity> series;
            if (ItemData::Instance == nullptr) return series;
            for (const auto& [index, item] : ItemData::Instance->GetBagItemDataList()) {
              // Empty slots are skipped, and only series numbers are returned, so the feed has to
              // look each item up again when its turn comes.
              if (item != nullptr && ItemData::Instance->GetIsEquip(item->item_id))
                series.push_back(item->series);
            }
            return series;
          },
  };
}

}  // namespace

// The popup hooks use key_equip_, and the first AutoTaskLoop hook uses guide_view_. Members are
// initialised in declaration order and key_equip_ comes after the popups, so no popup may call its
// hook while it is being constructed.
GuideCtrl::GuideCtrl(Options options)
    : Singleton(this, "GuideCtrl"),
      story_(std::make_unique<Story>()),
      guide_data_(
          std::make_unique<GuideData>(options.guides ? std::move(*options.guides) : GuideData::Load())),
      guide_view_(std::make_unique<GuideView>([this] { OnClick(); })),
      fun_open_(std::make_unique<FunOpen>(std::move(options.funopen_rows))),
      key_equip_view_(NewView<KeyEquipView>(
          KeyEquipView::Hooks{.closed = [this] { KeyEquipViewCloseCallBack(); },
                              .unparked = [this](int item_id) { key_equip_.removeNewEquipCfg(item_id); }})),
      key_item_use_view_(NewView<KeyItemUseView>([this] { KeyEquipViewCloseCallBack(); })),
      welcome_view_(NewView<WelcomeView>()),
      auto_task_(options.world ? std::move(*options.world) : AutoTaskLoop::DefaultWorld(),
                 [this] { return guide_view_->IsOpen(); }),
      key_equip_(KeyEquipWorld(*this)) {
  RegisterProtocol<SCGuideInfoMsg>(&GuideCtrl::OnGuideInfo);
  RegisterProtocol<SCGuideOpenByServer>(&GuideCtrl::OnGuideOpenByServer);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { RecvMainRoleInfo(); });
  // Leaving the loading screen moves the loop's last update back by one interval, so the role need
  // not wait it out in the new scene. With the welcome open this is left to the welcome's click
  // callback.
  Bind(SceneEventType::SCENE_LOADING_STATE_QUIT, [this] {
    if (!welcome_view_->IsOpen()) auto_task_.AutoTaskNow();
  });
  subscriptions_.push_back(
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { OnRoleChange(change); }));
  subscriptions_.push_back(TaskPort::Get().ListenerTaskChange(
      [this](std::string_view reason, int task_id) { OnTaskChange(reason, task_id); }));
  // These subscriptions are made only here, so ItemData has to exist before this controller;
  // otherwise the popup feed hears of no item change or late configuration.
  if (ItemData::Instance != nullptr) {
    subscriptions_.push_back(ItemData::Instance->NotifyDataChangeCallBack(
        [this](const ItemChange& change) { key_equip_.OnItemChange(change, Status.NowTime); }));
    subscriptions_.push_back(
        ItemData::Instance->NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>& arrived) {
          std::vector<int> item_ids;
          for (const ItemConfigRecord& config : arrived) item_ids.push_back(config.item_id);
          key_equip_.ItemConfigCallback(item_ids);
        }));
  }
}

GuideCtrl::~GuideCtrl() {
  if (Runner::Instance != nullptr) Runner::Instance->RemoveRunObj(this);
}

int GuideCtrl::Level() const {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
}

// guide_index_ counts from 1. It is 0 before the first step and one past the size after the last,
// and both give null: with three steps, index 3 is the last step and index 4 makes NextStep end
// the guide.
const GuideStep* GuideCtrl::CurrentStep() const {
  if (guide_index_ < 1 || guide_index_ > static_cast<int>(step_list_.size())) return nullptr;
  return &step_list_[static_cast<size_t>(guide_index_ - 1)];
}

// Entering the game and the saved progress.

void GuideCtrl::RecvMainRoleInfo() {
  // Counting from now gives the auto-quest loop a full interval before its first turn. Registering
  // with the Runner below is what starts the calls to Update.
  auto_task_.MarkNow(Status.NowTime);
  if (Runner::Instance != nullptr) Runner::Instance->AddRunObj(this, RUN_LEVEL);
  CSGetGuideInfo{.op_type = 0}.EncodeAndSend();
}

void GuideCtrl::OnGuideInfo(const SCGuideInfoMsg& msg) {
  // An id of 0 is what EndGuide saves once nothing follows, so it means there is no guide to take
  // up again. A positive id starts that guide from its first step, since only the guide is saved
  // and not the step.
  if (msg.GuideId() > 0) StartGuide(msg.GuideId());
  if (preview_listener_) preview_listener_(msg.PreviewEntry());
}

void GuideCtrl::OnGuideOpenByServer(const SCGuideOpenByServer& msg) {
  if (msg.guideId > 0) StartGuide(msg.guideId);
}

// The flag travels as one byte, so it must lie within 0 to 255.
void GuideCtrl::CSSaveGuideInfo(int flag, int value) {
  CSGetGuideInfo{.op_type = 1, .flag = static_cast<uint8_t>(flag), .value = value}.EncodeAndSend();
}

// Triggers.

void GuideCtrl::OnRoleChange(const RoleAttrChange& change) {
  if (change.slot != OBJ_ATTR::CREATURE_LEVEL || change.value <= change.old_value) return;
  key_equip_.OnLevelRise(Status.NowTime);
  const GuideRow* chosen = nullptr;
  for (const auto& [id, row] : guide_data_->GetGuideCfg()) {
    if (row.trigger_type != FuncGuideTriggerType::UpLevel) continue;
    // The range leaves out the old level and includes the new one, so a jump over several levels
    // misses no row. Going from 9 to 12, rows for 10 and 12 both match and a row for 9 does not;
    // just one guide is started.
    if (row.trigger_param > change.old_value && row.trigger_param <= change.value)
      chosen = &row;  // Highest id.
  }
  if (chosen != nullptr) StartGuide(chosen->id);
}

void GuideCtrl::StartTriggered(FuncGuideTriggerType type, int param) {
  for (const auto& [id, row] : guide_data_->GetGuideCfg()) {
    if (row.trigger_type == type && row.trigger_param == param) StartGuide(id);
  }
}

// HasTask guides fire both when an unfinished quest is added and when the whole list arrives, so
// they can start for quests the role already had. The other triggers fire only on their own
// change.
void GuideCtrl::OnTaskChange(std::string_view reason, int task_id) {
  const TaskPort& tasks = TaskPort::Get();
  if (reason == "add") {
    const TaskRecordPtr task = tasks.GetTaskInfo(task_id);
    if (task != nullptr && task->task_state == TaskState::NotComplete) {
      StartTriggered(FuncGuideTriggerType::HasTask, task_id);
    }
    StartTriggered(FuncGuideTriggerType::AddTask, task_id);
  } else if (reason == "complete") {
    StartTriggered(FuncGuideTriggerType::CompleteTask, task_id);
  } else if (reason == "finish") {
    StartTriggered(FuncGuideTriggerType::FinishTask, task_id);
  } else if (reason == "task_list") {
    for (const TaskRecordPtr& task : tasks.GetTaskList()) {
      if (task != nullptr && task->task_state == TaskState::NotComplete) {
        StartTriggered(FuncGuideTriggerType::HasTask, task->task_id);
      }
    }
  }
  // Until the welcome has been shown to a level 1 role, the loop is not told of quest changes. The
  // guides above have been triggered by then and are not held back.
  if (!is_welcome_guided_ && Level() == 1) return;
  auto_task_.OnTaskChange(reason, task_id, Level());
}

// Running a guide.

void GuideCtrl::StartGuide(int guide_id) {
  // An unknown id or a closed tutorial returns before anything is touched, so a guide already
  // running goes on undisturbed.
  const GuideRow* row = guide_data_->GetGuideCfgById(guide_id);
  if (!m_bIsOpen || row == nullptr) return;
  auto_click_timer_.Reset();
  StopAllGuajiOperate();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->CloseAllViewInGuide();

  step_list_ = row->step_list;
  guide_id_ = guide_id;
  is_guideing_ = true;
  // NextStep raises this to 1 at the end; a show_index_ below guide_index_ is what tells ServeStep
  // that the highlight is still to be placed.
  guide_index_ = 0;
  show_index_ = 0;
  next_guide_id_ = row->NextGuide;
  guide_model_ = row->guideModel;
  is_in_guide_view_ = false;
  is_next_ = true;
  click_node_.reset();
  guide_view_->Close();
  // Saved at the start rather than at the end, so that the server knows the guide if the program
  // stops halfway.
  CSSaveGuideInfo(SAVE_GUIDE, guide_id);

  if (row->start_state == StartGuideType::ShowNavigation) {
    const MainuiView* main = MainuiCtrl::Instance != nullptr ? MainuiCtrl::Instance->GetView() : nullptr;
    if (main != nullptr && main->GetLayoutCurType() == CurViewType::FUNCTION_VIEW && ViewManager::Instance) {
      const GuideTarget toggle = ViewManager::Instance->GetUiNode(ViewName::MainUi, "chat_control");
      // The cast gives null for a missing node as well as for one that is not a widget; in both
      // cases the layout stays as it is and the guide goes on.
      if (auto* widget = dynamic_cast<Widget*>(toggle.node)) widget->performClick();
    }
  } else if (row->start_state == StartGuideType::FightAuto) {
    if (MainuiData::Instance != nullptr && MainuiData::Instance->GetAutoFightType() == GuajiType::Auto) {
      // Ending through EndGuide, not with a bare return, undoes the stop made above and still
      // leads to the follow-up guide or the saved 0.
      return EndGuide();
    }
  }
  NextStep();
}

// Only moves the index and clears the way; the highlight for the new step is placed by ServeStep
// in a later frame. The NPC dialog is closed unless the new step points into it.
void GuideCtrl::NextStep() {
  auto_click_timer_.Reset();
  ++guide_index_;
  const GuideStep* step = CurrentStep();
  if (step == nullptr) return EndGuide();
  if (step->view_name != ViewName::NpcDialog && ViewManager::Instance != nullptr) {
    ViewManager::Instance->Close(ViewName::NpcDialog);
  }
}

void GuideCtrl::EndGuide() {
  is_guideing_ = false;
  is_in_guide_view_ = false;
  auto_click_timer_.Reset();
  guide_view_->Close();
  // The automation comes back before a follow-up starts, so the follow-up keeps the player's auto-battle mode
  // to give back at its own end.
  ResumeAllGuajiOperate();
  if (next_guide_id_ > 0) {
    // The id is taken out first because StartGuide writes next_guide_id_ itself, and a start it
    // refuses then leaves no follow-up pending.
    StartGuide(std::exchange(next_guide_id_, 0));
  } else {
    CSSaveGuideInfo(SAVE_GUIDE, 0);
  }
}

void GuideCtrl::StopAllGuajiOperate() {
  auto_task_.SetOn(false);
  // The mode has to be read before it is set to None, or there would be nothing to give back.
  old_type_ = static_cast<GuajiType>(CombatPort::Get().GetGuajiType());
  CombatPort::Get().SetGuajiType(GuajiType::None);
  ScenePort::Get().StopMainRoleMove();
  CombatPort::Get().ClearAllOperate();
}

// The stored mode is used up here, so a second call leaves the current mode alone. The player's
// hold on the loop is a separate flag and is not lifted by the end of a guide.
void GuideCtrl::ResumeAllGuajiOperate() {
  auto_task_.SetOn(true);
  if (old_type_) CombatPort::Get().SetGuajiType(*std::exchange(old_type_, std::nullopt));
}

bool GuideCtrl::IsFuncGuideing() const {
  const GuideStep* step = CurrentStep();
  return is_guideing_ && is_in_guide_view_ && step != nullptr && step->view_name != ViewName::NpcDialog;
}

void GuideCtrl::DelayLastTaskTime(double seconds) {
  auto_task_.DelayLastTaskTime(Status.NowTime, seconds);
}

void GuideCtrl::GiveBackAutoTask() {
  auto_task_.SetHeldByPlayer(false);
  // The player's own tap has just given the role its order: the loop's first tick comes a whole interval on.
  auto_task_.MarkNow(Status.NowTime);
}

// The frame.

void GuideCtrl::Update(double now_time, double) {
  if (!IsServerConnected()) return;
  // While the welcome is served, the rest of the frame is skipped: no step, no auto-quest tick and
  // no item popup. A running story does the same on the next line.
  if (ServeWelcome()) return;
  if (StoryPort::Get().GetIsStoring()) return;
  if (is_guideing_) {
    ServeStep();
    GiveUpUnshownStep(now_time);
  } else {
    is_in_guide_view_ = false;
    unshown_since_.reset();
  }
  auto_task_.Tick(now_time, Level());
  key_equip_.Serve(now_time);
}

void GuideCtrl::GiveUpUnshownStep(double now_time) {
  if (is_in_guide_view_) {
    unshown_since_.reset();
    return;
  }
  // The first frame without a highlight sets the start time. If that is 100, the guide is kept at
  // 109.9 and given up at 110; a highlight shown in between clears the count.
  if (!unshown_since_) unshown_since_ = now_time;
  if (now_time - *unshown_since_ < STEP_GIVE_UP_SECONDS) return;
  Log("[GuideCtrl] guide", guide_id_, "given up: its step has had nothing to show");
  unshown_since_.reset();
  // EndGuide is not used here because it would start the follow-up or save 0, and the server would
  // then forget the guide.
  next_guide_id_ = 0;
  is_guideing_ = false;
  auto_click_timer_.Reset();
  guide_view_->Close();
  ResumeAllGuajiOperate();
}

bool GuideCtrl::CheckKeyEquipViewOpen(Identity series) {
  // An item that has left the bag before its turn is dropped unseen.
  if (!key_equip_offers_ || ItemData::Instance == nullptr) return false;
  const ItemData::Record item = ItemData::Instance->GetItemInBagBySeries(series);
  if (item == nullptr) return false;
  std::optional<KeyEquipOffer> offer = CanShowKeyEquipView(*item);
  if (!offer) return false;
  OpenKeyEquipView(std::move(*offer));
  return true;
}

// Better equipment is tested first, so an item that qualifies both ways is offered for wearing
// rather than for use. Without a configuration there is no offer at all.
std::optional<KeyEquipOffer> GuideCtrl::CanShowKeyEquipView(const ItemRecord& item) const {
  if (ItemData::Instance == nullptr) return std::nullopt;
  const ItemConfig* config = ItemData::Instance->GetItemConfig(item.item_id);
  if (config == nullptr) return std::nullopt;
  if (EquipData::Instance != nullptr) {
    if (const BetterEquip better = EquipData::Instance->GetIsBetterEquip(&item)) {
      KeyEquipOffer offer{.equip_data = item, .eq_cfg = {}, .equip_old = std::nullopt};
      if (better.beaten != nullptr) {
        offer.equip_old = *better.beaten;
        if (const ItemConfig* worn = ItemData::Instance->GetItemConfig(better.beaten->item_id))
          offer.eq_cfg = *worn;
      }
      return offer;
    }
  }
  // For an item to use, eq_cfg holds the item's own configuration, whereas in the equipment offer
  // above it describes the worn piece.
  const KeyEquipOffer use_offer{
      .equip_data = item, .eq_cfg = *config, .equip_old = std::nullopt, .use_item = true};
  const KeyEquipKind kind = KeyEquipKindOf(item.item_id);
  if (kind == KeyEquipKind::WingStone || kind == KeyEquipKind::AutoUseItemCommon) return use_offer;
  if (const std::optional<int> prof = Config::AutoUseItem(item.item_id);
      kind == KeyEquipKind::AutoUseItem &&
      *prof == static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF))) {
    if (item.item_id == REMISSION_DRUG && RoleData::HasBuffGroup(BUFF_GROUP::BLOOD_RETURNING))
      return std::nullopt;
    return use_offer;
  }
  return std::nullopt;
}

// The feed is told of the opening here and of the closing through the hook given to the view in
// the constructor; the two belong together.
void GuideCtrl::OpenKeyEquipView(KeyEquipOffer offer) {
  key_equip_.MarkViewOpen();
  key_equip_view_->SetData(std::move(offer));
}

void GuideCtrl::PlayGuideVoice(int effect, double interval) {
  if (AudioManager::Instance == nullptr) return;
  AudioManager::Instance->StopLastEffect();
  AudioManager::Instance->PlayGuideEffect(ResPath::GetAudioGuideEffectResPath(effect), interval, true);
}

void GuideCtrl::MarkWelcomeShown() {
  // Set before closing, so that the next frame's ServeWelcome does not open the window again for a
  // level 1 role.
  is_welcome_guided_ = true;
  if (welcome_view_->IsOpen()) welcome_view_->Close();
}

// True means the welcome owns this frame. At level 1 the first frame opens the window, plays the
// voice and sets the flag; later frames come in only because the window is open, and stay silent.
// Once it closes, the result is false.
bool GuideCtrl::ServeWelcome() {
  if (!(!is_welcome_guided_ && Level() == 1) && !WelcomeIsOpen(*welcome_view_)) return false;
  welcome_view_->SetClickCallBack([this] { auto_task_.AutoTaskNow(); });
  welcome_view_->Open();
  if (!is_welcome_guided_) {
    if (const std::optional<Config::VoiceCue> voice = Config::WelcomeEffect())
      PlayGuideVoice(voice->effect, voice->interval);
  }
  is_welcome_guided_ = true;
  return true;
}

void GuideCtrl::ServeStep() {
  const GuideStep* step = CurrentStep();
  if (step == nullptr || ViewManager::Instance == nullptr) return;
  // A step that names a widget points at an entry of a list, picked by widget_param; other steps
  // name their node directly.
  const GuideTarget target =
      step->widget ? ViewManager::Instance->GetUiListNode(step->view_name, *step->widget, step->widget_param)
                   : ViewManager::Instance->GetUiNode(step->view_name, step->node_name);
  if (!target.can_highlight || !IsServable(*step)) {
    // The window is not ready, the function is locked or a window lies over the target: the highlight goes
    // (a tap on it would reach what the player cannot see), and is placed again for this step once it may.
    guide_view_->Close();
    auto_click_timer_.Reset();  // It taps what the highlight shows; a new highlight sets it again.
    is_in_guide_view_ = false;
    // Stepping back below the current index makes the placement run again: with both at 2,
    // show_index_ becomes 1 and the check below lets the step through.
    show_index_ = std::min(show_index_, guide_index_ - 1);
    return;
  }
  // The highlight already stands. This comes after the check above so that a placed highlight is
  // still withdrawn when a window covers its target.
  if (show_index_ >= guide_index_) return;
  if (target.node == nullptr) return;
  is_next_ = true;
  if (!target.node->isVisibleInTree()) {
    is_in_guide_view_ = false;
    return;
  }
  PlaceHighlight(*target.node, *step);
}

bool GuideCtrl::IsServable(const GuideStep& step) const {
  ViewManager& views = *ViewManager::Instance;
  // A target named after a window, such as a main-screen icon, leads to that window: not before it opens.
  if (views.GetView(step.node_name) != nullptr &&
      !fun_open_->CheckFunOpen(step.node_name, std::nullopt, true).allowed)
    return false;
  return !views.IsCoveredByAnother(step.view_name);
}

void GuideCtrl::PlaceHighlight(Node& node, const GuideStep& step) {
  show_index_ = guide_index_;
  // A weak reference, so the tutorial does not keep a node alive after its window has dropped it;
  // users lock it first.
  click_node_ = node.weak_from_this();
  const Vec2 origin = node.convertToWorldSpace({0, 0});
  const Size size = node.getContentSize();
  is_in_guide_view_ = true;
  guide_view_->Open(step);
  // The absolute scale keeps the size positive for a mirrored node: a width of 100 at scale -0.5
  // gives 50.
  guide_view_->SetCenterRect(origin.x, origin.y, size.width * std::abs(node.getScaleX()),
                             size.height * std::abs(node.getScaleY()));
  guide_view_->SetCenterNode(&node);
  if (step.music_effect) PlayGuideVoice(*step.music_effect, GUIDE_VOICE_INTERVAL);
  if (step.isAuto > 0 && !auto_click_timer_.IsActive() && GlobalTimerQuest != nullptr) {
    auto_click_timer_ = GlobalTimerQuest->AddDelayTimer(
        [this] {
          // Things may have changed during the delay, so the node and the step are checked again
          // before the tap. The step is fetched anew because a reference into step_list_ would
          // dangle once another guide replaced the list.
          const std::shared_ptr<Node> clicked = click_node_.lock();
          const GuideStep* current = CurrentStep();
          if (clicked != nullptr && clicked->isVisibleInTree() && current != nullptr && IsServable(*current))
            OnClick();
        },
        step.isAuto);
  }
}

void GuideCtrl::OnClick() {
  auto_click_timer_.Reset();
  const GuideStep* step = CurrentStep();
  // This goes before NextStep, which may end the guide and save 0 or the next guide's id; the
  // later save is the one meant to stand.
  if (step != nullptr && step->saveGuideId) CSSaveGuideInfo(SAVE_GUIDE, *step->saveGuideId);
  // Locked before NextStep, since a follow-up guide started there resets click_node_ and a closing
  // dialog may release the node.
  const std::shared_ptr<Node> clicked = click_node_.lock();
  if (is_next_) NextStep();
  // The node is clicked after the step has moved on. Were it clicked first and started a guide of
  // its own, NextStep would then skip that guide's first step.
  if (auto* widget = dynamic_cast<Widget*>(clicked.get())) widget->performClick();
}

}  // namespace ostrel
