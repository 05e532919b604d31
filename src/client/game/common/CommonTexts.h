#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Numbers as the interface writes them, and the marks in texts that stand for the game, the channel or the
// main role.
namespace ostrel::CommonDataManager {

// The numerals of 0 to 99 in the order they are written, with 10 for the word for ten: 21 is {2, 10, 1}.
// Empty for any other number.
std::vector<int> SplitChineseNumerals(int number);

// "二十一"; empty outside 0 to 99.
std::string GetSimplifiedCHNNum(int number, bool traditional = false);

// An amount in ten-thousands or hundred-millions once it reaches them, not rounded: "1.5万".
std::string ConverMoney(double value);

// Who is playing, as far as the texts of a channel care.
struct ChannelAccount {
  std::string spid;
  std::optional<int> plat_server_id;  // Nothing without an account record.
};

ChannelAccount CurrentChannelAccount();

std::string GetGameName();

// The game's name in the agent table's row of this channel; empty without a row.
std::string GetAgentGameName(const ChannelAccount& account = CurrentChannelAccount());

// Replaces each "$GAMENAME$".
std::string ParseGameName(std::string_view text);

// The channel's two contact lines for the account's server; empty without a row.
std::string GetAgentContectGroup(const ChannelAccount& account = CurrentChannelAccount());
std::string GetAgentContectGroup2(const ChannelAccount& account = CurrentChannelAccount());

// True when the account's platform server is among the ids, which are separated by "#".
bool IsSpecAgentContect(std::string_view spec_id, const ChannelAccount& account = CurrentChannelAccount());

// Replaces each "{contectgroup;}" and "{contectgroup_2;}".
std::string ParseContectGroup(std::string_view text, const ChannelAccount& account = CurrentChannelAccount());

// Puts the main role's name into each <player_name> element, and keeps of the <sex0>, <sex1> and <camp0> to
// <camp3> elements the content that fits the role.
std::string ParseTagContent(std::string_view text, int font_size = 32);

}  // namespace ostrel::CommonDataManager
