/*
 * Adds the login and main role message lists to the catalogue passed in, in that order.
 */
#include "client/protocolcommon/catalogue/Catalogue.h"
#include "client/protocolcommon/protocol/LoginMessages.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"

namespace ostrel {

void AddLoginMessages(Catalogue& catalogue) {
  AddMessages(catalogue, LoginMessages{});
  AddMessages(catalogue, MainRoleMessages{});
}

}  // namespace ostrel
