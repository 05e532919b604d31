#pragma once

// What the help window shows: its topics and their activities (the export helper_auto), and the server's
// opening time with the account's game-master level, which only a game master sees.

#include <cstdint>
#include <string>
#include <vector>

#include "client/config/Exports.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct OpenServerInfo {
  int gm_level = 0;
  std::string logic_short_time;
  int64_t open_server_time = 0;  // Unix seconds.
};

class HelpData : public Singleton<HelpData> {
 public:
  HelpData(std::vector<HelperType> types, std::vector<HelperRow> rows);

  void SetOpenServerInfo(OpenServerInfo info) { open_server_info_ = std::move(info); }
  const OpenServerInfo& GetOpenServerInfo() const { return open_server_info_; }

  // The topic names, in tab order.
  std::vector<std::string> GetHelpNameList() const;
  // The activities of a topic, in table order.
  std::vector<HelperRow> GetHelpListByType(int type) const;
  // The line a game master sees: the opening date, a space and the time of day, in the server's zone, as
  // every time the game shows.
  std::string GmLine() const;

 private:
  std::vector<HelperType> types_;
  std::vector<HelperRow> rows_;
  OpenServerInfo open_server_info_;
};

}  // namespace ostrel
