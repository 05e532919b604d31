#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/base/Json.h"
#include "engine/base/Signal.h"
#include "native/ClientEntry.h"
#include "native/FileUtils.h"
#include "native/HostAdapter.h"
#include "native/Platform.h"
#include "native/ResourceMgr.h"
#include "native/Settings.h"
#include "native/UserDefault.h"
#include "native/UtilEx.h"
#include "native/WallClock.h"
#include "native/XCommon.h"
#include "native/http/HttpService.h"
#include "native/net/SocketNetManager.h"

namespace ostrel {

struct HostOptions {
  Platform platform = Platform::WINDOWS;
  std::string data_path;     // The writable folder.
  std::string package_root;  // Holds data/ and res/; empty for the folders that FindPackageRoots finds.
  Json settings;
  Size frame_size;  // The screen in pixels; when empty the client asks for a window.
};

// The program around the client: it owns the engine and the native services, steps them and the client frame
// by frame, and ends or restarts the client between two frames.
//
// A backend derives from it, owns a PlatformAdapter, a PlatformBinder and an AudioAdapter, and calls Shutdown
// in its destructor, while they still exist.
class Host {
 public:
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  virtual ~Host();

  // Starts the client; every restart asks the factory for a new one.
  void Launch(EntryFactory make_entry);

  // One frame: the services' callbacks, the engine's tick, the client's frame handler, and then what the
  // client has requested. While the client has stopped the animation, none of the first three happens.
  void Frame(double dt);

  // Stops and destroys the client.
  void Shutdown();

  bool IsRunning() const { return entry_ != nullptr; }
  int GetRunCount() const { return run_count_; }  // 1 after the launch, one more after each restart.

  // The device's news, passed on to the client.
  void EnterBackground();
  void EnterForeground();
  void NetStateChanged(int net_state);
  void MemoryWarning();

  // Puts another transport in the place of libcurl; only while no transfer runs.
  template <class Service>
  Service& UseHttp() {
    http_.reset();
    http_ = std::make_unique<Service>();
    return static_cast<Service&>(*http_);
  }

  // Tells of each exception that escaped the client, before the client's error hook gets it.
  Signal<std::string> error_escaped;

 protected:
  explicit Host(const HostOptions& options);

  // Makes a call into the client. An exception ends that call only and goes to the error hook; without a
  // client it goes on to the caller. A backend delivers its input through this too.
  void CallClient(const std::function<void()>& call);

 private:
  void StartRun();
  void EndRun();
  void PollServices();
  void DropPendingCallbacks();
  void ReportError(const std::string& message);

  Settings settings_;
  XCommon clock_;
  WallClock wall_clock_;
  FileUtils file_utils_;
  UtilEx util_;
  UserDefault user_default_;
  SocketNetManager net_manager_;
  Director director_;
  ResourceMgr resources_{director_.getAssets()};
  HostAdapter adapter_;
  std::unique_ptr<HttpService> http_;

  EntryFactory make_entry_;
  std::unique_ptr<ClientEntry> entry_;
  int run_count_ = 0;
};

}  // namespace ostrel
