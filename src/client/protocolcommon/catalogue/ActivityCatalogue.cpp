#include "client/protocolcommon/catalogue/Catalogue.h"

namespace ostrel {

void AddActivityMessages(Catalogue&) {}

}  // namespace ostrel
