/*
 * Builds the index once, on the first call, and searches it from front to back.
 */
#include "protocolcommon/catalogue/Catalogue.h"

namespace ostrel {

const Catalogue& AllMessages() {
  static const Catalogue all = [] {
    Catalogue catalogue;
    // The order of the sections decides which class wins a shared type.
    AddLoginMessages(catalogue);
    AddCoreMessages(catalogue);
    AddSocialMessages(catalogue);
    AddFeatureMessages(catalogue);
    AddActivityMessages(catalogue);
    return catalogue;
  }();
  return all;
}

const MessageInfo* FindMessage(std::string_view name) {
  for (const MessageInfo* info : AllMessages()) {
    if (info->Name() == name) return info;
  }
  return nullptr;
}

const MessageInfo* FindMessage(MessageDirection direction, uint16_t msg_type) {
  for (const MessageInfo* info : AllMessages()) {
    // Types repeat across directions, and even among requests: for system 28, command 3, the medal
    // upgrade is found before the title request.
    if (info->direction == direction && info->msg_type == msg_type) return info;
  }
  return nullptr;
}

}  // namespace ostrel
