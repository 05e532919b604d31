/*
 * Runs a story from its trigger to the return of normal play. Task changes and two events lead to
 * StartStory, which takes over the screen and enters show 1; DoShow runs a show's actions, and its
 * end, by timer, callback or at once, leads through NextShow to the next one until none is found
 * and EndStory restores the game. is_storing_, cur_story_ and cur_show_ are shared by these steps
 * and can change while an action runs, so they are tested again after each one. Update drives
 * fades, shake, camera and tour by frame.
 */
#include "client/game/story/Story.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/BaseController.h"
#include "client/game/common/ResPath.h"
#include "client/game/story/SceneStoryStage.h"
#include "client/game/story/StoryDialog.h"
#include "client/ports/TaskPort.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/Log.h"

namespace ostrel {

Story::Story(Options options) : Singleton(this, "Story") {
  if (!IsInstance()) return;  // A duplicate stays without state.
  table_ = options.table ? std::move(*options.table) : StoryTable::Load();
  stage_ = options.stage ? std::move(options.stage) : std::make_unique<SceneStoryStage>();
  dialog_view_ = NewView<StoryDialog>();
  port_binding_.emplace(*this);
  if (GlobalEventSystem != nullptr) {
    events_ = std::make_unique<BaseController>();
    events_->Bind(SceneEventType::SCENE_LOADING_STATE_QUIT, [this] { StartMainRoleBornAnimation(); });
    events_->Bind(LoginEventType::START_OPENING_ANIMATION, [this] { StartOpeningAnimation(); });
  }
  task_listener_ = TaskPort::Get().ListenerTaskChange(
      [this](std::string_view reason, int task_id) { OnOneTaskDataChange(reason, task_id); });
  if (Runner::Instance != nullptr) Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

Story::~Story() {
  // A duplicate never received a stage or a dialog, so the cleanup below would work on null
  // pointers.
  if (!IsInstance()) return;
  RemoveAllActor();
  StopShowAudio();
  RemoveEndCurtain();
  if (Runner::Instance != nullptr) Runner::Instance->RemoveRunObj(this);
}

// Queries.

bool Story::GetIsOpeningAnimatino() const {
  return is_storing_ && cur_story_ != nullptr && cur_story_->trigger_type == StoryTriggerType::Opening;
}

bool Story::GetIsStoryActorObj(int64_t obj_id) const {
  if (!is_storing_) return false;
  return obj_id == stage_->MainRoleObjId() || std::ranges::binary_search(new_born_objs_, obj_id);
}

// True for every view but the story dialog, and for the dialog too once there is no Story
// instance.
bool Story::HideViewFilterFun(const XuiBaseView& view) {
  return Instance == nullptr || &view != static_cast<const XuiBaseView*>(Instance->dialog_view_.get());
}

const StoryRecord* Story::GetSoryByTaskTrigger(StoryTriggerType type, int param) const {
  return table_.Find(type, param);
}

const StoryShow* Story::GetShow(int show_id) const {
  return cur_story_ != nullptr ? cur_story_->GetShow(show_id) : nullptr;
}

// Triggers.

void Story::OnOneTaskDataChange(std::string_view reason, int task_id) {
  if (!is_open_story_) return;
  if (reason == "add") {
    StartStory(table_.Find(StoryTriggerType::AddTask, task_id));
  } else if (reason == "finish") {
    StartStory(table_.Find(StoryTriggerType::FinishTask, task_id));
  }
}

void Story::StartMainRoleBornAnimation() {
  // The event can come with every scene load; the level test and the played list keep the story
  // from starting again.
  if (stage_->MainRoleLevel() == 1) StartStory(table_.FindKind(StoryTriggerType::Born));
}

void Story::StartOpeningAnimation() {
  const StoryRecord* opening = table_.FindKind(StoryTriggerType::Opening);
  if (opening == nullptr) return;
  StartStory(opening);
  stage_->PlayMusic(ResPath::GetAudioBgResPath(OPENING_MUSIC));
}

// The story and its shows.

void Story::StartStory(const StoryRecord* story_cfg) {
  if (!is_open_story_ || story_cfg == nullptr || story_played_list_.contains(story_cfg->id)) return;
  // Marked before the first show runs, so a trigger fired during the story cannot start it a
  // second time.
  story_played_list_.insert(story_cfg->id);
  // Ending a running story may put up the end curtain, so the curtain is removed after this call,
  // not before; otherwise it would cover the new story.
  EndStory();
  RemoveEndCurtain();
  is_storing_ = true;
  stage_->HoldMainRole();
  stage_->SetOtherViewsVisible(false);
  cur_story_ = story_cfg;
  // Shows are numbered from 1. A story without show 1 ends here at once.
  StartShow(story_cfg->GetShow(1));
}

void Story::StartShow(const StoryShow* show_cfg) {
  if (show_cfg == nullptr) return EndStory();
  cur_show_ = show_cfg;
  DoShow(*show_cfg);
}

void Story::DoShow(const StoryShow& show_cfg) {
  // The previous show may have ended before its timer ran out; left alive, that timer would cut
  // this show short.
  ClearDelayNextShow();
  show_end_callback_ = nullptr;
  const ShowTime duration = show_cfg.next_time.For(Prof());
  // No duration means the show waits for CallShowEnd, a positive one sets a timer, and 0 moves on
  // right after the actions.
  if (!duration) {
    show_end_callback_ = [this] { OnOneShowEnd(); };
  } else if (*duration > 0 && GlobalTimerQuest != nullptr) {
    delay_next_timer_ =
        GlobalTimerQuest->AddDelayTimer(lifetime_.Guard([this] { OnOneShowEnd(); }), *duration);
  }
  // Actors and groups are paired by index and a surplus is ignored: 3 actors with 2 groups run
  // pairs 0 and 1.
  const size_t count = std::min(show_cfg.actors.size(), show_cfg.groups.size());
  for (size_t k = 0; k < count; ++k) {
    // An action may end the story; what is left of the show then makes nothing that would outlive it.
    if (!is_storing_) return;
    DoAct(show_cfg.actors[k], show_cfg.groups[k]);
  }
  if (!is_storing_) return;
  PlayShowAudio(show_cfg);
  // Unless an action has moved on already.
  if (duration && *duration == 0 && cur_show_ == &show_cfg) OnOneShowEnd();
}

void Story::OnOneShowEnd() {
  if (dialog_view_->IsOpen()) dialog_view_->Close();
  NextShow();
}

void Story::NextShow() {
  if (cur_show_ == nullptr || cur_story_ == nullptr) return;
  int next_id = cur_show_->show_id + 1;
  // A next_show naming the show itself counts as unset, which avoids an endless repeat. Show 3
  // with next_show 3 goes on to 4, or to 5 if 4 is marked unuseful.
  if (cur_show_->next_show && *cur_show_->next_show != cur_show_->show_id) {
    next_id = *cur_show_->next_show;
  } else {
    const StoryShow* next = cur_story_->GetShow(next_id);
    while (next != nullptr && next->unuseful) next = cur_story_->GetShow(++next_id);
  }
  StartShow(cur_story_->GetShow(next_id));
}

void Story::ClearDelayNextShow() {
  delay_next_timer_.Reset();
}

void Story::CallShowEnd() {
  if (show_end_callback_) {
    // Called through a copy, because the callback can reach DoShow or EndStory, which clear the
    // member while it is still running.
    const auto callback = show_end_callback_;
    callback();
  }
}

void Story::EndStory() {
  if (!is_storing_) return;
  // Must be read before the state is cleared, since the answer depends on is_storing_ and
  // cur_story_.
  const bool is_opening = GetIsOpeningAnimatino();
  // Cleared first, so a nested EndStory returns at once and the action loop in DoShow stops.
  is_storing_ = false;
  cur_story_ = nullptr;
  cur_show_ = nullptr;
  show_end_callback_ = nullptr;
  ClearActorCache();
  ClearMoveCameraCache();
  ClearShakeCache();
  RemoveAllActor();
  ClearDelayNextShow();
  StopShowAudio();
  if (dialog_view_->IsOpen()) dialog_view_->Close();
  stage_->SetOtherViewsVisible(true);
  stage_->SetViewCenter(stage_->MainRoleViewCenter());
  stage_->SetCoreScenePos({0, 0});
  SetOtherSceneObjsVisible(true);
  stage_->HoldMainRole();
  stage_->CheckClientObj();
  stage_->CameraScaleTo(1, 0.5);
  stage_->ShowMainRole();
  stage_->ContinueMainQuest();
  if (is_opening) {
    stage_->ClearScene();
    if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(LoginEventType::END_OPENING_ANIMATION);
  } else {
    PlayEndCurtain();
  }
}

void Story::PlayShowAudio(const StoryShow& show_cfg) {
  if (show_cfg.audio.empty()) return;
  std::string path = "res/" + show_cfg.audio;
  stage_->PlayEffect(path);
  audio_path_list_.push_back(std::move(path));
}

// Sounds are gathered over the whole story, so one begun in an early show may play on through
// later shows until this call.
void Story::StopShowAudio() {
  for (const std::string& path : audio_path_list_) stage_->StopEffect(path);
  audio_path_list_.clear();
}

void Story::PlayEndCurtain() {
  RemoveEndCurtain();
  const Size screen = stage_->ScreenSize();
  end_curtain_ = MakeCurtain(0, 0, screen.width, screen.height, 255);
  stage_->AddUi(end_curtain_, CURTAIN_ZORDER);
  FadeOut(ActorRef{.obj_id = std::nullopt, .node = end_curtain_.get(), .is_curtain = true}, END_CURTAIN_TIME);
  if (GlobalTimerQuest != nullptr) {
    delay_remove_end_curtain_ =
        GlobalTimerQuest->AddDelayTimer(lifetime_.Guard([this] { RemoveEndCurtain(); }), END_CURTAIN_TIME);
  }
}

void Story::RemoveEndCurtain() {
  delay_remove_end_curtain_.Reset();
  if (!end_curtain_) return;
  // The fade entry refers to the curtain node, so it is taken out before the node is released.
  RemoveFromFades(ActorRef{.obj_id = std::nullopt, .node = end_curtain_.get(), .is_curtain = true});
  end_curtain_->removeFromParent();
  end_curtain_.reset();
}

void Story::SetOtherSceneObjsVisible(bool value) {
  stage_->SetOtherSceneObjsVisible(value, new_born_objs_);
}

// The frame.

void Story::Update(double now_time, double elapse_time) {
  now_time_ = now_time;
  // Repeated every frame so that objects entering the scene during the story are hidden as well.
  if (is_storing_) SetOtherSceneObjsVisible(false);
  // Not tied to is_storing_, because the end curtain fades after the story is over.
  if (!fadein_list_.empty() || !fadeout_list_.empty()) UpdateFadeInOut(elapse_time);
  if (shake_cache_.shaking && now_time - shake_cache_.prev_time > SHAKE_FREQUENCY) UpdateShake(now_time);
  if (move_camera_cache_.moving) UpdateMoveCamera(elapse_time);
  if (guajizhuagui_) RunTour(now_time);
}

const std::vector<TilePoint>& Story::TourPositions() {
  static const std::vector<TilePoint> POSITIONS{
      {73, 218},  {77, 212},  {166, 222}, {192, 222}, {116, 162}, {117, 148}, {98, 154}, {143, 133},
      {153, 135}, {138, 120}, {93, 107},  {75, 114},  {79, 124},  {87, 86},   {96, 76},  {192, 84},
      {196, 73},  {243, 64},  {236, 58},  {253, 43},  {203, 10},  {200, 35},  {192, 36}, {160, 34},
      {39, 26},   {157, 58},  {88, 49},   {106, 117}, {72, 210}};
  return POSITIONS;
}

void Story::RunTour(double now_time) {
  if (stage_->SceneId() != TOUR_SCENE) return;
  if (last_tour_time_ && now_time - *last_tour_time_ <= TOUR_INTERVAL) return;
  last_tour_time_ = now_time;
  const std::vector<TilePoint>& positions = TourPositions();
  // The index counts from 1. With 29 positions it reaches 30 after the last one and returns to 1
  // here.
  if (zhuagui_index_ > positions.size()) zhuagui_index_ = 1;
  stage_->FlyMainRoleTo(positions[zhuagui_index_ - 1], TOUR_SCENE);
  ++zhuagui_index_;
  if (GlobalTimerQuest != nullptr) {
    tour_touch_timer_ = GlobalTimerQuest->AddDelayTimer(
        lifetime_.Guard([this] { stage_->TouchWorldEvents(); }), TOUR_TOUCH_DELAY);
  }
}

}  // namespace ostrel
