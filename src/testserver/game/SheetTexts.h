#pragma once

#include <string>
#include <string_view>

namespace ostrel::testserver {

class World;

// A text of the game's language sheets, read from the same modules as the client's
// (data/config/server/language/Zh-CN/<module>.json, the module `Guild` holding the sheet `GuildLang` and
// `Dayactivity` the sheet `dayactivity`). "" for a text the sheet lacks, logged.
std::string SheetText(World& world, std::string_view sheet, std::string_view key);

}  // namespace ostrel::testserver
