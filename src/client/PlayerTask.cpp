/*
 * Builds the running game over several frames and then drives it. Start creates an empty Objects,
 * and Update runs one stage a frame until the table is used up, while the interface and the Runner
 * are already being updated. A stage that answers false or throws leaves the index alone and is
 * called again in the next frame, so stages must bear repetition. Stop cuts off outstanding
 * callbacks before it deletes what the stages made.
 */
#include "client/PlayerTask.h"

#include <iterator>
#include <utility>

#include "client/Globals.h"
#include "client/audio/AudioManager.h"
#include "client/config/ConfigManager.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/OtherEventType.h"
#include "client/game/ModulesController.h"
#include "client/game/clientcmd/ClientCmdCtrl.h"
#include "client/game/common/ResPath.h"
#include "client/game/effect/ParticleEffectSys.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/LayoutBuilder.h"
#include "client/gameui/StepPool.h"
#include "client/gameui/widgets/UiDragMgr.h"
#include "client/manager/CompPackmanager.h"
#include "client/manager/CountDownManager.h"
#include "client/manager/ResManager.h"
#include "client/ports/MainuiPort.h"
#include "client/preload/MainProber.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/NodeCleaner.h"
#include "client/systool/Runner.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/FpsSampleUtil.h"
#include "engine/Director.h"
#include "engine/base/Text.h"
#include "native/AudioAdapter.h"
#include "native/PlatformAdapter.h"
#include "native/ResourceMgr.h"
#include "native/XCommon.h"

namespace ostrel {
namespace {

constexpr const char* COMMON_ATLASES[] = {"res/xui/common8.png", "res/xui/common.png", "res/xui/scene.png"};
constexpr std::string_view LOCAL_SERVER_NAME = "本地";

// A stage that an exception cut short is called again and keeps what it has made.
template <class T>
void Create(std::unique_ptr<T>& object) {
  if (!object) object = std::make_unique<T>();
}

// Each developer's own server is numbered after the last part of the machine's address.
void NumberLocalServer() {
  const std::string address = PlatformAdapter::Instance->GetIpAddress();
  // An address ending in ".37" gives 37. Without a dot, npos + 1 wraps to 0 and the whole text is
  // parsed; if that is no number, the list stays as it was.
  const auto id = ParseInteger(std::string_view(address).substr(address.rfind('.') + 1));
  if (!id) return;
  // This is a copy, so the changed list has to be written back. Only the first server with the
  // local name is renumbered.
  std::vector<Json> servers = GLOBAL_CONFIG.server_info["server_list"].Items();
  for (Json& server : servers) {
    if (server["name"].AsString() != LOCAL_SERVER_NAME) continue;
    server.Set("id", *id);
    GLOBAL_CONFIG.server_info.Set("server_list", Json::Array(servers));
    return;
  }
}

}  // namespace

// What the stages create. The members are deleted from the last to the first, and their order is fixed:
// Runner, EventSystem, TimerQuest, NodeCleaner, CountDownManager, ConfigManager, GameNet, AudioManager,
// FpsSampleUtil, StepPool, UiDragMgr, CompPackmanager, ResManager; RenderUnit, GameMapHelper,
// ParticleEffectSys, ModulesController. They are created in the same order, except that ResManager comes
// before CompPackmanager.
struct PlayerTask::Objects {
  std::unique_ptr<Runner> runner;
  std::unique_ptr<EventSystem> event_system;
  std::unique_ptr<TimerQuest> timer_quest;
  std::unique_ptr<NodeCleaner> node_cleaner;
  std::unique_ptr<CountDownManager> count_down_manager;
  std::unique_ptr<ConfigManager> config_manager;
  std::unique_ptr<GameNet> game_net;
  std::unique_ptr<AudioManager> audio_manager;
  std::unique_ptr<FpsSampleUtil> fps_sample_util;
  std::unique_ptr<StepPool> step_pool;
  std::unique_ptr<UiDragMgr> ui_drag_mgr;
  std::unique_ptr<CompPackmanager> comp_pack_manager;
  std::unique_ptr<ResManager> res_manager;

