#pragma once

#include "testserver/ControlRegistry.h"

namespace ostrel::testserver {

class Game;

// The control commands that serve every feature. Those with `account` act on that account's connection, on
// all connections without it, and are refused when there is none. Message bodies are base64.
//
//   game/push {name | msg_type, body, account}  sends any message
//   game/kick {reason, account}                 the disconnect notice with a CloseType, then the close
//   game/return_login {op_type, account}        the notice that sends the client back to the role selection
//   game/drop {account}                         closes without a word
//   game/sessions                               -> [{account_id, role_id}]
//   game/requests {name | msg_type}             -> [{account_id, body}] of that type, the last thousand
//   game/script {name | msg_type, result}       the next such request is answered with this result code
//   game/add_role {account, name, sex, prof}    -> {account_id, role_id}
//   game/set_attrs {role, attrs}                by role name; attrs is {"<OBJ_ATTR slot>": value}
void AddGameControl(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
