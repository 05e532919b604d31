/*
 * Appends the activity groups, from welfare to revelry, to the index of message classes.
 * AllMessages calls this section last, so a class here comes after those of the other sections,
 * and a search by type reaches it only when no earlier class has the same direction and type.
 * Within the section the calls below set the order in the same way.
 */
#include "protocolcommon/catalogue/Catalogue.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "protocolcommon/protocol/GiftMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "protocolcommon/protocol/SysMsgMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"

namespace ostrel {

void AddActivityMessages(Catalogue& catalogue) {
  // The braces make a temporary that serves only to let AddMessages deduce the classes in the
  // list; its value is not read.
  AddMessages(catalogue, WelfareMessages{});
  AddMessages(catalogue, TimedRewardMessages{});
  AddMessages(catalogue, DailyActivityMessages{});
  AddMessages(catalogue, NoticeMessages{});
  AddMessages(catalogue, SysMsgMessages{});
  AddMessages(catalogue, TravelMessages{});
  AddMessages(catalogue, GrowthMessages{});
  AddMessages(catalogue, ChallengeMessages{});
  AddMessages(catalogue, RechargeMessages{});
  AddMessages(catalogue, GiftMessages{});
  AddMessages(catalogue, OperateActivityMessages{});
  AddMessages(catalogue, FestivalMessages{});
  AddMessages(catalogue, RevelryMessages{});
}

}  // namespace ostrel
