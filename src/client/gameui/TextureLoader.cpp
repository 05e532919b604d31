/*
 * Loads pictures in the background for images, with at most one pending request per image. The
 * list is keyed by the image's address, and an entry leaves it when the load ends, when a newer
 * request comes or when the image is cleaned up.
 */
#include "client/gameui/TextureLoader.h"

#include <map>
#include <memory>
#include <utility>

#include "client/gameui/XUI.h"
#include "native/ResourceMgr.h"

namespace ostrel::XUI {
namespace {

struct TextureLoad {
  std::string path;
  int request_id = 0;
  Subscription cleanup_listener;
};

std::map<const XImage*, TextureLoad> async_load_list;

void AbortLoad(const XImage* image) {
  const auto pending = async_load_list.extract(image);
  if (pending) ResourceMgr::Instance->abortAsyncLoad(pending.mapped().path, pending.mapped().request_id);
}

}  // namespace

void AsyncLoadTexture(XImage& image, const std::string& path, std::function<void()> callback) {
  AbortLoad(&image);
  // An image that was never part of a tree may die without being cleaned up.
  auto on_loaded = [target = &image, alive = image.weak_from_this(), path, callback = std::move(callback)](
                       const std::string&, bool success, const auto&) {
    // The address serves only as a key here; `target` is not dereferenced until `alive` has been
    // checked.
    async_load_list.erase(target);
    if (!success || alive.expired()) return;
    target->loadTexture(path, false);
    if (callback) callback();
  };
  const auto on_event = [target = &image](NodeEvent event) {
    if (event == NodeEvent::CLEANUP) AbortLoad(target);
  };
  // The listener lives in the entry, so it goes with the request.
  async_load_list[&image] = {path, ResourceMgr::Instance->asyncLoadTexture(path, std::move(on_loaded)),
                             image.addNodeEventListener(on_event)};
}

void AbortTextureLoads() {
  while (!async_load_list.empty()) AbortLoad(async_load_list.begin()->first);
}

}  // namespace ostrel::XUI
