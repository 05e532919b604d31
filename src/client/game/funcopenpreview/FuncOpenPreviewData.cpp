/*
 * Holds the preview rows by id and the current id, and tells the listeners whenever that id is set
 * or Notify is called. Load takes the sheet from the configuration and FromJson turns it into the
 * table the constructor keeps.
 */
#include "client/game/funcopenpreview/FuncOpenPreviewData.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {

FuncOpenPreviewData::FuncOpenPreviewData(Table table)
    : Singleton(this, "FuncOpenPreviewData"), table_(std::move(table)) {}

const PreviewRow* FuncOpenPreviewData::getFuncConfig(int id) const {
  const auto found = table_.find(id);
  // The pointer leads into table_, so it must not outlive this object. It is null for an id
  // without a row, such as CHAIN_END.
  return found != table_.end() ? &found->second : nullptr;
}

void FuncOpenPreviewData::OnSetCurrId(int id) {
  // The id is stored without looking for its row, and setting the same id again still notifies.
  funcId = id == 0 ? 1 : id;
  Notify();
}

FuncOpenPreviewData::Table FuncOpenPreviewData::FromJson(const Json& sheet) {
  Table table;
  for (const auto& [key, row] : sheet.Members()) {
    PreviewRow preview{.id = row["id"].AsInt(),
                       .icon = row["icon"].AsString(),
                       .showText = row["showText"].AsString(),
                       .limitText = row["limitText"].AsString(),
                       .ShowLevel = row["ShowLevel"].AsInt(),
                       .ClickLevel = row["ClickLevel"].AsInt(),
                       .OpenViewName = row["OpenViewName"].AsString(),
                       .param1 = row["param1"].AsString(),
                       .nextId = row["nextId"].AsInt(),
                       .StartGuideId = row["StartGuideId"].AsInt()};
    if (row["openType"].IsNumber()) preview.openType = OpenType{row["openType"].AsInt()};
    if (row["OpenIndex"].IsNumber()) preview.OpenIndex = row["OpenIndex"].AsInt();
    // Text that is present but empty is kept apart from a missing FlyNode, as the two are claimed
    // differently.
    if (row["FlyNode"].IsString()) preview.FlyNode = row["FlyNode"].AsString();
    if (preview.id <= 0 || preview.id == CHAIN_END) {
      ErrorLog("[FuncOpenPreviewData] a preview without a usable id is left out:", key);
      continue;
    }
    // When two rows share an id, the later one replaces the earlier.
    table[preview.id] = std::move(preview);
  }
  return table;
}

FuncOpenPreviewData::Table FuncOpenPreviewData::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetAutoConfig("func_open_preview_auto")["funcOpenConfig"]);
}

}  // namespace ostrel
