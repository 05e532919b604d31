/*
 * Plays scripted outcomes to queued HTTP calls. Enqueue only notes a call and parks it; Poll then
 * offers each waiting call to the rules, which deliver a body, end the call or both. A call that
 * matches no rule stays parked for a later Poll.
 */
#include "native/headless/ScriptedHttpService.h"

#include <algorithm>

namespace ostrel {

void ScriptedHttpService::Reply(std::string url_part, std::string body, int times) {
  rules_.push_back({std::move(url_part), std::move(body), Outcome::SUCCEED, times});
}

void ScriptedHttpService::Fail(std::string url_part, int times) {
  rules_.push_back({std::move(url_part), "", Outcome::FAIL, times});
}

void ScriptedHttpService::Trickle(std::string url_part, std::string piece) {
  // Used up by one delivery, so the call then waits for another rule to continue or end it.
  rules_.push_back({std::move(url_part), std::move(piece), Outcome::KEEP_RUNNING, 1});
}

std::vector<std::string> ScriptedHttpService::Urls(std::string_view url_part) const {
  std::vector<std::string> urls;
  for (const Sent& sent : history_) {
    if (sent.url.find(url_part) != std::string::npos) urls.push_back(sent.url);
  }
  return urls;
}

int ScriptedHttpService::PendingCount() const {
  return static_cast<int>(std::ranges::count_if(pending_, [](const auto& each) { return each->active; }));
}

void ScriptedHttpService::Poll() {
  std::erase_if(pending_, [](const auto& each) { return !each->active; });
  // A spent rule holds for nothing, and a long run would keep every body.
  std::erase_if(rules_, [](const Rule& each) { return each.times == 0; });
  // A copy, since callbacks start new calls.
  for (const auto& transfer : std::vector(pending_)) {
    if (transfer->active) ApplyRule(*transfer);
  }
}

void ScriptedHttpService::Enqueue(std::shared_ptr<Transfer> transfer) {
  history_.push_back({transfer->call.url, transfer->call.post_body, transfer->call.timeout});
  pending_.push_back(std::move(transfer));
}

void ScriptedHttpService::ApplyRule(Transfer& transfer) {
  // At most one rule is applied to a call in each Poll.
  const auto rule = std::ranges::find_if(rules_, [&](const Rule& each) {
    return each.times != 0 && transfer.call.url.find(each.url_part) != std::string::npos;
  });
  if (rule == rules_.end()) return;
  // FOR_GOOD is negative, so it is never counted down and never reaches the 0 that removes a rule.
  if (rule->times > 0) --rule->times;
  const bool accepted = rule->body.empty() || transfer.call.on_data(rule->body);
  if (!accepted || rule->outcome != Outcome::KEEP_RUNNING) {
    // The outcome is read before Finish runs the callback, which may add rules and so invalidate
    // the iterator.
    transfer.Finish(accepted && rule->outcome == Outcome::SUCCEED);
  }
}

}  // namespace ostrel
