#pragma once

#include <functional>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

class UserVo;

namespace SDK_LOGIN_CODE {
inline constexpr int SUCCESS = 1;
}

// What the account step yields. A typed account has only a name.
struct AccountCredentials {
  std::string name;
  std::string token;       // The channel's; a secret.
  std::string extra_args;  // The channel's own part of the verification query: "a=1&b=2".
};

// The login's two questions to the operator: is this account genuine, and may it enter that server.
class AccountVerifier {
 public:
  static constexpr int MAX_TRIES = 4;

  // `message` is the operator's reason for a refusal, when it gave one.
  using VerifyCallback = std::function<void(bool is_verified, const std::string& message)>;

  enum class EntryAnswer { ALLOWED, REFUSED, NO_REPLY };

  explicit AccountVerifier(UserVo& user) : user_(user) {}

  // Fills the account record, the data cache and the server list, and calls back once. An account without a
  // token is accepted at once; only an empty reply is tried again.
  void LoginVerifyByPhp(const AccountCredentials& account, VerifyCallback callback);
  bool IsVerifying() const { return is_login_verifying_; }

  // A question that cannot be sent is answered ALLOWED at once.
  void CheckEntry(int server_id, std::function<void(EntryAnswer)> callback);
  // The replies still to come, to the verification and to the entry checks, go unheard; the verification
  // calls back no more.
  void DropPendingReplies();

 private:
  void Ask(const AccountCredentials& account, VerifyCallback callback, int try_number);
  void OnVerifyReply(const std::string& body, const VerifyCallback& callback);
  void AcceptParams(const Json& reply);
  void SetLoginUserData(const Json& token);

  UserVo& user_;
  bool is_login_verifying_ = false;
  Lifetime replies_;  // Of the verification and of the entry checks.
};

}  // namespace ostrel
