#pragma once

namespace ostrel {

// Has the host destroy the whole client and build it anew once this frame is over. Only the data cache
// survives; the server list is put there for a login that restores its connection.
void ReStart();

}  // namespace ostrel
