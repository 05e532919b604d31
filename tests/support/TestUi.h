#pragma once

#include <string_view>

#include "client/config/ConfigManager.h"
#include "client/config/ModuleRegistry.h"
#include "client/core/RenderUnit.h"
#include "client/gameui/StepPool.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/UiDragMgr.h"
#include "client/manager/CountDownManager.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/systool/NodeCleaner.h"
#include "support/LogCapture.h"
#include "support/TestHost.h"
#include "support/Touches.h"

namespace ostrel::test {

// All that windows and widgets need, without the start-up road or any feature: a host with the packaged data
// and art, the kernel, the tables, the stage and the window managers. Step and RunFor make frames as the
// player task does. Declare it before the windows and widgets under test, so that it outlives them.
class TestUi : public TestHost {
 public:
  explicit TestUi(const TestOptions& options = {});
  ~TestUi() override;

  // Lays a data module, such as "config/auto_new/funopen_auto", over the packaged one. Call it before the
  // module is first read.
  void WriteModule(std::string_view module_path, std::string_view json);
  // The same for a layout module: a JSON list of roots that windows can then name.
  void WriteLayout(std::string_view name, std::string_view json);

  // Steps frames until the window has built what it is building.
  void FinishLoading(const XuiBaseView& view);

  LogCapture log;

 private:
  TempDir modules_dir_;
  ModuleRegistry registry_;
  Kernel kernel_;
  NodeCleaner node_cleaner_;
  CountDownManager countdowns_;
  ConfigManager configs_;
  StepPool step_pool_;
  UiDragMgr drags_;
  RenderUnit stage_;
  ViewManager views_;
  RemindManager reminds_;
};

// One layout node from its JSON text, for a render or for XUI::GeneratorUI.
UiConfig InlineLayout(std::string_view json);

}  // namespace ostrel::test
