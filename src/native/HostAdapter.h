#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class GameScene;
class Node;

// The client's handle on its host: the frame and stop handlers, the data cache, restart and exit.
class HostAdapter : public Singleton<HostAdapter> {
 public:
  // What the client has asked of the host. It is done between two frames, never under the caller's stack.
  enum class Request { NONE, RESTART, END_GAME };

  HostAdapter() : Singleton(this, "HostAdapter") {}

  // Called once a frame with the seconds since the previous one.
  void setUpdateHandler(std::function<void(double dt)> handler) { update_handler_ = std::move(handler); }
  // Called once when the run ends, by a restart or for good.
  void setStopHandler(std::function<void()> handler) { stop_handler_ = std::move(handler); }

  // Texts that survive a restart but not the process, so a fresh launch never meets the reconnection
  // markers of an earlier one. A key never set reads as empty.
  std::string getDataCache(std::string_view key) const;
  void setDataCache(std::string_view key, std::string_view text) { data_cache_[std::string(key)] = text; }

  // Destroys the whole client and builds it anew.
  void restart();
  void endGame() { request_ = Request::END_GAME; }
  Request getRequest() const { return request_; }

  // Asks for a desktop window of so many pixels; a backend with a screen opens it once Start has returned.
  void createWindow(std::string title, Size size);
  const std::string& getWindowTitle() const { return window_title_; }

  static GameScene& GetGameScene();
  static void makeGray(Node& node, bool is_gray);

  // A font unit is the width of an ASCII character; any other character takes two.
  static int utf8FontCount(std::string_view text);
  static int utf8CharCount(std::string_view text);
  static std::string utf8TruncateByFontCount(std::string_view text, int font_count);

  // For the developer console.
  static void clearUnusedAnimate();
  static int getRefCount();  // The live engine nodes.
  static bool isWifiOpen();
  [[noreturn]] static void testDump();  // Crashes, to try out crash reporting.

 private:
  friend class Host;

  std::function<void(double)> update_handler_;
  std::function<void()> stop_handler_;
  std::map<std::string, std::string, std::less<>> data_cache_;
  std::string window_title_;
  Request request_ = Request::NONE;
};

}  // namespace ostrel
