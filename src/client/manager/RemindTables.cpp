/*
 * Builds the reminder tables from the JSON of a config module. ParseRemindTables reads the plain
 * groups, derives the union groups from them and then reads the limits; LoadRemindTables feeds it
 * the two parts of the module.
 */
#include "client/manager/RemindTables.h"

#include <initializer_list>
#include <string_view>

#include "client/config/ModuleRegistry.h"
#include "client/game/common/RemindGroupName.h"
#include "client/game/common/TabIndex.h"
#include "engine/base/Json.h"

namespace ostrel {
namespace {

constexpr std::string_view REMIND_MODULE = "config/remind";

void AddUnion(RemindTables& tables, std::string_view target,
              std::initializer_list<std::string_view> sources) {
  // This reference stays valid although the loop may insert further groups, since a std::map does
  // not move its elements. A source that is not in the table becomes an empty group and adds
  // nothing.
  auto& members = tables.groups[std::string(target)];
  for (const std::string_view source : sources) {
    const auto& added = tables.groups[std::string(source)];
    members.insert(added.begin(), added.end());
  }
}

}  // namespace

RemindTables ParseRemindTables(const Json& remind_group, const Json& remind_limit) {
  RemindTables tables;
  for (const auto& [group, members] : remind_group.Members()) {
    for (const Json& member : members.Items()) tables.groups[group].insert(member.AsString());
  }

  using namespace RemindGroupName;
  // The unions copy the members that their sources have at this point, so they must come after the
  // loop that fills the groups. A reminder found in several sources is held once, as the members
  // are a set.
  AddUnion(tables, AllEquipment, {Hallow, EquipmentComposeView});
  AddUnion(tables, AllWelfare, {WelfareView, ActiveDegreeView});
  AddUnion(tables, FuncControl,
           {EquipmentComposeView, Compose, WingView, SpecialRing, Achieve, GuildView, MarsView, GodEquip,
            RuneView});

  for (const auto& [name, limit] : remind_limit.Members()) {
    tables.limits[name] = {limit["view"].AsString(), TabIndex::Find(limit["index"].AsString())};
  }
  return tables;
}

RemindTables LoadRemindTables() {
  const Json module = ModuleRegistry::Load(REMIND_MODULE);
  return ParseRemindTables(module["RemindGroup"], module["RemindLimit"]);
}

}  // namespace ostrel
