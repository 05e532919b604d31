#pragma once

#include <optional>

#include "client/game/mind/MindTables.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// A mind task row: its text with the pieces held, its reward, and the hand-in button once enough pieces are
// held, or the image of its state.
class MindTaskRender : public RenderOf<MindTaskRow> {
 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;
};

// The mind task window: the twelve tasks, recounted from the bag and re-ordered at every refresh.
class MindTaskView : public XuiBaseView {
 public:
  MindTaskView();

  ListOf<MindTaskRender>* GetList() { return task_list_ ? &*task_list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override { task_list_.reset(); }

 private:
  void FlushList();

  std::optional<ListOf<MindTaskRender>> task_list_;
};

}  // namespace ostrel
