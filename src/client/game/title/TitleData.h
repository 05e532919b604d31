#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Singleton.h"

namespace ostrel {

class Json;
struct SCAllTitleInfo;
struct SCAddTitleID;
struct SCAddTimeTitle;
struct SCDeleteTitleID;

// One attribute a title adds.
struct TitleAttr {
  int type = 0;
  int value = 0;
  std::optional<int> job;
  bool operator==(const TitleAttr&) const = default;
};

// A row of the title table NewTitlesConfig.
struct TitleCfg {
  int id = 0;
  std::vector<TitleAttr> attr;
  int titleTime = 0;  // 0: permanent.
  std::string titleDesc;
  std::string titleName;
  bool isLimitTime = false;
};

// The titles: every title of the table, the ones the role owns with their expiry (0 for never; else server
// seconds from the 2010 epoch) and, per owned title, how far the server's clock was ahead of the device's
// when the server last told of it.
class TitleData : public Singleton<TitleData> {
 public:
  using DeviceClock = std::function<int64_t()>;  // Unix seconds.

  explicit TitleData(std::vector<TitleCfg> all_titles, DeviceClock device_clock = {});
  ~TitleData();

  // The rows of a NewTitlesConfig table; a row without an id is logged and skipped.
  static std::vector<TitleCfg> ReadTitles(const Json& table);
  // The effect that draws a title, from the client's title table (config/title_client_config); 0 for a title
  // without a row there.
  static int GetTitleEffId(int title_id);
  // A title's row of the client's title table; nothing for a title without one.
  struct ClientTitleCfg {
    int effect_id = 0;
    int title_show_level = 0;  // Higher shows first where several titles share a board.
    bool is_jingling = false;  // Worn by a companion sprite rather than a player.
  };
  static std::optional<ClientTitleCfg> GetTitleConfig(int title_id);
  static bool IsJingLingTitle(int title_id);

  void SetTitleInfo(const SCAllTitleInfo& message);
  void AddTitle(const SCAddTitleID& message);
  void AddTitleTime(const SCAddTimeTitle& message);
  void DeleteTitle(const SCDeleteTitleID& message);

  bool GetTitleActive(int title_id) const;
  // -1 not owned or no row; 0 a permanent row; else the seconds to its end (0 or less once ended).
  int64_t GetTimeDesc(int title_id) const;
  // Sorted: the worn title, then the active ones, then the others, each group by ascending id.
  const std::vector<TitleCfg>& GetAllTitleInfo();
  // The merged attributes of the active titles, by type, and how many are active.
  std::pair<std::vector<TitleAttr>, int> GetAllActiveTitleAttr() const;
  const TitleCfg* GetOneTitleAttr(int title_id) const;

  const std::map<int, int64_t>& GetOwned() const { return title_data_list_; }

 private:
  int64_t DeviceNow() const;
  // Seconds left of an owned timed title at the device time `now`.
  int64_t LeftAt(int title_id, int64_t now) const;
  bool ActiveAt(int title_id, int64_t now) const;
  void Own(int title_id, int64_t expiry, int64_t interval);

  std::vector<TitleCfg> all_title_list_;
  std::map<int, int64_t> title_data_list_;
  std::map<int, int64_t> time_interval_;
  DeviceClock device_clock_;
};

}  // namespace ostrel
