/*
 * Turns a JSON table into a map from NPC id to greeting and services, and answers page text,
 * button marks and windows from it. Rows are checked once, while the map is built, so Marks can
 * write labels and functions into the markup without escaping them. The lookups change nothing and
 * give an empty answer for an unknown NPC. The function name that Marks puts in a button is the
 * one that Serve matches.
 */
#include "testserver/game/handlers/NpcServices.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "testserver/Files.h"

namespace ostrel::testserver {
namespace {

// A function name goes into a button mark between "@" and ">"; a label up to its "/".
bool FitsAMark(std::string_view text, std::string_view forbidden) {
  return !text.empty() && text.find_first_of(forbidden) == std::string_view::npos;
}

// The whole key must be a positive number: "21" gives 21, while "21a" stops before the end, "0"
// fails the range test and a number too large for int sets the error.
std::optional<int> NpcId(std::string_view key) {
  int id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (error != std::errc() || end != key.data() + key.size() || id <= 0) return std::nullopt;
  return id;
}

}  // namespace

NpcServices NpcServices::Load() {
  const std::optional<Json> fixture =
      ReadJsonFile(PackagedPath("fixtures/npc_services.json", "src/testserver/fixtures/npc_services.json"));
  if (!fixture) {
    ErrorLog("the NPC services fixture cannot be read: no NPC offers a service");
    return {};
  }
  return NpcServices(*fixture);
}

NpcServices::NpcServices(const Json& table) {
  for (const auto& [key, row] : table["npcs"].Members()) {
    const std::optional<int> npc_id = NpcId(key);
    if (!npc_id) {
      ErrorLog("NPC services: no NPC id:", key);
      continue;
    }
    Npc npc{.greeting = row["greeting"].AsString()};
    // The greeting is the page's description, which ends at the first "<" of the dialog markup.
    if (npc.greeting.find_first_of("<>") != std::string::npos) {
      ErrorLog("NPC services: a greeting with a mark of the dialog markup, NPC", *npc_id);
      continue;
    }
    for (const Json& service : row["services"].Items()) {
      const std::string label = service["label"].AsString();
      const std::string func = service["func"].AsString();
      const int view_type = service["view_type"].AsInt();
      // The window number must fit the uint8_t it is cast to below: 256 would become 0. One bad
      // service is dropped alone, and the NPC keeps its others.
      if (!FitsAMark(label, "/<>") || !FitsAMark(func, "<>@/_") || view_type <= 0 || view_type > 0xFF) {
        ErrorLog("NPC services: a bad service of NPC", *npc_id);
        continue;
      }
      npc.services.push_back({label, func, static_cast<uint8_t>(view_type)});
    }
    // An NPC left with neither a service nor a greeting gets no entry. Keys that parse to the same
    // id, such as "21" and "021", share one entry, and the later row replaces the earlier.
    if (!npc.services.empty() || !npc.greeting.empty()) npcs_[*npc_id] = std::move(npc);
  }
}

std::string NpcServices::Greeting(int npc_id) const {
  const auto npc = npcs_.find(npc_id);
  return npc == npcs_.end() ? std::string() : npc->second.greeting;
}

std::string NpcServices::Marks(int npc_id) const {
  std::string marks;
  const auto npc = npcs_.find(npc_id);
  if (npc == npcs_.end()) return marks;
  for (const Service& service : npc->second.services) {
    marks += fmt::format("<#BN{}/b@{}>", service.label, service.func);
  }
  return marks;
}

std::optional<SCOpenView> NpcServices::Serve(int npc_id, std::string_view func) const {
  const auto npc = npcs_.find(npc_id);
  if (npc == npcs_.end()) return std::nullopt;
  const auto& services = npc->second.services;
  // The search is within this NPC's own services; if two share a function, the first in the
  // table's order answers.
  const auto service = std::ranges::find(services, func, &Service::func);
  if (service == services.end()) return std::nullopt;
  return SCOpenView{.view_type = service->view_type, .npcId = static_cast<uint16_t>(npc_id)};
}

}  // namespace ostrel::testserver
