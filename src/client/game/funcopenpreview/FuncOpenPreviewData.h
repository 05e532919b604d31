#pragma once

// The chain of next-function previews (the export func_open_preview_auto) and the current one, saved on the
// server with the tutorial's progress.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Json;

enum class OpenType { openView = 1, Fly = 2 };

struct PreviewRow {
  int id = 0;
  std::string icon;  // The guide images "<icon>_icon" and "<icon>_name".
  std::string showText;
  std::string limitText;
  int ShowLevel = 0;
  int ClickLevel = 0;
  std::optional<OpenType> openType;  // None for an ordinary preview.
  std::string OpenViewName;
  std::optional<int> OpenIndex;
  std::string param1;  // Of a Fly preview: numbers, the second and third the teleport's.
  int nextId = 0;
  std::optional<std::string> FlyNode;  // Empty text: claimed without a flight.
  int StartGuideId = 0;
};

class FuncOpenPreviewData : public Singleton<FuncOpenPreviewData> {
 public:
  using Table = std::map<int, PreviewRow>;
  using Listener = std::function<void(int func_id)>;
  // The id saved once the last preview is claimed: no row has it (a row of this id is left out), and it fits
  // the 16 bits the server keeps.
  static constexpr int CHAIN_END = 0xFFFF;

  explicit FuncOpenPreviewData(Table table);

  int getCurFuncId() const { return funcId; }
  const PreviewRow* getFuncConfig(int id) const;
  // 0 becomes 1; every listener hears of the new id.
  void OnSetCurrId(int id);
  void Notify() { listeners_.Emit(funcId); }
  Subscription ListenerTaskChange(Listener listener) { return listeners_.Connect(std::move(listener)); }

  static Table FromJson(const Json& sheet);
  static Table Load();

 private:
  Table table_;
  int funcId = 1;
  Signal<int> listeners_;
};

}  // namespace ostrel
