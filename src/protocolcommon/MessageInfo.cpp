#include "protocolcommon/MessageInfo.h"

#include <cxxabi.h>

#include <cstdlib>

namespace ostrel {

std::string MessageInfo::Name() const {
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, nullptr), std::free);
  const std::string_view name = demangled ? demangled.get() : type->name();
  return std::string(name.substr(name.rfind(':') + 1));
}

AnyMessage MessageInfo::Create() const {
  return {create(), destroy};
}

bool MessageInfo::Encode(const void* message, std::string& body) const {
  MsgAdapter writer = MsgAdapter::Writer(body);
  // `Fields` serves both directions and so is not const, but a writer changes nothing.
  fields(const_cast<void*>(message), writer);
  return !writer.Failed();
}

}  // namespace ostrel
