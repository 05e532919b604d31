/*
 * Puts the login and main role groups at the front of the index, ahead of every other section.
 */
#include "protocolcommon/catalogue/Catalogue.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"

namespace ostrel {

void AddLoginMessages(Catalogue& catalogue) {
  AddMessages(catalogue, LoginMessages{});
  AddMessages(catalogue, MainRoleMessages{});
}

}  // namespace ostrel
