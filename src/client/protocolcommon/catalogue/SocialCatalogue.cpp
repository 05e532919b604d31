/*
 * Adds the message lists for achievements, camps, chat, fuben, societies, tasks and teams to the
 * catalogue passed in, keeping nothing itself.
 */
#include "client/protocolcommon/catalogue/Catalogue.h"
#include "client/protocolcommon/protocol/AchieveMessages.h"
#include "client/protocolcommon/protocol/CampMessages.h"
#include "client/protocolcommon/protocol/ChatMessages.h"
#include "client/protocolcommon/protocol/FubenMessages.h"
#include "client/protocolcommon/protocol/SocietyMessages.h"
#include "client/protocolcommon/protocol/TaskMessages.h"
#include "client/protocolcommon/protocol/TeamMessages.h"

namespace ostrel {

// Like the other groups this one only appends its own lists, so whoever builds a full catalogue
// has to call each group's function on the same object.
void AddSocialMessages(Catalogue& catalogue) {
  AddMessages(catalogue, AchieveMessages{});
  AddMessages(catalogue, CampMessages{});
  AddMessages(catalogue, ChatMessages{});
  AddMessages(catalogue, FubenMessages{});
  AddMessages(catalogue, SocietyMessages{});
  AddMessages(catalogue, TaskMessages{});
  AddMessages(catalogue, TeamMessages{});
}

}  // namespace ostrel
