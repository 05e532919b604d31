#pragma once

#include <cstdint>
#include <optional>

namespace ostrel::testserver {

// The attribute slot of a price's money type: 0 bound coins, 1 coins, 2 bound ingots, 3 ingots; none for
// another type.
std::optional<uint8_t> PriceSlot(int money_type);

}  // namespace ostrel::testserver
