/*
 * Measures and steers a running server for the soak. Control posts a JSON command with libcurl and
 * parses the reply. Durations is a histogram with one counter per microsecond: Add and AddBuckets
 * keep count_ equal to the sum of counts_, and Quantile relies on that when it walks the counters.
 * The process readings come from Linux's /proc and need no handle on the process beyond its id.
 */
#include "SoakTools.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

namespace ostrel::soak {
namespace {

constexpr long HTTP_OK = 200;

// libcurl takes a returned count other than the bytes it passed as a write error and aborts the
// transfer. Its element size is always 1, so count alone is the length.
size_t Append(char* data, size_t, size_t count, void* text) {
  static_cast<std::string*>(text)->append(data, count);
  return count;
}

}  // namespace

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::optional<Json> Control(const std::string& base_url, std::string_view command, const Json& args,
                            long timeout_seconds) {
  const std::string url = fmt::format("{}/control/{}", base_url, command);
  const std::string body = args.Dump();
  std::string reply;
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps this pointer without copying, so body must outlive the transfer. Setting it also
  // makes the request a POST.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout_seconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  long status = 0;
  // A failed transfer leaves status at 0, so it ends in the same nullopt as an answer other than
  // 200.
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  if (status != HTTP_OK) return std::nullopt;
  return Json::Parse(reply);
}

void Durations::Add(int64_t us, uint64_t times) {
  us = std::max<int64_t>(us, 0);
  max_ = std::max(max_, us);
  // With a bound of 1000 there are 1001 counters; 2500 us lands in counter 1000, while max_ keeps
  // the true 2500.
  counts_[std::min<size_t>(us, counts_.size() - 1)] += times;
  count_ += times;
}

void Durations::AddBuckets(const Json& buckets, int sign) {
  for (const Json& bucket : buckets.Items()) {
    const int64_t times = bucket.At(1).AsInt64();
    if (times <= 0) continue;
    if (sign > 0) {
      Add(bucket.At(0).AsInt64(), static_cast<uint64_t>(times));
      continue;
    }
    uint64_t& kept = counts_[std::clamp<int64_t>(bucket.At(0).AsInt64(), 0, std::ssize(counts_) - 1)];
    // Taking no more than the counter holds keeps the unsigned counts from wrapping below zero.
    // max_ is not lowered by a removal.
    const uint64_t taken = std::min<uint64_t>(kept, times);
    kept -= taken;
    count_ -= taken;
  }
}

int64_t Durations::Quantile(double fraction) const {
  if (count_ == 0) return 0;
  // The rank is rounded up: of 10 durations, a fraction of 0.95 gives 9.5 and so the 10th
  // smallest.
  const auto wanted = static_cast<uint64_t>(std::ceil(fraction * static_cast<double>(count_)));
  uint64_t seen = 0;
  for (size_t us = 0; us < counts_.size(); ++us) {
    seen += counts_[us];
    // A rank of at least 1 makes fraction 0 find the smallest recorded duration instead of
    // stopping at an empty counter 0.
    if (seen >= std::max<uint64_t>(wanted, 1)) return static_cast<int64_t>(us);
  }
  return max_;
}

int64_t ResidentKiB(int pid) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  for (std::string line; std::getline(status, line);) {
    // stoll skips the blanks before the number and stops at the unit after it.
    if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6));
  }
  return 0;
}

std::optional<double> CpuSeconds(int pid) {
  std::ifstream stat(fmt::format("/proc/{}/stat", pid));
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The name in parentheses may hold spaces; the fields after it are the state (the third field), then
  // numbers, utime and stime being the 14th and 15th fields.
  const size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(name_end + 1));
  std::string field;
  // Eleven reads consume fields 3 to 13, so the next two are utime and stime. Counting starts
  // after the last parenthesis, since the name may hold parentheses too.
  for (int number = 3; number <= 13; ++number) fields >> field;
  uint64_t user_ticks = 0;
  uint64_t kernel_ticks = 0;
  if (!(fields >> user_ticks >> kernel_ticks)) return std::nullopt;
  // At 100 ticks a second, 200 user and 50 kernel ticks make 2.5 seconds.
  return static_cast<double>(user_ticks + kernel_ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace ostrel::soak
