/*
 * Logs a role-creation answer, one entry per field.
 */
#include "protocolcommon/protocol/LoginMessages.h"

#include "engine/base/Log.h"

namespace ostrel {

void SCCreateRoleAck::LogFields() const {
  Log("SCCreateRoleAck:Decode");
  Log("role_id", role_id);
  // The scoped enum needs a cast; TIME_OUT becomes -1.
  Log("result", static_cast<int>(result));
}

}  // namespace ostrel
