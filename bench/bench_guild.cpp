#include <benchmark/benchmark.h>

#include "client/events/OtherEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildListPage.h"
#include "client/game/guild/pages/GuildStoragePage.h"
#include "client/gameui/StepPool.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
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

class ReadyRole : public test::FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

// Budget: 0.5 ms for one second's war tick of the guild list page over 200 guilds, 50 of them at war: every
// war time loses a second and the list is redrawn.
void GuildListWarTick200(benchmark::State& state) {
  constexpr uint32_t GUILDS = 200;
  test::TestUi ui;
  test::ConnectedGameServer server;
  ReadyRole role;
  test::FakeItems items;
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 7;
  GuildCtrl guild;
  std::vector<GuildListEntry> entries;
  for (uint32_t id = 1; id <= GUILDS; ++id) {
    const bool at_war = id % 4 == 0;
    entries.push_back({.guild_id = id,
                       .guild_member_num = static_cast<int32_t>(id % 40),
                       .war_state = static_cast<uint8_t>(at_war ? 1 : 0),
                       .war_left_time = at_war ? 1'000'000 + static_cast<int32_t>(id) : 0,
                       .guild_name = "行会" + std::to_string(id),
                       .leader_name = "会长" + std::to_string(id),
                       .guild_level = static_cast<uint16_t>(1 + id % 5)});
  }
  server.Push(SCCurServerGuildList{.list = entries});
  GuildView& view = *guild.GetView();
  view.Open(TabIndex::guild_list);
  ui.FinishLoading(view);
  ui.RunFor(2);
  GuildListPage* page = view.GetPagePart<GuildListPage>();
  if (page == nullptr || page->GetGuildList() == nullptr || page->GetGuildList()->GetCount() < 200) {
    state.SkipWithError("the list is not built");
    return;
  }
  // A tick queues the rows' redraws in the step pool, which spreads them over frames: the tick's cost is the
  // update and every row's redraw.
  const auto tick = [&] {
    page->UpdateWarTime(-1);
    for (int i = 0; i < 2 * static_cast<int>(GUILDS) / StepPool::MAX_STEPS_PER_FRAME; ++i) {
      StepPool::Instance->Update(0, 0);
    }
  };
  for (auto _ : state) tick();
  if (!page->HasWarTimer()) state.SkipWithError("the war ended");
  // The first row at war must show what is left.
  const auto& list = GuildData::Instance->GetGuildList();
  size_t last_war = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].war_state == 1 && last_war == 0) last_war = i;
  }
  auto* row = static_cast<GuildListItem*>(page->GetGuildList()->GetItemAt(static_cast<int>(last_war) + 1));
  if (row == nullptr || !row->IsUiCreated() ||
      row->ui.Text("lbl_war_time").getString() != GuildListItem::WarTimeText(list[last_war].war_left_time)) {
    state.SkipWithError("the war time was not redrawn");
  }
}
BENCHMARK(GuildListWarTick200)->Unit(benchmark::kMicrosecond);
// Budget: 1 ms for one refresh of the depot page with both filters ticked: 160 depot items filtered by cost
// and profession into the depot grid, and 75 bag items sifted into the bag grid.
void DepotRefresh160(benchmark::State& state) {
  test::TestUi ui;
  test::ConnectedGameServer server;
  ReadyRole role;
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
  role.attrs[OBJ_ATTR::ACTOR_GUILD_CON] = 30;
  role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 75;
  ui.WriteModule("config/server/config/guild/GuildConfig", R"({"guildDepot": {
    "itemIputIn": [{"itemCircle": 0, "itemLevel": [80, 1], "addGX": {"1": 10, "2": 10}}],
    "itemGetOut": [{"itemCircle": 0, "itemLevel": [80, 1], "addGX": {"1": 20, "2": 40}}]}})");
  ItemData bag;
  test::FakeItems items;
  for (uint16_t id = 1; id <= 40; ++id) {
    ItemConfigRecord& config = items.Deliver(id);
    config.type = static_cast<uint8_t>(1 + id % 2);
    config.conds = {{.cond = UseCondition::ucLevel, .value = 10 + id},
                    {.cond = UseCondition::ucJob, .value = 1 + id % 3}};
  }
  for (uint64_t series = 1; series <= 75; ++series) {
    bag.AddOneItem({.series = {series},
                    .item_id = static_cast<uint16_t>(1 + series % 40),
                    .is_bind = static_cast<uint8_t>(series % 4 == 0)},
                   ItemGetType::OtherGetItem);
  }
  GuildCtrl guild;
  GuildView& view = *guild.GetView();
  view.Open(TabIndex::guild_storage);
  ui.FinishLoading(view);
  ui.RunFor(1);
  std::vector<ItemRecord> depot;
  for (uint64_t series = 1; series <= 160; ++series) {
    depot.push_back({.series = {1000 + series}, .item_id = static_cast<uint16_t>(1 + series % 40)});
  }
  guild.Data().SetGuildStorageList(depot);
  view.OnClickSelectBoxHandler("show_exchange");
  view.OnClickSelectBoxHandler("show_self_prof");
  ui.RunFor(0.1);
  GuildStoragePage& page = *view.storage_page;
  for (auto _ : state) {
    page.OnFlushStorageView();
    view.SetGuildStorageData();
  }
  benchmark::DoNotOptimize(page.GetStorageGrid()->GetDataList().size());
}
BENCHMARK(DepotRefresh160)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
