/*
 * Reaches the fields of a scene record by name or slot. Each FindField compares the name with the
 * fields of its own class and passes the rest to its base, so a search ends in BaseVo, whose empty
 * VoField means that no class declares the name. The named GetAttr and SetAttr start from that
 * search and fall back to extra_fields_ for such names. GetNumber and GetText narrow what GetAttr
 * finds to one kind, and MainRoleVo reads its role and server ids through GetNumber.
 */
#include "client/game/vo/BaseVo.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace ostrel {

// The Has test keeps a stored 0 apart from an absent slot, since VoSlots::Get answers 0 for both.
std::optional<double> BaseVo::GetAttr(int slot) const {
  if (!attr.Has(slot)) return std::nullopt;
  return attr.Get(slot);
}

std::optional<VoValue> BaseVo::GetAttr(std::string_view name) const {
  const VoField field = FindConstField(name);
  // A declared name is settled here even when its optional field is empty: the result is then
  // absent and extra_fields_ is not searched.
  if (field.IsDeclared()) return field.Get();
  const auto extra = extra_fields_.find(name);
  if (extra == extra_fields_.end()) return std::nullopt;
  return extra->second;
}

void BaseVo::SetAttr(std::string_view name, VoValue value) {
  const VoField field = FindField(name);
  if (!field.IsDeclared()) {
    // An undeclared name takes a value of either kind, and a later call replaces it, even a number
    // by a text.
    extra_fields_.insert_or_assign(std::string(name), std::move(value));
  } else if (!field.Set(value)) {
    ErrorLog("[BaseVo] a value of the wrong kind for the field", name);
  }
}

double BaseVo::GetNumber(std::string_view name) const {
  const std::optional<VoValue> value = GetAttr(name);
  if (!value) return 0;
  // A double holds whole numbers exactly only up to 2^53, so an obj_id of 9007199254740993 would
  // read as 9007199254740992. Use GetAttr where each digit of a large id counts.
  if (const auto* whole = std::get_if<int64_t>(&*value)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(&*value)) return *real;
  return 0;
}

std::string BaseVo::GetText(std::string_view name) const {
  const std::optional<VoValue> value = GetAttr(name);
  if (!value) return "";
  // Numbers are not formatted here: GetText("pos_x") gives "" whatever the position is.
  if (const auto* text = std::get_if<std::string>(&*value)) return *text;
  return "";
}

VoField BaseVo::FindField(std::string_view name) {
  if (name == "obj_id") return VoField(obj_id);
  if (name == "obj_key") return VoField(obj_key);
  if (name == "entity_type") return VoField(entity_type);
  // The parameter hides the member of the same name, so the member needs this->.
  if (name == "name") return VoField(this->name);
  if (name == "pos_x") return VoField(pos_x);
  if (name == "pos_y") return VoField(pos_y);
  if (name == "dir") return VoField(dir);
  return {};
}

VoField RoleVo::FindField(std::string_view name) {
  if (name == "name_color") return VoField(name_color);
  if (name == "guild_name") return VoField(guild_name);
  if (name == "partner_name") return VoField(partner_name);
  return BaseVo::FindField(name);
}

namespace {

// The whole number of a field read by name, 0 when it is absent or lies outside [low, high]: a value set by
// name may be anything, and a cast of a number out of range is undefined.
template <class T>
T WholeIn(const BaseVo& vo, std::string_view name, int64_t low, int64_t high) {
  // For role_id, 4294967297 is above the uint32_t range and gives 0, where a plain cast would wrap
  // it to 1; -5 is below the range and gives 0 too.
  const int64_t whole = ToInt64(vo.GetNumber(name)).value_or(0);
  return whole >= low && whole <= high ? static_cast<T>(whole) : T{0};
}

}  // namespace

// No FindField in the chain knows "role_id", so the value comes from extra_fields_, where SetAttr
// put it. It has to be set as a number: the text "12" reads as 0.
uint32_t MainRoleVo::RoleId() const {
  return WholeIn<uint32_t>(*this, "role_id", 0, std::numeric_limits<uint32_t>::max());
}

