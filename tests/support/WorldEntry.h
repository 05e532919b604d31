#pragma once

#include <string_view>

#include "support/TestClient.h"

namespace ostrel::test {

// Drives a started-up client into the world as a new player against the bundled server: logs the account
// (by default "ann") in, enters the last server of the list, creates the role `role_name` (profession 1, sex
// 0) and waits until the server has named the main role. False, with nothing more done, when the start-up,
// the connection or the role never came.
[[nodiscard]] bool EnterWithNewRole(TestClient& client, std::string_view role_name,
                                    std::string_view account = "ann");

}  // namespace ostrel::test
