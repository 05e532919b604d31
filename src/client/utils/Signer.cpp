/*
 * Looks the key up by its setting name at each signing and hashes the fields with it; an empty key
 * is logged, not refused.
 */
#include "client/utils/Signer.h"

#include "engine/base/Digest.h"
#include "native/Settings.h"

namespace ostrel {

Signer Signer::Operator() {
  return Signer(Settings::LOGIN_VERIFY_KEY);
}

std::string Signer::SignText(const std::string& text) const {
  const std::string key = Settings::GetString(key_setting_);
  if (key.empty()) Log("signing without a key: the settings have no", key_setting_);
  return Md5Hex(text + key);
}

}  // namespace ostrel
