/*
 * Appends the social groups, from achievements to teams, to the index of message classes.
 */
#include "protocolcommon/catalogue/Catalogue.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/CampMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "protocolcommon/protocol/TeamMessages.h"

namespace ostrel {

void AddSocialMessages(Catalogue& catalogue) {
  // Adds 16 classes, with CSAchieveUpgradeMedal ahead of CSAchieveTitleInfoReq. The two share a
  // type, so the second can be found only by name.
  AddMessages(catalogue, AchieveMessages{});
  AddMessages(catalogue, CampMessages{});
  AddMessages(catalogue, ChatMessages{});
  AddMessages(catalogue, FubenMessages{});
  AddMessages(catalogue, SocietyMessages{});
  AddMessages(catalogue, TaskMessages{});
  AddMessages(catalogue, TeamMessages{});
}

}  // namespace ostrel
