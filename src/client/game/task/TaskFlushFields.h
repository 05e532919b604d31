#pragma once

// The values that the quest controller hands its windows with a refresh.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/gameui/FlushParams.h"
#include "protocolcommon/records/TransmitArea.h"

namespace ostrel {

// What a talk window shows: the NPC by scene object id, and the page's markup.
struct NpcDialogPageRecord {
  int64_t obj_id = 0;
  int dialog_type = 0;
  std::optional<std::string> talk_str;
};

// What the destination window shows; obj_id 0 for the transport stone's list.
struct TransmitPageRecord {
  int64_t obj_id = 0;
  std::vector<TransmitArea> area_list;
};

inline constexpr FlushField<int> BOOK_TASK_ID{"task_id"};
inline constexpr FlushField<NpcDialogPageRecord> NPC_DIALOG_PAGE{"page"};
inline constexpr FlushField<TransmitPageRecord> TRANSMIT_PAGE{"transmit_page"};

}  // namespace ostrel
