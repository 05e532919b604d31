/*
 * Stamps a step with the sender's clock.
 */
#include "protocolcommon/protocol/MoveMessages.h"

#include "engine/base/Text.h"

namespace ostrel {

void MoveStep::SetClientTime(double now_time) {
  // A failed conversion gives 0; the cast keeps the low 32 bits.
  client_time = static_cast<uint32_t>(ToInt64(now_time).value_or(0));
}

}  // namespace ostrel
