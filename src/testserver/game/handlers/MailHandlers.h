#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class Bots;

// The mailboxes, kept in the store, each mail by its wire record's own fields (a kept mail that cannot be
// read is logged and stays in the store as it is); mail ids are whole numbers as doubles. A role's first
// entry brings a welcome mail from the first bot with the world file's mail.items (a healing potion without
// them), and every entry the whole mailbox. Reading marks a mail; taking gives a mail's attachments as an award
// (GiveAwards: items onto the bag's stacks and into free cells, the other kinds into the role's attributes),
// all or none (a mail that does not fit, or holds a kind that has no meaning here, stays with a tip and goes
// unnamed in the answer), and answers the mails taken; deleting answers the mails deleted, attachments or not. An attachment, of the world file
// or of a test, is {item_id, num, bind, type, quality, star, smith [five lines]}.
//   game/mail/send {role, title, content, from, items}  a new mail (from a bot's name), told at once
//   game/mail/list {role}                               -> [{mail_id, title, is_read, rewards}]
// Also the timed system mails of TimedMails.h.
void AddMailHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

}  // namespace ostrel::testserver
