#pragma once

#include <string>
#include <vector>

namespace ostrel {

// The glyph pictures that spell a reincarnation count, in reading order: one glyph up to ten ("0" to "10",
// the last being the word for ten), the ten glyph and the units from 11 to 19, and from 20 on the tens
// digit, the ten glyph and the units unless they are 0 (so 20 reads two-ten and 21 two-ten-one).
std::vector<std::string> CircleGlyphs(int count);

// The soul bar of the next count, in percent: 0 when the cost is 0 or less, never above 100.
double SoulPercent(double soul, double consume_soul);

}  // namespace ostrel
