#pragma once

#include <memory>

#include "client/config/ModuleRegistry.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Singleton.h"
#include "native/ClientEntry.h"

namespace ostrel {

class HttpClient;
class MainLoader;
class MainProber;
class SdkManager;

// The root of the client's object graph and the only part of it that the host calls. A restart destroys it
// and builds another, so everything that belongs to a run hangs from here.
class MainEntry : public ClientEntry, public Singleton<MainEntry> {
 public:
  // The host's EntryFactory.
  static std::unique_ptr<ClientEntry> Create();

  MainEntry();
  ~MainEntry() override;

  void Start() override;
  void EnterBackground() override;
  void EnterForeground() override;
  bool NetStateChanged(int net_state) override;
  void MemoryWarning() override;
  void OnError(const std::string& message) override;

  // The init query has stored the operator's parameters.
  void GlobalConfigChanged();

 private:
  void Update(double dt);
  void Stop();
  void StartLoader();

  ModuleRegistry modules_;
  std::unique_ptr<HttpClient> http_client_;
  std::unique_ptr<MainProber> prober_;
  std::unique_ptr<SdkManager> sdk_manager_;
  std::unique_ptr<MainLoader> loader_;
  Lifetime lifetime_;
};

}  // namespace ostrel
