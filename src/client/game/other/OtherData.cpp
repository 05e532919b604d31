/*
 * Stores the server's day counts and start times, and announces a change of the opening day.
 */
#include "client/game/other/OtherData.h"

#include <utility>

#include "client/events/OtherEventType.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "client/systool/EventSystem.h"

namespace ostrel {

void OtherData::SetOpenServerDays(const SCOpenServerDays& days) {
  open_server_day_ = days.open_server_day;
  open_server_time_ = CommonReader::ReadServerUnixTime(days.open_server_time);
  combined_server_day_ = days.combined_server_day;
  combined_server_time_ = CommonReader::ReadServerUnixTime(days.combined_server_time);
  // The exchange compares and remembers in one step: 3 then 4 fires, a repeated 4 does not. All
  // fields are stored by then, so listeners read new values.
  if (std::exchange(old_day_, open_server_day_) != open_server_day_) {
    GlobalEventSystem->Fire(OtherEventType::PASS_DAY);
  }
}

}  // namespace ostrel
