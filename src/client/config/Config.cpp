/*
 * Reads the client's constant tables from their JSON modules and turns rows into typed values.
 * Table and Row find the data, NumberRow and TextRow give nothing for a row they cannot use, and
 * the public queries decide what such a gap means. Nothing is kept here between calls: lookups go
 * through ModuleRegistry::Load again.
 */
#include "client/config/Config.h"

#include <limits>

#include "client/config/BuildFlags.h"
#include "client/config/JsonRows.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "engine/base/TableFlag.h"
#include "engine/base/Text.h"

namespace ostrel::Config {
namespace {

Json Table(std::string_view name) {
  return ModuleRegistry::Load(ModulePath::CLIENT_CONSTANTS)[name];
}

// Rows are keyed by the id in decimal: 42 is looked up as "42".
Json Row(std::string_view table, int id) {
  return Table(table)[std::to_string(id)];
}

std::optional<int> NumberRow(std::string_view table, int id) {
  return ReadOptionalNumber(Row(table, id));
}

std::optional<std::string> TextRow(std::string_view table, int id) {
  const Json row = Row(table, id);
  return row.IsString() ? std::optional(row.AsString()) : std::nullopt;
}

// Entry i of the list sets bit i when it is 1, so [1, 0, 1] gives 1 + 4 = 5. Entries after the
// 32nd are ignored.
uint32_t PackFlags(const Json& flags) {
  uint32_t bits = 0;
  for (size_t i = 0; i < std::numeric_limits<uint32_t>::digits; ++i) {
    if (flags.At(i).AsInt() == 1) bits |= 1U << i;
  }
  return bits;
}

// `choice` holds the item index and then the percentage: [2, 50] selects the second item and acts
// at 50 percent.
RecoveryLine ReadRecoveryLine(const Json& items, const Json& choice) {
  RecoveryLine line{.items = {}, .item_index = choice.At(0).AsInt(1), .hp_percent = choice.At(1).AsInt()};
  for (const Json& row : items.Items()) {
    line.items.push_back({row["id"].AsInt(), row["name"].AsString(), row["cdTime"].AsInt(),
                          TableFlag(row["canShop"]), TableFlag(row["changeHpUseOne"])});
  }
  return line;
}

}  // namespace

std::optional<int> AutoUseItem(int item_id) {
  return NumberRow("AutoUseItem", item_id);
}

std::optional<std::string> AutoUseItemCommon(int item_id) {
  return TextRow("AutoUseItemCommon", item_id);
}

bool GetItemUseItem(int item_id) {
  // A missing row gives an empty optional, which does not equal 1, so the answer is false.
  return NumberRow("GetItemUseItem", item_id) == 1;
}

namespace {

// A cue needs a voice; a row without one is no cue.
std::optional<VoiceCue> ReadVoiceCue(const Json& row) {
  if (!row["effect"].IsNumber()) return std::nullopt;
  return VoiceCue{.effect = row["effect"].AsInt(), .interval = row["interval"].AsDouble()};
}

}  // namespace

std::optional<VoiceCue> WelcomeEffect() {
  // This table is itself the row, with no id in between.
  return ReadVoiceCue(Table("WelcomeEffect"));
}

std::optional<VoiceCue> PreviewEffect(int preview_id) {
  return ReadVoiceCue(Row("PreviewEffect", preview_id));
}

bool FirstOpenEffect(int item_id) {
  return NumberRow("FirstOpenEffect", item_id) == 1;
}

bool AutoFlyTask(int task_id) {
  return TableFlag(Row("AutoFlyTask", task_id));
}

std::optional<TaskFlyType> TaskFly(int task_id) {
  const auto type = NumberRow("TaskFly", task_id);
  // The number is cast as it stands, so the table has to keep to the values of TaskFlyType.
  return type ? std::optional(static_cast<TaskFlyType>(*type)) : std::nullopt;
}

std::optional<std::string> TaskTips(int task_id) {
  return TextRow("TaskTips", task_id);
}

std::optional<int> TaskSort(int task_id) {
  return NumberRow("TaskSort", task_id);
}

bool NotAutoTaskFb(int scene_id) {
  // Here a 0 in the table means yes. A scene without a row still gives false, since an empty
  // optional does not equal 0.
  return NumberRow("NotAutoTaskFb", scene_id) == 0;
}

bool NotPingbiGuild(int scene_id) {
  return NumberRow("NotPingbiGuild", scene_id) == 1;
}

bool CanNotSelect(int monster_id) {
  return NumberRow("CanNotSelect", monster_id) == 1;
}

Decoration decoration(int decoration_id) {
  const Json row = ModuleRegistry::Load(ModulePath::DECORATIONS)[std::to_string(decoration_id)];
  if (row.IsNull()) {
    ErrorLog(fmt::format("decoration_config not find, decoration_id:{}", decoration_id));
  } else if (!row["id"].ToNumber()) {
    ErrorLog(fmt::format("decoration_config resid == nil decoration_id:{}", decoration_id));
  }
  // Reached after either log line too; a missing row ends as look 1 at scale 1, with no name and
  // no effect.
  return {row["id"].AsInt(1), row["name"].AsString(), row["scale"].AsDouble(1), row["effect_id"].AsInt()};
}

int ExpFbSummonMagePrice() {
  return Table("ExpFbSummonMage")["ingots"].AsInt();
}

std::string CommonCharge() {
  return Table("CommonCharge").AsString();
}

std::string ExamineCharge() {
  return Table("ExamineCharge").AsString();
}

std::vector<int> ChargeAmounts(std::string_view operator_list) {
  // The fields split off below are views into this copy, so it has to outlive the loop.
  std::string list(operator_list);
  // A review build ignores the operator's list. The default list replaces an empty one only, so a
  // list of nothing but faulty fields gives no amounts.
  if (IS_EXAMINE) {
    list = ExamineCharge();
  } else if (list.empty()) {
    list = CommonCharge();
  }
  std::vector<int> amounts;
  for (const std::string_view field : SplitText(list, ",")) {
    // Text that is no number becomes 0 and is dropped like zero and negative amounts:
    // "60,x,-5,300" gives 60 and 300 and logs twice.
    const int amount = ToInt(ParseNumber(field).value_or(0)).value_or(0);
    if (amount > 0) {
      amounts.push_back(amount);
    } else {
      ErrorLog("not a recharge amount:", field);
    }
  }
  return amounts;
}

RecoveryItem RecoveryLine::ItemAt(int index) const {
  if (items.empty()) return {};
  // With three items, index 3 gives the third, while 0, -1 and 4 give the first. The list is not
  // empty here, so front() is valid.
  return index >= 1 && std::cmp_less_equal(index, items.size()) ? items[index - 1] : items.front();
}

SettingDefaults Setting() {
  const Json table = Table("Setting");
  SettingDefaults defaults;
  defaults.CheckBoxValue = PackFlags(table["CheckBoxValue"]);
  defaults.DefineSkillUserState = PackFlags(table["DefineSkillUserState"]);
  // Sound lists the effects first and the music second.
  defaults.effect_percent = table["Sound"].At(0).AsInt();
  defaults.music_percent = table["Sound"].At(1).AsInt();
  for (const Json& items : table["HpItem"].Items()) {
    // The key is built before the push: the first list of HpItem goes with RecoveryHp1, the second
    // with RecoveryHp2.
    const Json choice = table[fmt::format("RecoveryHp{}", defaults.recovery_lines.size() + 1)];
    defaults.recovery_lines.push_back(ReadRecoveryLine(items, choice));
  }
  defaults.PickUpEqLvIndex = table["PickUpEqLvIndex"].AsInt(1);
  for (const Json& row : table["EquipLvList"].Items()) {
    defaults.EquipLvList.push_back({row["id"].AsInt(), row["name"].AsString()});
  }
  return defaults;
}

}  // namespace ostrel::Config
