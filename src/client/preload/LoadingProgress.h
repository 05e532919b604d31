#pragma once

#include <map>
#include <optional>

namespace ostrel {

// The value of the loading bar: a weighted sum over the stages of start-up, towards which the shown value
// moves at a steady pace and from which it never falls back.
class LoadingProgress {
 public:
  enum class Stage { INIT_QUERY, ASSET_UPDATE, ASSET_UPDATE_MOVE, LOAD_SCRIPT };

  static constexpr double FULL = 100;

  // How far the stage has come, from 0 to 1.
  void SetProgPosition(Stage stage, double position);
  // A weight of 0 or less removes the stage for good.
  void SetProgWeight(Stage stage, double weight);
  // Seconds that a move across the whole bar takes.
  void SetDuration(double seconds) { duration_ = seconds; }

  void Update(double now);

  // In percent.
  double shown() const { return shown_; }
  double target() const { return target_; }

 private:
  struct Share {
    double weight = 0;
    double position = 0;
  };

  void UpdateTarget();

  std::map<Stage, Share> stages_ = {{Stage::INIT_QUERY, {.weight = 10}},
                                    {Stage::ASSET_UPDATE, {.weight = 40}},
                                    {Stage::ASSET_UPDATE_MOVE, {.weight = 10}},
                                    {Stage::LOAD_SCRIPT, {.weight = 36}}};
  double shown_ = 0;
  double target_ = 0;
  double duration_ = 2;
  std::optional<double> last_update_;
};

}  // namespace ostrel
