/*
 * Encrypts and decrypts short texts through one shared routine, Crypt, under a random key drawn on
 * first use and held only in memory. A sealed text therefore cannot be opened after a restart or
 * by another process.
 */
#include "engine/base/Seal.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "engine/base/Digest.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// AES-256-GCM. A sealed text is the nonce, the tag and the cipher text.
constexpr size_t KEY_SIZE = 32;
constexpr size_t NONCE_SIZE = 12;
constexpr size_t TAG_SIZE = 16;

// The values matter: OpenSSL takes 0 for decrypting and 1 for encrypting.
enum Direction { DECRYPT, ENCRYPT };

unsigned char* Bytes(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

// Empty when the system has no randomness to give.
std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  return RAND_bytes(Bytes(bytes), static_cast<int>(count)) == 1 ? bytes : "";
}

// Turns `text` in place. Encrypting writes `tag`; decrypting checks it.
bool Crypt(Direction direction, std::string& nonce, std::string& tag, std::string& text) {
  static std::string key = RandomBytes(KEY_SIZE);
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                              EVP_CIPHER_CTX_free);
  EVP_CIPHER_CTX* cipher = owner.get();
  int size = 0;
  // The steps run in this order and stop at the first failure. Decrypting must set the expected
  // tag before the final step, which compares it; encrypting can read the tag only after that
  // step.
  return cipher != nullptr && !key.empty() && !nonce.empty() &&
         EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce), direction) == 1 &&
         EVP_CipherUpdate(cipher, Bytes(text), &size, Bytes(text), static_cast<int>(text.size())) == 1 &&
         (direction == ENCRYPT ||
          EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, TAG_SIZE, tag.data()) == 1) &&
         EVP_CipherFinal_ex(cipher, Bytes(text) + size, &size) == 1 &&
         (direction == DECRYPT ||
          EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, TAG_SIZE, tag.data()) == 1);
}

}  // namespace

std::string SealText(std::string_view secret) {
  // A fresh nonce for each text, since GCM loses its protection when one repeats under the same
  // key. A 5-byte secret becomes 12 + 16 + 5 = 33 bytes, or 44 characters of base64.
  std::string nonce = RandomBytes(NONCE_SIZE);
  std::string tag(TAG_SIZE, '\0');
  std::string text(secret);
  if (Crypt(ENCRYPT, nonce, tag, text)) return Base64Encode(nonce + tag + text);
  ErrorLog("cannot encrypt a secret");
  return {};
}

std::optional<std::string> UnsealText(std::string_view sealed) {
  const std::string bytes = Base64Decode(sealed).value_or("");
  // Text that is not base64 has become empty and ends here too. Exactly 28 bytes is a sealed empty
  // secret.
  if (bytes.size() < NONCE_SIZE + TAG_SIZE) return std::nullopt;
  std::string nonce = bytes.substr(0, NONCE_SIZE);
  std::string tag = bytes.substr(NONCE_SIZE, TAG_SIZE);
  std::string text = bytes.substr(NONCE_SIZE + TAG_SIZE);
  return Crypt(DECRYPT, nonce, tag, text) ? std::optional(text) : std::nullopt;
}

}  // namespace ostrel
