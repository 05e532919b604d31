/*
 * The message is formatted only on failure, so a step that succeeds costs one test.
 */
#include "testserver/game/handlers/Must.h"

#include <fmt/format.h>

#include <stdexcept>

namespace ostrel::testserver {

void Must(bool done, std::string_view what) {
  if (!done) throw std::runtime_error(fmt::format("cannot {}", what));
}

}  // namespace ostrel::testserver
