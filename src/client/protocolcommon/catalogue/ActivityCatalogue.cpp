#include "client/protocolcommon/catalogue/Catalogue.h"
#include "client/protocolcommon/protocol/ChallengeMessages.h"
#include "client/protocolcommon/protocol/DailyActivityMessages.h"
#include "client/protocolcommon/protocol/FestivalMessages.h"
#include "client/protocolcommon/protocol/GiftMessages.h"
#include "client/protocolcommon/protocol/GrowthMessages.h"
#include "client/protocolcommon/protocol/NoticeMessages.h"
#include "client/protocolcommon/protocol/OperateActivityMessages.h"
#include "client/protocolcommon/protocol/RechargeMessages.h"
#include "client/protocolcommon/protocol/RevelryMessages.h"
#include "client/protocolcommon/protocol/SysMsgMessages.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"
#include "client/protocolcommon/protocol/TravelMessages.h"
#include "client/protocolcommon/protocol/WelfareMessages.h"

namespace ostrel {

void AddActivityMessages(Catalogue& catalogue) {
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
