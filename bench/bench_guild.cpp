#include <benchmark/benchmark.h>

#include "client/events/OtherEventType.h"
#include "client/game/guild/GuildData.h"
#include "client/systool/EventSystem.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int MEMBERS = 500;
constexpr int MESSAGES = 200;

GuildMember Member(uint32_t id) {
  return {.is_online = static_cast<uint8_t>(id % 3 == 0 ? 1 : 0),
          .role_id = id,
          .position = static_cast<uint8_t>(1 + id % 9),
          .login_time = id * 37 % 1000,
          .capacity = static_cast<int32_t>(id * 7919 % 100000)};
}

// Budget: 2 ms for one frame of 200 member edits and member changes over a guild of 500, each re-sorting
// the list, rebuilding the list without the main role and firing GUILDMEMBER_CHANGE to one listener.
void MemberMessages500(benchmark::State& state) {
  test::TestUi ui;
  test::FakeRole role;
  role.attrs[OBJ_ATTR::ENTITY_ID] = 1;
  GuildData data;
  std::vector<GuildMember> members;
  for (uint32_t id = 1; id <= MEMBERS; ++id) members.push_back(Member(id));
  data.SetGuildMemberList(members);
  int fired = 0;
  const Subscription listener =
      GlobalEventSystem->Bind(OtherEventType::GUILDMEMBER_CHANGE, [&fired] { ++fired; });
  uint32_t next = MEMBERS + 1;
  for (auto _ : state) {
    for (int i = 0; i < MESSAGES / 2; ++i) {
      const uint32_t id = next++;
      data.ChangeGuildMemberList(i % 2 == 0 ? 1 : 2, Member(i % 2 == 0 ? id : id - 1));
      data.FlushGuildMemberInfo({.is_online = static_cast<uint8_t>(i % 2),
                                 .role_id = static_cast<int32_t>(1 + i * 5 % MEMBERS),
                                 .level = 50,
                                 .position = static_cast<uint8_t>(1 + i % 9)});
    }
  }
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(MemberMessages500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
