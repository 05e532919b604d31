#pragma once

#include <map>
#include <vector>

#include "client/game/common/CellItem.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// A wedding grade: a row of MarrySystemConfig's LevelMarry.
struct MarryGrade {
  int grade = 0;
  std::string name;
  int titleId = 0;  // 0 or less for none.
  std::vector<CellItem> showaward;
};

// The wedding grades, read from the server table; rows without a grade of 1 or 2 are left out with a log
// line.
struct MarrySystemConfig {
  static MarrySystemConfig FromJson(const Json& table);
  static MarrySystemConfig Load();

  std::map<int, MarryGrade> LevelMarry;
};

// The wedding grades and the current proposal: the last SCToMarryState that was no failure.
class MarryData : public Singleton<MarryData> {
 public:
  explicit MarryData(MarrySystemConfig config = MarrySystemConfig::Load());

  const MarrySystemConfig& GetMarryConfig() const { return config_; }
  const MarryGrade* GetOneMarryConfig(int grade) const;
  void SetProposeInfo(const SCToMarryState& proposal) { propose_ = proposal; }
  const SCToMarryState& getProposeINfo() const { return propose_; }

 private:
  MarrySystemConfig config_;
  SCToMarryState propose_;
};

}  // namespace ostrel
