#pragma once

#include "testserver/Service.h"

namespace ostrel::testserver {

class Operator;

// The operator's endpoints of the login: verification (/verify, /verify2), the entry check (/entry_check),
// the notice (/notice), the funnel (/loginstatus.php), events (/event) and messages to the game masters
// (/gm).
//
// The answers come from the operator's configuration, which a test changes with operator_config:
//   accounts.<name>   laid over the verification reply, such as {"state": {"code": 0, "msg": "banned"}}
//   locked_servers    the ids of the servers that the entry check refuses
//   notice            {gametitle, title, desc}
//   gm_ret            the result of a message to the game masters; 0 is success
// Empty and broken replies are http_fault's.
class AccountService : public Service {
 public:
  AccountService(ServerContext& context, const Operator& the_operator);

 private:
  HttpResponse OnVerify(const HttpRequest& request) const;
  HttpResponse OnEntryCheck(const HttpRequest& request) const;
  HttpResponse OnNotice(const HttpRequest& request) const;
  HttpResponse OnEvent(const HttpRequest& request) const;
  HttpResponse OnGmMessage(const HttpRequest& request) const;

  const Operator& operator_;
};

}  // namespace ostrel::testserver
