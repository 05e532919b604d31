/*
 * Queues messages and closes while requests are nested, and delivers or drops them at the
 * outermost End.
 */
#include "testserver/game/Outbox.h"

#include "testserver/game/Session.h"

namespace ostrel::testserver {

void Outbox::End(bool keep) {
  if (depth_ == 0 || --depth_ > 0) return;
  if (keep) {
    for (Held& held : held_) {
      if (held.closes) {
        held.session->socket.Close();
      } else {
        held.session->Deliver(held.msg_type, held.body);
      }
    }
  }
  held_.clear();
}

// The session is held by pointer and must outlive the End that delivers to it.
void Outbox::Hold(Session& session, uint16_t msg_type, std::string_view body) {
  held_.push_back({&session, msg_type, std::string(body), false});
}

void Outbox::HoldClose(Session& session) {
  held_.push_back({&session, 0, {}, true});
}

}  // namespace ostrel::testserver
