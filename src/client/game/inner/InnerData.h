#pragma once

#include <map>

#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// A level of inner strength: the experience needed to reach it from the level below, and the damage reduction
// it gives by base profession.
struct InnerLevelRow {
  int64_t Exp = 0;
  std::map<int, double> nPercentage;
};

// The inner-strength levels and the reminder rule.
class InnerData : public Singleton<InnerData> {
 public:
  explicit InnerData(std::map<int, InnerLevelRow> levels = Load());

  // The server's table "vocation/InnerStrengthCfg", by level; empty without a configuration manager. A row
  // without its experience is logged and left out.
  static std::map<int, InnerLevelRow> Load();
  static std::map<int, InnerLevelRow> FromJson(const Json& table);

  // The row of a level, or null.
  static const InnerLevelRow* GetInnerLevelCfg(int level);
  // 1 when the next level's experience has been gathered, else 0 (and 0 at the top).
  int GetUpInnerRemind() const;

 private:
  std::map<int, InnerLevelRow> levels_;
};

}  // namespace ostrel
