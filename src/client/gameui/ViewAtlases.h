#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ostrel {

// The texture atlases that one window holds, and its loads that are still under way.
class ViewAtlases {
 public:
  ViewAtlases() = default;
  ViewAtlases(const ViewAtlases&) = delete;
  ViewAtlases& operator=(const ViewAtlases&) = delete;
  ~ViewAtlases() { Release(); }

  // Loads the atlases it does not hold yet; stops at the first that fails, logs it and answers false.
  bool Load(const std::vector<std::string>& paths);

  // Calls `on_answered` when every atlas has loaded or failed: at once when there is nothing to wait for, or
  // when they have all been tried since the last release.
  void AsyncLoad(const std::vector<std::string>& paths, std::function<void()> on_answered);

  // Aborts the pending loads and gives the atlases back.
  void Release();

 private:
  void OnAnswer(const std::string& path, bool success);

  std::vector<std::string> loaded_path_list_;
  std::map<std::string, int> loading_texture_list_;  // Path to request id.
  std::function<void()> on_answered_;
  bool is_answered_ = false;
};

}  // namespace ostrel
