/*
 * Swaps a banner's three images to match the band that the role's level falls in. ShowLevel does
 * the drawing and is reached two ways: from OnFlush, which reads the level from RolePort, and from
 * the observer connected in OpenCallBack, which takes it from the change itself. Both close the
 * window above MAX_LEVEL before drawing anything. The observer lasts from opening to closing, and
 * has_slid_in_ limits the slide to one per opening.
 */
#include "client/game/funcopenpreview/ForeShowView.h"

#include <string>

#include "client/config/ConfigManager.h"
#include "client/game/common/ResPathFolders.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/actions/Actions.h"
#include "engine/base/Json.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

std::string BandImage(std::string_view stem, int band) {
  return ResPath::GetForeShow(std::string(stem) + std::to_string(band));
}

int RoleLevel() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
}

}  // namespace

ForeShowView::ForeShowView(std::vector<ForeShowBand> bands) : bands_(std::move(bands)) {
  texture_path_list = {"res/xui/foreshow.png"};
  config_tab = {{"foreshow_ui_cfg", "layout_foreshow"}};
  can_penetrate = true;  // The banner lies over the main screen without taking its touches.
}

std::vector<ForeShowBand> ForeShowView::BandsFromJson(const Json& table) {
  std::vector<ForeShowBand> bands;
  for (const Json& row : table["bands"].Items()) {
    // A band's number is its place among the kept rows, so a skipped row lowers the number, and
    // with it the image names, of the rows after it.
    if (!row["min_level"].IsNumber() || !row["max_level"].IsNumber()) continue;
    bands.push_back({.min_level = row["min_level"].AsInt(),
                     .max_level = row["max_level"].AsInt(),
                     .pos = {row["pos"]["x"].AsDouble(), row["pos"]["y"].AsDouble()}});
  }
  return bands;
}

std::vector<ForeShowBand> ForeShowView::LoadBands() {
  if (ConfigManager::Instance == nullptr) return {};
  return BandsFromJson(ConfigManager::Instance->GetAutoConfig("foreshow_auto"));
}

std::optional<int> ForeShowView::FindBand(int level) const {
  for (size_t i = 0; i < bands_.size(); ++i) {
    // Both ends belong to the band, and the first match wins if bands overlap. A level in a gap
    // gives none, which hides the panel.
    if (level >= bands_[i].min_level && level <= bands_[i].max_level) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

void ForeShowView::LoadCallBack(int, int) {
  ui.Layout("layout_panel").setVisible(false);
}

void ForeShowView::OpenCallBack() {
  level_observer_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) {
    if (change.slot != OBJ_ATTR::CREATURE_LEVEL) return;
    const int level = static_cast<int>(change.value);
    if (level > MAX_LEVEL) return Close();
    for (size_t i = 0; i < bands_.size(); ++i) {
      // Just the level right after a band's end matches: a band up to 19 flies its sign at 20 and
      // not again at 21.
      if (level == bands_[i].max_level + 1) FlySign(static_cast<int>(i) + 1);
    }
    ShowLevel(level);
  });
  Flush();
}

void ForeShowView::OnFlush(const FlushParams&, int) {
  const int level = RoleLevel();
  if (level > MAX_LEVEL) return Close();
  ShowLevel(level);
}

void ForeShowView::ShowLevel(int level) {
  if (!ui.Has("layout_panel")) return;
  XLayout& panel = ui.Layout("layout_panel");
  shown_band_ = FindBand(level);
  if (!shown_band_) {
    panel.setVisible(false);
    return;
  }
  ui.Image("img_desc").loadTexture(BandImage("foreshow_desc_", *shown_band_));
  ui.Image("img_band_bg").loadTexture(BandImage("foreshow_bg_", *shown_band_));
  ui.Image("img_band_txt").loadTexture(BandImage("foreshow_txt_", *shown_band_));
  panel.setVisible(true);
  // Later calls only swap the images, so a panel that was hidden in a gap comes back without a
  // second slide.
  if (has_slid_in_) return;
  has_slid_in_ = true;
  panel.setPosition(PANEL_FROM);
  panel.setOpacity(0);
  // Both actions run together, so the panel is fully opaque halfway through its one-second move.
  panel.runAction(Spawn::create({MoveTo::create(SLIDE_SECONDS, PANEL_TO), FadeIn::create(FADE_SECONDS)}));
}

void ForeShowView::FlySign(int band) {
  XLayout* root = GetRootNode();
  if (root == nullptr) return;
  auto sign = XImage::create(BandImage("foreshow_txt_", band));
  sign->setName("img_fly_sign");
  sign->setPosition(SIGN_FROM);
  root->addChild(sign);
  // The sign flies for a second, doubles its size at once on arrival, stays half a second, then
  // hides and removes itself. Bands count from 1, hence the - 1.
  sign->runAction(Sequence::create({MoveTo::create(FLY_SECONDS, bands_[static_cast<size_t>(band) - 1].pos),
                                    ScaleTo::create(0, SIGN_SCALE), DelayTime::create(SIGN_HIDE_SECONDS),
                                    Hide::create(), RemoveSelf::create()}));
}

void ForeShowView::CloseCallBack() {
  level_observer_.Reset();
  has_slid_in_ = false;
}

void ForeShowView::ReleaseCallBack() {
  level_observer_.Reset();
  shown_band_.reset();
  has_slid_in_ = false;
}

}  // namespace ostrel
