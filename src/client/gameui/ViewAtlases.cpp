/*
 * Loads texture atlases, either within the call or through asynchronous requests, and gives them
 * back on release. A requested path waits in the pending map until its answer moves it to the
 * loaded list or, on failure, drops it, and the answer that empties the map runs the callback.
 */
#include "client/gameui/ViewAtlases.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "native/ResourceMgr.h"

namespace ostrel {

bool ViewAtlases::Load(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (std::ranges::find(loaded_path_list_, path) != loaded_path_list_.end()) continue;
    if (!ResourceMgr::Instance->loadPlist(path)) {
      ErrorLog("XuiBaseView:CreateUI fail 1:" + path);
      // Atlases loaded before the failure stay listed, so a retry skips them and Release still
      // gives them back.
      return false;
    }
    loaded_path_list_.push_back(path);
  }
  return true;
}

void ViewAtlases::AsyncLoad(const std::vector<std::string>& paths, std::function<void()> on_answered) {
  if (is_answered_ || paths.empty()) {
    on_answered();
    return;
  }
  on_answered_ = std::move(on_answered);
  for (const std::string& path : paths) {
    if (loading_texture_list_.contains(path)) continue;
    loading_texture_list_[path] = ResourceMgr::Instance->asyncLoadPlist(
        path, [this, path](const std::string&, bool success, const auto&) { OnAnswer(path, success); });
  }
}

void ViewAtlases::Release() {
  for (const auto& [path, request_id] : loading_texture_list_)
    ResourceMgr::Instance->abortAsyncLoad(path, request_id);
  for (const std::string& path : loaded_path_list_) ResourceMgr::Instance->releasePlist(path);
  loading_texture_list_.clear();
  loaded_path_list_.clear();
  on_answered_ = nullptr;
  is_answered_ = false;
}

void ViewAtlases::OnAnswer(const std::string& path, bool success) {
  loading_texture_list_.erase(path);
  if (success) {
    loaded_path_list_.push_back(path);
  } else {
    ErrorLog("XuiBaseView:AsyncLoadPlist fail:" + path);
  }
  // With two paths pending, the first answer returns here and the second goes on, even if either
  // load failed.
  if (!loading_texture_list_.empty()) return;
  is_answered_ = true;
  // Emptying the member first lets the callback call Release or AsyncLoad without destroying the
  // function that is running.
  std::exchange(on_answered_, nullptr)();
}

}  // namespace ostrel
