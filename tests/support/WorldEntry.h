#pragma once

#include <string_view>

#include "support/TestClient.h"

namespace ostrel::test {

// Drives a started-up client into the world as a new player against the bundled server: logs the account
// (by default "ann") in, enters the last server of the list, creates the role `role_name` (profession 1, sex
// 0) and waits until the server has named the main role. False, with nothing more done, when the start-up,
// the connection or the role never came.
// The tutorial is then switched off, its welcome counted as shown, the auto-quest loop stopped, no
// next-function preview current, no key-equipment popup offered and every window unlocked whatever the
// level, so that a road meets only what it drives, unless `with_tutorial` keeps all of them.
[[nodiscard]] bool EnterWithNewRole(TestClient& client, std::string_view role_name,
                                    bool with_tutorial = false, std::string_view account = "ann");

}  // namespace ostrel::test
