/*
 * Shows the packs in a list that it builds on the first load and fills from GodPacketData. Each
 * flush hands the whole sorted list over again, so a pack that has just been claimed moves behind
 * the unclaimed ones.
 */
#include "client/game/godpacket/GodPacketView.h"

#include "client/audio/AudioManager.h"
#include "client/game/common/ViewName.h"
#include "client/game/godpacket/GodPacketData.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr std::string_view ROOT = "layout_god_packet";
constexpr int LIST_ZORDER = 10;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

GodPacketView::GodPacketView() : XuiBaseView(ViewName::GodPacket) {
  texture_path_list = {"res/xui/GodPacket.png", "res/xui/welfare.png"};
  config_tab = {{"GodPacket_ui_cfg", "layout_god_packet"}};
  is_any_click_close = true;
}

GodPacketView::~GodPacketView() = default;

void GodPacketView::LoadCallBack(int, int loaded_times) {
  // Without the root layout or the list's place no list is made, and FillList then does nothing.
  if (loaded_times != 1 || !ui.Has(ROOT) || !ui.FindPh("ph_packet_list")) return;
  ui.OnClick(
      "btn_close", [this] { Close(); }, true);
  list_.emplace();
  ui.Layout(ROOT).addChild(list_->CreateView(ui.Ph("ph_packet_list"), {.ui_config = ui.Ph("ph_packet_item")}),
                           LIST_ZORDER);
  list_->SetItemsInterval(ITEM_SPACE);
  list_->SetJumpDirection(ListView::Top);
  // Fills the list at once with the flags already held; later ones come through OnFlush.
  FillList();
}

void GodPacketView::OpenCallBack() {
  PlayOpenCloseSound();
}

void GodPacketView::OnFlush(const FlushParams&, int) {
  FillList();
}

void GodPacketView::CloseCallBack() {
  PlayOpenCloseSound();
}

void GodPacketView::ReleaseCallBack() {
  list_.reset();
}

void GodPacketView::FillList() {
  if (!list_ || GodPacketData::Instance == nullptr) return;
  list_->SetDataList(GodPacketData::Instance->GetSortPacketConfig());
}

}  // namespace ostrel
