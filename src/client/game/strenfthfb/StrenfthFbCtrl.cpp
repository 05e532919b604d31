/*
 * Owns the challenge's data and views and connects them to the server and the scene. A checkpoint
 * notice goes into the data first; then the main view and an open sweep tip are flushed, so that
 * they read the new values, and a result goes on to the dungeon controller. The end of a scene
 * change opens or closes the guide panel by the scene's id.
 */
#include "client/game/strenfthfb/StrenfthFbCtrl.h"

#include "client/events/SceneEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ScenePort.h"
#include "engine/base/Log.h"

namespace ostrel {

StrenfthFbCtrl::StrenfthFbCtrl(std::optional<ChallengeFubenCfg> table)
    : Singleton(this, "StrenfthFbCtrl"),
      data_(std::make_unique<StrenfthFbData>(std::move(table))),
      view_(NewView<StrenfthFbView>()),
      sweep_tips_(NewView<StrenfthFbSweepTips>()),
      chest_tips_(NewView<StrenfthFbChestTips>()),
      guide_view_(NewView<StrenfthFbGuideView>()) {
  RegisterProtocol(&StrenfthFbCtrl::OnBraveCheckpoints);
  Bind(SceneEventType::SCENE_CHANGE_COMPLETE, [this](int, int) { OnSceneChangeComplete(); });
}

StrenfthFbCtrl::~StrenfthFbCtrl() {
  // The views go before the data they read, in the reverse of their construction.
  guide_view_.reset();
  chest_tips_.reset();
  sweep_tips_.reset();
  view_.reset();
  data_.reset();
}

void StrenfthFbCtrl::OpenSweepTipsView() {
  sweep_tips_->Flush();
  sweep_tips_->Open();
}

void StrenfthFbCtrl::OnSceneChangeComplete() {
  if (ViewManager::Instance == nullptr) return;
  if (ScenePort::Get().GetSceneId() == SCENE_ID) {
    ViewManager::Instance->Open(ViewName::StrenfthFbGuide);
  } else {
    ViewManager::Instance->Close(ViewName::StrenfthFbGuide);
  }
}

void StrenfthFbCtrl::SendBraveMakingBreakthroughReq(int information_id, int treasure_box_id) {
  // Both values travel as one byte, so they must lie in 0 to 255; 256 would be sent as 0.
  CSBraveMakingBreakthroughReq{.information_id = static_cast<uint8_t>(information_id),
                               .treasure_box_id = static_cast<uint8_t>(treasure_box_id)}
      .EncodeAndSend();
}

void StrenfthFbCtrl::OnBraveCheckpoints(const SCBraveCheckpoints& notice) {
  const StrenfthFbData::BraveCheckpoints& record = data_->SetBraveCheckpoints(notice);
  view_->Flush();
  if (sweep_tips_->IsOpen()) sweep_tips_->Flush();
  // Only a result notice carries an outcome; a notice of another kind must not report the last one again.
  if (record.checkpoint_data == 2) {
    if (FubenCtrl::Instance != nullptr) FubenCtrl::Instance->SetStrengthFbResult(record.result);
  } else if (record.checkpoint_data != 1) {
    // The data has stored this kind by now, but left its counts and its result as they were.
    Log("[StrenfthFbCtrl] a checkpoint notice of kind", static_cast<int>(record.checkpoint_data),
        "carries nothing");
  }
}

}  // namespace ostrel
