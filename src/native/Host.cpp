/*
 * Carries the client through its runs: StartRun builds an entry from the stored factory, Frame
 * steps the services, the engine and the client, and EndRun takes the entry down. CallClient
 * guards the calls into a running client and hands an escaped exception to ReportError. A request
 * that the client leaves in adapter_ waits for the end of Frame, when the guarded calls have
 * returned and the entry can be destroyed.
 */
#include "native/Host.h"

#include <exception>

#include "engine/resources/AssetCache.h"
#include "native/AudioAdapter.h"
#include "native/PlatformAdapter.h"
#include "native/PlatformBinder.h"
#include "native/http/CurlHttpService.h"

namespace ostrel {

Host::Host(const HostOptions& options)
    : settings_(options.settings),
      file_utils_(options.package_root),
      util_(options.data_path),
      user_default_(util_.getDataPath()) {
  UseHttp<CurlHttpService>();
  director_.setFrameSize(options.frame_size);
  // The resolver reads file_utils_, which is declared before director_ and so is destroyed after
  // it.
  director_.getAssets().setPathResolver(
      [this](const std::string& path) { return file_utils_.fullPathForFilename(path); });
}

Host::~Host() = default;

void Host::Launch(EntryFactory make_entry) {
  Shutdown();
  make_entry_ = std::move(make_entry);
  StartRun();
}

void Host::Frame(double dt) {
  wall_clock_.Advance(dt);
  if (director_.isAnimating()) {
    PollServices();
    CallClient([&] { director_.Tick(dt); });
    if (adapter_.update_handler_) CallClient([&] { adapter_.update_handler_(dt); });
  }
  // Read after the client's calls, so a request made in this frame is met in this frame. After
  // END_GAME the request stays set, but without an entry later frames return here.
  if (!IsRunning() || adapter_.request_ == HostAdapter::Request::NONE) return;
  EndRun();
  if (adapter_.request_ == HostAdapter::Request::RESTART) StartRun();
}

void Host::Shutdown() {
  if (IsRunning()) EndRun();
}

void Host::EnterBackground() {
  if (entry_) CallClient([this] { entry_->EnterBackground(); });
}

void Host::EnterForeground() {
  if (entry_) CallClient([this] { entry_->EnterForeground(); });
}

void Host::NetStateChanged(int net_state) {
  PlatformAdapter::Instance->SetNetState(net_state);
  if (entry_) CallClient([&] { entry_->NetStateChanged(net_state); });
}

void Host::MemoryWarning() {
  if (entry_) CallClient([this] { entry_->MemoryWarning(); });
}

void Host::CallClient(const std::function<void()>& call) {
  if (!entry_) return call();
  try {
    call();
  } catch (const std::exception& error) {
    ReportError(error.what());
  } catch (...) {
    ReportError("unknown exception");
  }
}

void Host::ReportError(const std::string& message) {
  error_escaped.Emit(message);
  try {
    entry_->OnError(message);
  } catch (const std::exception& error) {
    ErrorLog("the error hook failed", error.what(), message);
  }
}

void Host::StartRun() {
  // Cleared before the client starts, so that a request made inside Start survives until the next
  // Frame.
  adapter_.request_ = HostAdapter::Request::NONE;
  ++run_count_;
  entry_ = make_entry_();
  CallClient([this] { entry_->Start(); });
}

void Host::EndRun() {
  adapter_.update_handler_ = nullptr;
  // The exchange empties the handler before it runs, so it runs once. It must come before entry_
  // is reset, or an exception from it would go to the caller instead of the error hook.
  if (const auto stop = std::exchange(adapter_.stop_handler_, nullptr)) CallClient(stop);
  entry_.reset();
  DropPendingCallbacks();
}

// Each service is polled in a call of its own, so that a fault in one's callback does not starve the next.
void Host::PollServices() {
  CallClient([this] { net_manager_.Poll(); });
  CallClient([] { PlatformBinder::Instance->RaisePostedEvents(); });
}

// Nothing that the ended run began may reach the next one.
void Host::DropPendingCallbacks() {
  director_.Reset();
  resources_.Reset();
  PlatformAdapter::Instance->CloseDialogs();
  PlatformBinder::Instance->UnbindAll();
  AudioAdapter::Instance->stopMusic(true);
  AudioAdapter::Instance->stopAllEffects();
}

}  // namespace ostrel
