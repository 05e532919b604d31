/*
 * Keeps the client's cache and its request to the host as plain state, and passes scene, window
 * and asset calls on to the Director. Nothing here ends a run: restart only sets request_, which
 * Host reads in its frame. Counting and truncating share PopFontUnits, so they agree on every
 * width.
 */
#include "native/HostAdapter.h"

#include <cstdlib>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/base/Utf8.h"
#include "engine/resources/AssetCache.h"
#include "native/PlatformAdapter.h"

namespace ostrel {
namespace {

constexpr char32_t LAST_ASCII = 0x7F;

// Takes the first character off `text` and answers its width, so callers loop until the view is
// empty.
int PopFontUnits(std::string_view& text) {
  return PopCodePoint(text) <= LAST_ASCII ? 1 : 2;
}

}  // namespace

std::string HostAdapter::getDataCache(std::string_view key) const {
  const auto found = data_cache_.find(key);
  return found == data_cache_.end() ? "" : found->second;
}

void HostAdapter::restart() {
  // A request to end the game is not turned into a restart, while endGame does replace a waiting
  // restart.
  if (request_ == Request::NONE) request_ = Request::RESTART;
}

void HostAdapter::createWindow(std::string title, Size size) {
  window_title_ = std::move(title);
  Director::Instance->setFrameSize(size);
}

GameScene& HostAdapter::GetGameScene() {
  return Director::Instance->getGameScene();
}

void HostAdapter::makeGray(Node& node, bool is_gray) {
  node.setGrey(is_gray);
}

int HostAdapter::utf8FontCount(std::string_view text) {
  int count = 0;
  while (!text.empty()) count += PopFontUnits(text);
  return count;
}

int HostAdapter::utf8CharCount(std::string_view text) {
  return static_cast<int>(Utf8Length(text));
}

std::string HostAdapter::utf8TruncateByFontCount(std::string_view text, int font_count) {
  size_t fitting = 0;
  int count = 0;
  for (std::string_view rest = text; !rest.empty();) {
    count += PopFontUnits(rest);
    if (count > font_count) break;
    // The cut falls only between characters. With "aéb" and 2 units, "a" brings the count to 1 and
    // fits, "é" brings it to 3 and ends the loop, and "a" is returned.
    fitting = text.size() - rest.size();
  }
  return std::string(text.substr(0, fitting));
}

void HostAdapter::clearUnusedAnimate() {
  Director::Instance->getAssets().removeUnusedAtlases();
}

int HostAdapter::getRefCount() {
  return Node::getLiveCount();
}

bool HostAdapter::isWifiOpen() {
  return PlatformAdapter::Instance->GetNetState() == NET_STATE_WIFI;
}

void HostAdapter::testDump() {
  std::abort();
}

}  // namespace ostrel
