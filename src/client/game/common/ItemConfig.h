#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {

// A kind of item as the features see it: the server's record and what the client's own tables say about it.
struct ItemConfig : ItemConfigRecord {
  // The handler of SCItemConfig calls this for each record.
  static ItemConfig FromRecord(const ItemConfigRecord& record);

  std::string desc;    // Rich text.
  std::string getWay;  // Where it is obtained.
  std::string color;   // Of its quality, as six hexadecimal digits.

  // The attributes above 0, by their position in the record, counted from 1.
  std::map<int, AttrEntry> staitcAttrs;
  std::vector<AttrEntry> seal;  // No message fills it.
};

}  // namespace ostrel
