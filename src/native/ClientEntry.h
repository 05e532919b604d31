#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ostrel {

// One run of the client, as its host sees it. Start hands the frame and stop handlers to the HostAdapter.
class ClientEntry {
 public:
  virtual ~ClientEntry() = default;

  virtual void Start() = 0;
  virtual void EnterBackground() = 0;
  virtual void EnterForeground() = 0;
  virtual bool NetStateChanged(int net_state) = 0;
  virtual void MemoryWarning() = 0;

  // The error hook: gets the message of an exception that escaped a call into the client.
  virtual void OnError(const std::string& message) = 0;
};

using EntryFactory = std::function<std::unique_ptr<ClientEntry>()>;

}  // namespace ostrel
