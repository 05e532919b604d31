#include "client/protocolcommon/catalogue/Catalogue.h"

namespace ostrel {

void AddCoreMessages(Catalogue&) {}

}  // namespace ostrel
