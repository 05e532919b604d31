#pragma once

#include <functional>
#include <optional>
#include <string>

#include "native/headless/HeadlessHost.h"
#include "native/headless/ScriptedHttpService.h"
#include "support/Kernel.h"
#include "support/TempDir.h"

namespace ostrel::test {

struct TestOptions {
  Platform platform = Platform::WINDOWS;
  Json settings;             // Laid over the fixture keys.
  std::string operator_url;  // Such as ServerProcess::Url(). Without one, HTTP is scripted.
  int game_port = 0;         // Of the one server in a desktop build's list.
  std::string data_path;     // To launch twice on one installation; by default a fresh folder.
  std::string package_root;  // By default the repository's.
  Size frame_size{1136, 640};
};

// A base of TestHost, so that the folder is there before the host and after it.
struct WithDataDir {
  TempDir data_dir;
};

// A headless host on a temporary data path, with no client: the engine and the native services alone, and
// the client's globals as a run on that platform begins. The time zone is UTC+8. The high-precision clock
// moves only between frames, so no per-frame budget runs out unless the test sets a clock of its own.
//
// To have a Kernel stepped with it: HostAdapter::Instance->setUpdateHandler([&](double dt) { kernel.Step(dt);
// })
class TestHost : public WithDataDir, public HeadlessHost {
 public:
  explicit TestHost(const TestOptions& options = {});
  ~TestHost() override;

  void Step(double dt = FRAME);
  void RunFor(double seconds, double dt = FRAME);

  // Steps frames until `done`; false once a minute of real time and a minute of the client's time have both
  // passed (after two and a half minutes of real time at most). Without a `dt` the frames follow each other
  // closely but time passes no faster than real time, so a slow server never trips a time-out of the client.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, std::optional<double> dt = {});

  // Where the test scripts HTTP; null when it has an operator_url and HTTP is real. Replies arrive when an
  // HttpClient is updated, as the client's is in every frame.
  ScriptedHttpService* http = nullptr;

 private:
  double time_ = 0;
};

}  // namespace ostrel::test
