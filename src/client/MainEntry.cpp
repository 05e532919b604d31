/*
 * Drives one run of the client from the host's calls. The constructor resets the globals, Start
 * builds the services and the screen, and the host's update handler then passes each frame on to
 * the HTTP client, the loader and the prober. The loader starts at once or, on a phone's first
 * run, after the splash. Stop takes everything down again and runs from the host's stop handler as
 * well as from the destructor.
 */
#include "client/MainEntry.h"

#include "client/Globals.h"
#include "client/audio/AudioManager.h"
#include "client/config/BuildFlags.h"
#include "client/game/clientcmd/ClientCmdCtrl.h"
#include "client/preload/LoadingScreen.h"
#include "client/preload/MainLoader.h"
#include "client/preload/MainProber.h"
#include "client/preload/Splash.h"
#include "client/sdk/ChannelFiles.h"
#include "client/sdk/SdkManager.h"
#include "client/systool/FrameClock.h"
#include "client/utils/HttpClient.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/base/Text.h"
#include "native/AudioAdapter.h"
#include "native/HostAdapter.h"
#include "native/PlatformAdapter.h"

namespace ostrel {
namespace {

constexpr double FRAME_INTERVAL = 1.0 / 60;
constexpr Size DESKTOP_WINDOW{1136, 640};
constexpr Size WIDE_DESIGN{960, 640};
constexpr Size TALL_DESIGN{960, 896};
constexpr double TALL_MAX_RATIO = 1.51;

constexpr const char* SCRIPT_ERROR_TAG = "[ScriptError]";

// Picks the tall design for squarish frames and for iPad. A 1024x768 frame has the ratio 1.33 and
// gets 960x896; 1136x640 has 1.78 and gets 960x640. The height test comes first, so a frame of
// height 0 is never divided by.
Size DesignSize(Size frame) {
  const bool is_tall = frame.height >= WIDE_DESIGN.height && frame.width / frame.height <= TALL_MAX_RATIO;
  return is_tall || PLATFORM == Platform::IPAD ? TALL_DESIGN : WIDE_DESIGN;
}

void SetUpScreen() {
  Director& director = *Director::Instance;
  director.setDisplayStats(!IS_IOS_OR_ANDROID);
  director.setAnimationInterval(FRAME_INTERVAL);
  // A zero frame size means that there is no window yet. The size is read again below, once the
  // window exists.
  if (director.getFrameSize() == Size{}) HostAdapter::Instance->createWindow("Ostrel", DESKTOP_WINDOW);
  director.setDesignResolutionSize(DesignSize(director.getFrameSize()));
  HostAdapter::GetGameScene().SetViewRect({{}, director.getWinSize()});
}

// Answers how many runs this process has started, this one included.
int64_t CountLaunch() {
  HostAdapter& host = *HostAdapter::Instance;
  // A missing or unreadable count is taken as 0, so this run then counts as the first.
  const int64_t count = ParseInteger(host.getDataCache("LOGIN_TIMES")).value_or(0) + 1;
  host.setDataCache("LOGIN_TIMES", std::to_string(count));
  return count;
}

}  // namespace

std::unique_ptr<ClientEntry> MainEntry::Create() {
  return std::make_unique<MainEntry>();
}

MainEntry::MainEntry() : Singleton(this, "MainEntry") {
  ResetGlobals(PlatformAdapter::Instance->GetPlatform());
  ResetBuildFlags();
}

MainEntry::~MainEntry() {
  Stop();
  ResetGlobals();
  ResetBuildFlags();
}

void MainEntry::Start() {
  http_client_ = std::make_unique<HttpClient>();
  // Must come before the SDK manager and the login view, which depend on the flag or on what it
  // selects.
  if (!IS_IOS_OR_ANDROID) USE_SDK = false;
  InitSearchPath(true);
  LoadGlobalConfig();
  loadSdkConfig();
  sdk_manager_ = std::make_unique<SdkManager>();
  SetUpScreen();
  HostAdapter::Instance->setUpdateHandler([this](double dt) { Update(dt); });
  HostAdapter::Instance->setStopHandler([this] { Stop(); });
  prober_ = std::make_unique<MainProber>();
  prober_->Start();
  // Counted on its own line, so that desktop runs are counted too and the short-circuit below
  // cannot skip it.
  const bool is_first_run = CountLaunch() == 1;
  MainProber::Step(MainProber::STEP_SCRIPT_BEG, GLOBAL_CONFIG.assets_info.version);
  MainProber::Step2(MainProber::RECORD_SCRIPT_BEG, "", "");
  // When the splash is shown, its callback starts the loader; the guard ties that callback to this
  // run, which Stop revokes.
  if (IS_IOS_OR_ANDROID && is_first_run && ShowSplash(lifetime_.Guard([this] { StartLoader(); }))) return;
  StartLoader();
}

void MainEntry::StartLoader() {
  loader_ = std::make_unique<MainLoader>(LoadingScreen::Create);
  loader_->Start();
}

// The clock moves first, so that what the loader updates sees this frame's time. The loader is
// still null while the splash is showing.
void MainEntry::Update(double dt) {
  NOW_TIME += dt;
  if (http_client_) http_client_->Update(dt);
  if (loader_) loader_->Update(dt);
  if (prober_) prober_->Update(dt);
}

// May run twice, hence the null checks. The loader goes first, while the services its tasks use
// still exist; the prober goes last, since PlayerTask::Stop still reports through it.
void MainEntry::Stop() {
  lifetime_.Revoke();
  if (loader_) loader_->Stop();
  loader_.reset();
  sdk_manager_.reset();
  if (http_client_) http_client_->Stop();
  http_client_.reset();
  if (prober_) prober_->Stop();
  prober_.reset();
}

void MainEntry::EnterBackground() {
  Log("EnterBackground function!");
  Director::Instance->stopAnimation();
  AudioAdapter::Instance->pauseMusic();
  if (loader_) loader_->EnterBackground();
}

void MainEntry::EnterForeground() {
  Log("EnterForeground function!");
  Director::Instance->startAnimation();
  // A voice message or a recording that still holds the sound keeps the music paused until it lets go.
  if (AudioManager::Instance == nullptr || !AudioManager::Instance->IsPause())
    AudioAdapter::Instance->resumeMusic();
  if (loader_) loader_->EnterForeground();
}

bool MainEntry::NetStateChanged(int net_state) {
  Log(fmt::format("NetStateChanged {}", net_state));
  if (loader_) loader_->NetStateChanged(net_state);
  return true;
}

void MainEntry::MemoryWarning() {
  if (ClientCmdCtrl::Instance != nullptr) ClientCmdCtrl::Instance->ClearMemory();
  MainProber::Warn(MainProber::EVENT_MEMORY_WARN);
}

void MainEntry::GlobalConfigChanged() {
  if (prober_) prober_->GlobalConfigChanged();
}

void MainEntry::OnError(const std::string& message) {
  const std::string report = fmt::format("{}\n{} {}", StackTrace(), SCRIPT_ERROR_TAG, message);
  // Before Start has made the prober, and after Stop, the report goes to the log instead.
  if (prober_) return prober_->Error(report);
  Log(report);
}

}  // namespace ostrel