int MainRoleVo::CreateServerId() const {
  return WholeIn<int>(*this, "create_server_id", std::numeric_limits<int>::min(),
                      std::numeric_limits<int>::max());
}

std::string MainRoleVo::RoleIdText() const {
  const uint32_t role_id = RoleId();
  return role_id != 0 ? std::to_string(role_id) : "";
}

// The step guard and escort members have no name here and are used as members only; a SetAttr with
// one of their names would make a separate entry in extra_fields_ and leave the member as it was.
VoField MainRoleVo::FindField(std::string_view name) {
  if (name == "server_id") return VoField(server_id);
  if (name == "scene_id") return VoField(scene_id);
  if (name == "scene_name") return VoField(scene_name);
  if (name == "map_name") return VoField(map_name);
  if (name == "fb_id") return VoField(fb_id);
  if (name == "pet_obj_id") return VoField(pet_obj_id);
  return RoleVo::FindField(name);
}

VoField MonsterVo::FindField(std::string_view name) {
  if (name == "owner_name") return VoField(owner_name);
  if (name == "name_color") return VoField(name_color);
  if (name == "monster_race") return VoField(monster_race);
  if (name == "monster_type") return VoField(monster_type);
  if (name == "monster_id") return VoField(monster_id);
  if (name == "owner_obj_id") return VoField(owner_obj_id);
  if (name == "is_hide_name") return VoField(is_hide_name);
  return BaseVo::FindField(name);
}

VoField NpcVo::FindField(std::string_view name) {
  if (name == "npc_id") return VoField(npc_id);
  if (name == "npc_type") return VoField(npc_type);
  if (name == "task_state") return VoField(task_state);
  if (name == "is_special_model") return VoField(is_special_model);
  return BaseVo::FindField(name);
}

// The fields item_type, level, color and fall_time are optional, so GetAttr reports them absent
// until they are set, while the other fields here read as 0 from the start. GetNumber gives 0 in
// both cases.
VoField FallItemVo::FindField(std::string_view name) {
  if (name == "item_id") return VoField(item_id);
  if (name == "item_num") return VoField(item_num);
  if (name == "item_type") return VoField(item_type);
  if (name == "level") return VoField(level);
  if (name == "icon_id") return VoField(icon_id);
  if (name == "color") return VoField(color);
  if (name == "is_remind") return VoField(is_remind);
  if (name == "lock_time") return VoField(lock_time);
  if (name == "fall_time") return VoField(fall_time);
  if (name == "zhuanshen_level") return VoField(zhuanshen_level);
  if (name == "quanghua_level") return VoField(quanghua_level);
  if (name == "zhuan") return VoField(zhuan);
  return BaseVo::FindField(name);
}

VoField GatherVo::FindField(std::string_view name) {
  if (name == "gather_id") return VoField(gather_id);
  if (name == "param") return VoField(param);
  return BaseVo::FindField(name);
}

VoField EffectObjVo::FindField(std::string_view name) {
  if (name == "deliverer_obj_id") return VoField(deliverer_obj_id);
  // An enum field travels as its number: it is read as a whole number and set from one.
  if (name == "effect_type") return VoField(effect_type);
  if (name == "effect_id") return VoField(effect_id);
  if (name == "target_pos_x") return VoField(target_pos_x);
  if (name == "target_pos_y") return VoField(target_pos_y);
  if (name == "remain_time") return VoField(remain_time);
  return BaseVo::FindField(name);
}

VoField SpecialVo::FindField(std::string_view name) {
  if (name == "model_id") return VoField(model_id);
  return BaseVo::FindField(name);
}

VoField DecorationVo::FindField(std::string_view name) {
  if (name == "decoration_id") return VoField(decoration_id);
  return BaseVo::FindField(name);
}

}  // namespace ostrel
