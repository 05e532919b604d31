#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "protocolcommon/records/MailRecord.h"

namespace ostrel::testserver {

class Game;

// Puts a mail into a role's mailbox and tells it; false when the store cannot take it.
using MailPost = std::function<bool(uint32_t role_id, std::string title, std::string content,
                                    std::vector<MailReward> rewards)>;

// The timed system mails of `mailInfoCfg` (data/config/server/config/ActorEvent/MailInfoCfg.json), titled and
// described by the language sheets `MailTitle` and `MailDesc`. A row is first sent on open-server day
// `opendays` (day 1 when 0), from merged-server day `mergedays` on when that is set, at `sendtime`, then
// every `interval` days (never again when 0), `times` sendings in all (one when 0). Each role of `level` and
// `cricle` reincarnations or more gets each sending once, when the server's clock passes its moment while the
// server runs (the clock set forward over several sendings gives the latest). What each role got is kept in
// the store, so a restart, or the clock set back, sends nothing twice.
void AddTimedMails(Game& game, MailPost post);

// The sendings of a row due by the moment: `open_day` the open-server day, `minute` of the day.
int DueSendings(int first_day, int interval, int times, int send_minute, int open_day, int minute);

}  // namespace ostrel::testserver
