#include "support/ServerProcess.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>

#include "protocolcommon/CommonReader.h"
#include "support/GameControl.h"

namespace ostrel::test {
namespace {

constexpr std::string_view READY = "ostrel-server ready:";
constexpr long CONTROL_TIMEOUT = 60;
constexpr long HTTP_OK = 200;

// The store lasts as long as the server unless the test gives a file.
std::vector<std::string> WithTestOptions(std::vector<std::string> args) {
  if (std::ranges::find(args, "--db") == args.end()) args.insert(args.begin(), {"--db", ":memory:"});
  args.insert(args.begin(), {"--http-port", "0", "--test-control", "--settings", TestSettingsPath()});
  return args;
}

// Whether the server is given no store yet: none named (an in-memory one), or a file that does not exist.
bool IsNewStore(const std::vector<std::string>& args) {
  const auto db = std::ranges::find(args, "--db");
  if (db == args.end() || std::next(db) == args.end()) return true;
  return *std::next(db) == ":memory:" || !std::filesystem::exists(*std::next(db));
}

size_t Append(char* data, size_t, size_t count, void* text) {
  static_cast<std::string*>(text)->append(data, count);
  return count;
}

// Answers the status; 0 when there was no reply. Without a body the request is a GET.
long Transfer(const std::string& url, const std::optional<std::string>& body, const char* content_type,
              std::string& reply) {
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, content_type);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (body) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
  }
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, CONTROL_TIMEOUT);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  long status = 0;
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  return status;
}

long PostJson(const std::string& url, const std::string& body, std::string& reply) {
  return Transfer(url, body, "Content-Type: application/json", reply);
}

}  // namespace

std::string ServerProgram() {
  const char* program = std::getenv("OSTREL_TEST_SERVER");
  return program != nullptr && *program != '\0' ? program : "ostrel-server";
}

std::string TestSettingsPath() {
  return OSTREL_TEST_FIXTURES "/test-settings.json";
}

ServerProcess::ServerProcess(std::vector<std::string> extra_args)
    : is_new_store_(IsNewStore(extra_args)),
      process_(ServerProgram(), WithTestOptions(std::move(extra_args))) {
  if (!process_.WaitForOutput(READY)) throw std::runtime_error("ostrel-server did not start:\n" + Output());
  const std::string output = Output();
  std::sscanf(output.c_str() + output.find(READY) + READY.size(), " http port %d, game port %d", &http_port_,
              &game_port_);
  if (is_new_store_) KeepClearOfMidnight();
}

// A test of some minutes runs within one day of the server's (UTC+8): its daily counts and claims would be
// renewed under it at the midnight. Started within the day's last quarter of an hour, a new store's clock
// moves on to just past the midnight; a store that exists keeps the clock it holds.
void ServerProcess::KeepClearOfMidnight() const {
  constexpr int64_t DAY = 86400;
  constexpr int64_t MARGIN = 15 * 60;
  constexpr int64_t PAST_MIDNIGHT = 5;
  const int64_t now = ServerNow(*this);
  const int64_t into_day = (now - MINI_TIME_BASE) % DAY;
  if (DAY - into_day > MARGIN) return;
  Control("game/clock", Json::Object({{"unix_time", now - into_day + DAY + PAST_MIDNIGHT}}));
}

ServerProcess::~ServerProcess() {
  Stop();
  if (testing::Test::HasFailure()) fmt::print("--- output of ostrel-server ---\n{}", Output());
}

std::string ServerProcess::Url(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}{}", http_port_, path);
}

Json ServerProcess::Control(std::string_view command, const Json& args) const {
  std::string reply;
  const long status = PostJson(Url(fmt::format("/control/{}", command)), args.Dump(), reply);
  EXPECT_EQ(status, HTTP_OK) << "control command " << command << ": " << reply;
  return Json::Parse(reply).value_or(Json());
}

long ServerProcess::Fetch(std::string_view path, std::string& reply, std::optional<std::string> post) const {
  return Transfer(Url(path), post, "Content-Type: application/octet-stream", reply);
}

std::vector<Json> ServerProcess::Requests(std::string_view prefix) const {
  return Control("http_requests", Json::Object({{"prefix", prefix}})).Items();
}

void ServerProcess::InjectFault(std::string_view prefix, std::string_view kind, int times,
                                Json details) const {
  Control("http_fault", details.Set("prefix", prefix).Set("kind", kind).Set("times", times));
}

void ServerProcess::Stop() {
  if (is_killed_) return;
  EXPECT_EQ(process_.Stop(), 0) << "ostrel-server did not stop cleanly";
}

void ServerProcess::Kill() {
  process_.Kill();
  is_killed_ = true;
}

}  // namespace ostrel::test