  // From here on the members belong to InitGame; those above belong to InitTools.
  std::unique_ptr<RenderUnit> render_unit;
  // Holds a reference to the render unit, so it must be declared after it to be deleted before it.
  std::unique_ptr<GameMapHelper> game_map_helper;
  std::unique_ptr<ParticleEffectSys> particle_effect_sys;
  std::unique_ptr<ModulesController> modules_controller;
  // Set before the controller is built, so it stays true even if the constructor throws.
  bool has_tried_modules = false;
};

struct PlayerTask::Stage {
  const char* log_line;
  bool (PlayerTask::*run)();
};

// The order of the rows is the order of the run: InitGame relies on the tools and on the loaded
// atlases.
const PlayerTask::Stage PlayerTask::STAGES[] = {{"player:InitTools", &PlayerTask::InitTools},
                                                {"player:PerloadRes", &PlayerTask::PerloadRes},
                                                {"player:InitGame", &PlayerTask::InitGame}};

// Defined here, where Objects is a complete type, as the unique_ptr to it needs for deletion.
PlayerTask::PlayerTask() = default;
PlayerTask::~PlayerTask() = default;

void PlayerTask::Start() {
  Log("player:Start!");
  if (PLATFORM == Platform::WINDOWS) NumberLocalServer();
  // Drops the folders of the installed version and list files, which were searched during
  // start-up.
  InitSearchPath(false);
  // Lists the stages in the log up front; none of them has run yet.
  for (const Stage& stage : STAGES) Log(stage.log_line);
  objects_ = std::make_unique<Objects>();
}

// If a stage throws, the rest of this frame is skipped and the same stage is tried in the next
// one. The Runner exists only once InitTools has created it, hence the null check. The status
// never reports an end, so the task stays current.
TaskStatus PlayerTask::Update(double elapse_time) {
  HIGH_TIME_NOW = XCommon::getHighPrecisionTime();
  if (objects_ && !IsGameStarted()) RunStage();
  XUI::Update();
  if (Runner::Instance != nullptr) Runner::Instance->Update(NOW_TIME, elapse_time);
  return TASK_STATUS_FINE;
}

void PlayerTask::Stop() {
  Log("player:Stop!");
  Log("player:StopGame");
  if (const MainProber* prober = MainProber::Instance) {
    MainProber::Step2(MainProber::RECORD_GAME_STOP, prober->user_id, prober->server_id, prober->role_name,
                      prober->role_id);
  }
  // Revoked first, so that an atlas that finishes loading later does not count down in a task that
  // is being torn down. The interface goes last, after the objects that may still use it.
  lifetime_.Revoke();
  objects_.reset();
  XUI::Delete();
}

void PlayerTask::EnterBackground() {
  // The host can send the client to the background before InitTools has run, when these instances
  // are still null.
  if (GameNet::Instance != nullptr) GameNet::Instance->EnterBackground();
  if (ClientCmdCtrl::Instance != nullptr) ClientCmdCtrl::Instance->ClearMemory();
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(OtherEventType::ENTER_BACKGROUND);
}

void PlayerTask::EnterForeground() {
  if (GameNet::Instance != nullptr) GameNet::Instance->EnterForeground();
}

void PlayerTask::NetStateChanged(int net_state) {
  MainuiPort::Get().NetStateChanged(net_state);
}

bool PlayerTask::IsGameStarted() const {
  return stage_index_ == std::size(STAGES);
}

// The index must lie within the table; Update makes sure of it by asking IsGameStarted first.
void PlayerTask::RunStage() {
  if (!(this->*STAGES[stage_index_].run)()) return;
  ++stage_index_;
  // The index has already moved on, so the three stages log 2, 3 and 4.
  Log(fmt::format("player:StartGame: func_index {}", stage_index_ + 1));  // The log counts from 1.
}

bool PlayerTask::InitTools() {
  MainProber::Step(MainProber::STEP_INIT_TOOLS);
  Create(objects_->runner);
  Create(objects_->event_system);
  Create(objects_->timer_quest);
  Create(objects_->node_cleaner);
  Create(objects_->count_down_manager);
  Create(objects_->config_manager);
  Create(objects_->game_net);
  Create(objects_->audio_manager);
  Create(objects_->fps_sample_util);
  Create(objects_->step_pool);
  Create(objects_->ui_drag_mgr);
  Create(objects_->res_manager);
  Create(objects_->comp_pack_manager);
  return true;
}

// Asks for the atlases on the first call and then only waits. The counter starts at 3, each
// finished load takes one off, and the stage is through at 0.
bool PlayerTask::PerloadRes() {
  MainProber::Step(MainProber::STEP_PERLOAD_RES);
  if (!pending_atlases_) {
    // Set before the first request, so that a callback that comes at once finds a counter to
    // lower.
    pending_atlases_ = std::size(COMMON_ATLASES);
    for (const char* path : COMMON_ATLASES) {
      // The game starts without an atlas that fails to load.
      ResourceMgr::Instance->asyncLoadPlist(path,
                                            lifetime_.Guard([this](const auto&...) { --*pending_atlases_; }));
    }
  }
  AudioAdapter::Instance->preloadEffect(ResPath::GetAudioEffectResPath(AudioEffect::UpLevel));
  return pending_atlases_ == 0;
}

// On a repeated call the existing objects are kept, but InitAsMainStage is called again.
bool PlayerTask::InitGame() {
  MainProber::Step(MainProber::STEP_INIT_GAME);
  Create(objects_->render_unit);
  objects_->render_unit->InitAsMainStage();
  if (!objects_->game_map_helper)
    objects_->game_map_helper = std::make_unique<GameMapHelper>(*objects_->render_unit);
  Create(objects_->particle_effect_sys);
  // A controller that has thrown once would throw again in every frame.
  if (!std::exchange(objects_->has_tried_modules, true)) Create(objects_->modules_controller);
  return true;
}

}  // namespace ostrel
