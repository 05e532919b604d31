/*
 * Shows a modal dialog filled from one stored record. SetViewData replaces the record, opens the
 * dialog and flushes it, and OnFlush copies the record into the widgets. The click handlers are
 * bound once and read the record at click time, so a later SetViewData changes what OK runs
 * without binding again.
 */
#include "client/game/society/TraceDlgView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"

namespace ostrel {
namespace {

constexpr double TIP_FONT_SIZE = 22;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

TraceDlgView::TraceDlgView() {
  config_tab = {{"society_ui_cfg", "layout_trace_dlg"}};
  is_modal = true;
}

void TraceDlgView::SetViewData(TraceDlgData data) {
  // Stored before the flush, because OnFlush reads data_ and not a parameter.
  data_ = std::move(data);
  Open();
  Flush();
}

void TraceDlgView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  ui.Text("lbl_trace_name").setColor(COLOR3B::OLIVE);
  ui.Text("lbl_map_name").setColor(COLOR3B::RED);
  ui.Text("lbl_pos").setColor(COLOR3B::RED);
  ui.OnClick("btn_ok", [this] {
    // An empty callback is skipped, since calling an empty std::function throws.
    if (data_.call_back_1) data_.call_back_1();
  });
  ui.OnClick("btn_cancel", [this] { Close(); });
}

void TraceDlgView::OpenCallBack() {
  PlayOpenCloseSound();
}

void TraceDlgView::CloseCallBack() {
  PlayOpenCloseSound();
}

void TraceDlgView::OnFlush(const FlushParams&, int) {
  ui.Button("btn_ok").setTitleText(data_.btn_1_name);
  ui.Text("lbl_trace_name").setString(data_.name);
  ui.Text("lbl_map_name").setString(data_.map_name);
  ui.Text("lbl_pos").setString(std::to_string(data_.pos_x) + ":" + std::to_string(data_.pos_y));
  // An index of 2 looks up the key "TraceTip2".
  RichTextUtil::ParseRichText(ui.Rich("rich_trace_tip"),
                              Language::Text("Society", "TraceTip" + std::to_string(data_.index)),
                              TIP_FONT_SIZE, COLOR3B::OLIVE);
}

}  // namespace ostrel
