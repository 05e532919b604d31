/*
 * Connects the marriage messages with the views and dialogs. An incoming state either raises a
 * notice of failure or is stored and shown in the propose view, while a confirmed chat link sends
 * a request back.
 */
#include "client/game/marry/MarryCtrl.h"

#include "client/config/Language.h"
#include "client/game/effect/ParticleEffectSys.h"
#include "client/game/marry/MarryOpenView.h"
#include "client/game/marry/MarryProposeView.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/Markup.h"

namespace ostrel {
namespace {

constexpr std::string_view FLOWER_EFFECT = "Effect_Fly_Flower";

}  // namespace

MarryCtrl::MarryCtrl(MarrySystemConfig config)
    : Singleton(this, "MarryCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<MarryData>(std::move(config))),
      open_view_(NewView<MarryOpenView>()),
      propose_view_(NewView<MarryProposeView>()) {
  RegisterProtocol(&MarryCtrl::OnSCToMarryState);
  RegisterProtocol(&MarryCtrl::OnSCFlyFlower);
}

MarryCtrl::~MarryCtrl() = default;

void MarryCtrl::ReqMarryMsg(uint8_t type, uint32_t params, uint8_t result) {
  CSMarryRequest{.type = type, .params = params, .result = result}.EncodeAndSend();
}

void MarryCtrl::OnSCToMarryState(const SCToMarryState& protocol) {
  // Set for both outcomes, before the failure branch returns.
  propose_view_->SetIsSucc(protocol.isSucc);
  if (protocol.isSucc == 0) {
    Alert& alert = FreshAlert();
    alert.UseOne();
    // The label is rich text, so the player's name is escaped to keep its characters from being
    // read as markup.
    alert.SetLableString(Language::Format("Marry", "NoSuccAlert", RichTextUtil::Escape(protocol.name)));
    alert.SetOkString(Language::Text("Common", "Confirm"));
    alert.Open();
    return;
  }
  // Stored before the view opens and flushes, so the new proposal is in place by then.
  data_->SetProposeInfo(protocol);
  propose_view_->Open();
  propose_view_->Flush();
}

void MarryCtrl::OnSCFlyFlower(const SCFlyFlower&) {
  if (ParticleEffectSys::Instance == nullptr) return;
  ParticleEffectSys::Instance->PlayEffect(ParticleEffectSys::GetEffectConfig(FLOWER_EFFECT), FLOWER_EFFECT,
                                          nullptr, FLOWER_EFFECT);
}

void MarryCtrl::OnOpenAlert(int link_type) {
  if (link_type != LINK_AGREEMENT && link_type != LINK_FORCE) return;
  Alert& alert = FreshAlert();
  alert.SetLableString(Language::Text("Marry", link_type == LINK_AGREEMENT ? "alertStr1" : "alertStr2"));
  alert.SetOkString(Language::Text("Common", "Confirm"));
  alert.SetCancelString(Language::Text("Common", "Cancel"));
  // Turns link 800 into 1 and link 801 into 2.
  const auto params = static_cast<uint32_t>(link_type - (LINK_AGREEMENT - 1));
  // Captures only the number, so the callback does not depend on this controller.
  alert.SetOkFunc([params] { ReqMarryMsg(2, params); });
  alert.Open();
}

// Every dialog starts from a clean one, so a one-button notice never leaves its look or callbacks behind.
Alert& MarryCtrl::FreshAlert() {
  // This destroys the previous dialog, so a reference or a GetAlert pointer from before must not
  // be used any more.
  alert_ = NewView<Alert>();
  return *alert_;
}

}  // namespace ostrel
