/*
 * Checks that the HTTPS client refuses a server whose certificate is signed by nobody but itself.
 * A server on loopback is started with a freshly made key and certificate. A client told to skip
 * verification reaches it first, which proves that it answers, and then CurlHttpService must fail
 * without handing over any of the body.
 */
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "native/http/CurlHttpService.h"
#include "support/LogCapture.h"
#include "support/PollUntil.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

constexpr long VALID_SECONDS = 3600;

// Writes a fresh key and a certificate for 127.0.0.1 that it signs itself, which no authority vouches for.
void WriteSelfSignedCertificate(const std::string& cert_path, const std::string& key_path) {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
  ASSERT_TRUE(key && cert);
  // The field counts from zero, so 2 means X.509 version 3.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), VALID_SECONDS);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Issuer and subject are the same name, which together with signing by its own key makes the
  // certificate self-signed.
  X509_set_issuer_name(cert.get(), name);
  // Signing comes last because the signature covers the fields set above. It returns the
  // signature's length, or 0 on failure.
  ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);

  const auto write = [](const std::string& path, auto&& print) {
    // The file is closed, and thereby flushed, when the lambda returns, so the server can read it
    // complete. A null pointer is never passed to fclose, as unique_ptr skips its deleter then.
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "w"),
                                                                  &std::fclose);
    ASSERT_TRUE(file);
    ASSERT_EQ(print(file.get()), 1);
  };
  write(cert_path, [&](std::FILE* file) { return PEM_write_X509(file, cert.get()); });
  write(key_path, [&](std::FILE* file) {
    return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
}

// An HTTPS server on loopback whose certificate is its own.
class UntrustedServer {
 public:
  UntrustedServer() {
    const std::string cert_path = folder_.path() + "cert.pem";
    const std::string key_path = folder_.path() + "key.pem";
    WriteSelfSignedCertificate(cert_path, key_path);
    server_ = std::make_unique<httplib::SSLServer>(cert_path.c_str(), key_path.c_str());
    server_->Get("/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("secret", "text/plain");
    });
    // Binding before the thread starts makes the port known at once, and connections made before
    // the server listens in its loop can wait.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }

  ~UntrustedServer() {
    // Stopping ends the listening loop, without which the join would wait for ever. A thread that
    // is still joinable when destroyed would end the program.
    server_->stop();
    thread_.join();
  }

  int port() const { return port_; }

 private:
  test::TempDir folder_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
};

TEST(CurlHttpsTest, AServerThatNoAuthorityVouchesForIsRefused) {
  const UntrustedServer server;
  ASSERT_GT(server.port(), 0);

  // The server does answer a client that asks for no proof.
  httplib::SSLClient trusting("127.0.0.1", server.port());
  trusting.enable_server_certificate_verification(false);
  const auto answer = trusting.Get("/");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->body, "secret");

  // Keeps a proxy set in the environment from standing between the client and loopback.
  const test::ScopedVariable no_proxy("NO_PROXY", "127.0.0.1");
  test::LogCapture log;
  CurlHttpService service;
  std::string body;
  // Stays empty until the transfer ends, so that a failure is not mistaken for a call still under
  // way.
  std::optional<bool> succeeded;
  const Subscription call = service.Start({.url = "https://127.0.0.1:" + std::to_string(server.port()) + "/",
                                           .timeout = 30,
                                           .on_data =
                                               [&](std::string_view piece) {
                                                 body += piece;
                                                 return true;
                                               },
                                           .on_done = [&](bool ok) { succeeded = ok; }});
  ASSERT_TRUE(test::PollUntil([&] {
    // The callbacks run as the service is polled, so the wait has to drive it.
    service.Poll();
    return succeeded.has_value();
  }));
  EXPECT_FALSE(*succeeded);
  EXPECT_EQ(body, "");
  // Shows that the certificate was the reason, not a timeout or a refused connection.
  EXPECT_TRUE(log.Contains("SSL peer certificate")) << testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace ostrel
