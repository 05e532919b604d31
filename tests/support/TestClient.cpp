/*
 * Runs the real client entry on a TestHost and gathers the messages of escaped exceptions through
 * a subscription. Messages that the test has not taken cut StartGame's waits short and become
 * failures in the destructor.
 */
#include "support/TestClient.h"

#include <gtest/gtest.h>

#include "client/MainEntry.h"
#include "client/PlayerTask.h"
#include "client/preload/MainLoader.h"

namespace ostrel::test {
namespace {

constexpr const char* PLAIN_INIT_REPLY =
    R"({"param_list": {}, "version_info": {"package_info": {}, "update_data": "-"}})";

const LoaderTask* RunningTask() {
  return MainLoader::Instance != nullptr ? MainLoader::Instance->GetCurrentTask() : nullptr;
}

}  // namespace

TestClient::TestClient(const TestOptions& options)
    : TestHost(options),
      error_watch_(
          error_escaped.Connect([this](const std::string& message) { errors_.push_back(message); })) {}

TestClient::~TestClient() {
  // Shutdown comes first, while the subscription still lives, so that an exception escaping during
  // it is reported too. The failures added next also make HasFailure true, which prints the log.
  Shutdown();
  for (const std::string& message : errors_) ADD_FAILURE() << "an exception escaped the client: " << message;
  if (!testing::Test::HasFailure()) return;
  for (const std::string& line : log.Lines()) fmt::print("client: {}\n", line);
}

void TestClient::Start() {
  Launch(MainEntry::Create);
}

// The first wait steps whole frames, so the splash screen's seconds pass quickly; the second keeps
// to real time. An escaped error ends either wait, and the last check then decides the answer.
bool TestClient::StartGame() {
  if (!IsRunning()) Start();
  if (http != nullptr) http->Reply("/init?", PLAIN_INIT_REPLY, ScriptedHttpService::FOR_GOOD);
  // A phone's splash screen takes seconds and waits for nothing outside.
  return RunUntil([this] { return MainLoader::Instance != nullptr || !errors_.empty(); }, FRAME) &&
         RunUntil([this] { return IsGameStarted() || !errors_.empty(); }) && IsGameStarted();
}

bool TestClient::IsGameStarted() const {
  // Between two tasks the pointer is null, and so is the cast's result.
  const auto* player = dynamic_cast<const PlayerTask*>(RunningTask());
  return player != nullptr && player->IsGameStarted();
}

std::string TestClient::CurrentTask() const {
  return std::string(RunningTask() != nullptr ? RunningTask()->Name() : "");
}

}  // namespace ostrel::test
