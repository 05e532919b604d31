#include "client/protocolcommon/catalogue/Catalogue.h"

namespace ostrel {

void AddFeatureMessages(Catalogue&) {}

}  // namespace ostrel
