// Feeds arbitrary bytes to the framing and to the decoder of every class of the catalogue, and of the one
// class that the catalogue leaves out because another holds its type.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "FuzzCheck.h"
#include "protocolcommon/catalogue/Catalogue.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "engine/base/Log.h"
#include "engine/base/MsgHandler.h"

namespace ostrel {
namespace {

void Require(bool holds, const MessageInfo& info, const char* fault) {
  if (holds) return;
  std::fprintf(stderr, "%s %s\n", info.Name().c_str(), fault);
  std::abort();
}

// Whatever a class accepts, it can write, and it accepts what it wrote.
void Decode(const MessageInfo& info, void* message, std::string_view body) {
  if (!info.Decode(message, body)) return;
  std::string written;
  Require(info.Encode(message, written), info, "cannot write what it read");
  Require(info.Decode(message, written), info, "cannot read what it wrote");
}

const Catalogue& FuzzedClasses() {
  static const Catalogue classes = [] {
    Catalogue all = AllMessages();
    all.push_back(&MESSAGE_INFO<SCVipRemind>);
    return all;
  }();
  return classes;
}

}  // namespace
}  // namespace ostrel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ostrel::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ostrel;
  FuzzedDataProvider input(data, size);
  const Catalogue& catalogue = FuzzedClasses();
  const MessageInfo& info = *catalogue[input.ConsumeIntegral<uint16_t>() % catalogue.size()];
  const size_t cut = input.ConsumeIntegral<uint8_t>();
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  // One object takes them all, as the pool's does: first the bytes as a body, then as a stream in two reads.
  const AnyMessage message = info.Create();
  Decode(info, message.get(), bytes);
  MsgHandler stream;
  const std::string_view head = std::string_view(bytes).substr(0, cut);
  for (const std::string_view part : {head, std::string_view(bytes).substr(head.size())}) {
    stream.Feed(part);
    while (const auto frame = stream.Next()) Decode(info, message.get(), frame->body);
  }
  return 0;
}
