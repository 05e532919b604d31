#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "client/game/scene/loading/MapLoading.h"

namespace ostrel::test {

// Downloads that the test answers by hand: each scene lacks the bytes the test gives it.
class FakeDownloads {
 public:
  MapLoading::Resources Resources() {
    return {.change_scene = [this](int scene_id,
                                   std::function<void(const std::string&, int64_t)> report) -> int64_t {
              reports_[scene_id] = std::move(report);
              return missing[scene_id];
            },
            .cancel_all = [this] { ++cancels; }};
  }
  void Arrive(int scene_id, int64_t size) { reports_.at(scene_id)("scene/pic.jpg", size); }

  std::map<int, int64_t> missing;
  int cancels = 0;

 private:
  std::map<int, std::function<void(const std::string&, int64_t)>> reports_;
};

}  // namespace ostrel::test
