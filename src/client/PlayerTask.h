#pragma once

#include <memory>
#include <optional>

#include "client/preload/LoaderTask.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

// The last start-up task. It builds the game in three stages (tools, resources, the game itself), owns it,
// and never finishes: its Update is the game's frame.
class PlayerTask : public LoaderTask {
 public:
  static constexpr std::string_view NAME = "player";

  PlayerTask();
  ~PlayerTask() override;

  std::string_view Name() const override { return NAME; }
  void Start() override;
  TaskStatus Update(double elapse_time) override;
  void Stop() override;

  void EnterBackground() override;
  void EnterForeground() override;
  void NetStateChanged(int net_state) override;

  // True once the last stage is through.
  bool IsGameStarted() const;

 private:
  struct Objects;
  struct Stage;
  static const Stage STAGES[];

  void RunStage();

  // A stage is called once a frame until it answers true.
  bool InitTools();
  bool PerloadRes();
  bool InitGame();

  std::unique_ptr<Objects> objects_;  // Set from Start to Stop.
  size_t stage_index_ = 0;
  std::optional<int> pending_atlases_;  // Set once they have been asked for.
  Lifetime lifetime_;
};

}  // namespace ostrel
