#include "client/game/funcopenpreview/FuncOpenPreviewView.h"

#include <sstream>

#include "client/config/Config.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/map/MapCtrl.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/ports/GuidePort.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "client/systool/TimerQuest.h"
#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double FLY_SECONDS = 0.5;

// The numbers of a comma-separated text; what is not a number reads as 0.
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> numbers;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, ',');) {
    try {
      numbers.push_back(std::stoi(item));
    } catch (const std::exception&) {
      numbers.push_back(0);
    }
  }
  return numbers;
}

void ShowPreviewPanel(bool visible) {
  if (MainuiCtrl::Instance != nullptr && MainuiCtrl::Instance->GetView() != nullptr) {
    MainuiCtrl::Instance->setFreePanelHide(visible);
  }
}

// The last preview names no next one (0); as 0 is also what a role that saved nothing reads, which starts
// the chain, the end is saved as an id that no row has, so the chain is not walked again.
void SaveAndMoveOn(FuncOpenPreviewCtrl& ctrl, const PreviewRow& row) {
  const int next = row.nextId != 0 ? row.nextId : FuncOpenPreviewData::CHAIN_END;
  GuideCtrl::CSSaveGuideInfo(GuideCtrl::SAVE_PREVIEW, next);
  ctrl.MoveOnAfterClaim(next);
}

}  // namespace

FuncOpenPreviewView::FuncOpenPreviewView(FuncOpenPreviewCtrl& ctrl)
    : XuiBaseView(ViewName::FuncOpen), ctrl_(ctrl) {
  config_tab = {{"func_open_ui_cfg", "layout_func_open", {0}}};
  is_modal = true;
  // Its button claims and closes; the back key closes it, which claims as the button does.
  way_out_buttons = {"btn_sure"};
}

void FuncOpenPreviewView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  ui.OnClick("btn_sure", [this] { OnClickSure(); });
}

// A window the player closes claims nothing afterwards: neither its countdown nor a summoning under way
// goes on behind it, so the preview stays for the panel to open again.
void FuncOpenPreviewView::CloseCallBack() {
  countdown_.Reset();
  summon_timer_.Reset();
  isLoading = false;
}

void FuncOpenPreviewView::ReleaseCallBack() {
  countdown_.Reset();
  summon_timer_.Reset();
  summon_bar_.reset();
  isLoading = false;
}

void FuncOpenPreviewView::ShowSummonBar(bool visible) {
  for (const char* name : {"img9_barbg", "txt_open"}) {
    if (Node* node = ui.Find<Node>(name)) node->setVisible(visible);
  }
}

void FuncOpenPreviewView::OnFlush(const FlushParams&, int) {
  ShowPreviewPanel(false);
  ShowSummonBar(false);
  const PreviewRow* row = ctrl_.Data().getFuncConfig(ctrl_.getCurFuncId());
  if (row == nullptr) return;
  ui.Image("funcIcon").loadTexture(ResPath::GetGuide(row->icon + "_icon"), false);
  ui.Image("funcName").loadTexture(ResPath::GetGuide(row->icon + "_name"), false);
  ui.Text("desc1").setString(row->showText);
  XText& desc2 = ui.Text("desc2");
  if (ctrl_.IsCanGetReward()) {
    if (const std::optional<Config::VoiceCue> voice = Config::PreviewEffect(row->id))
      GuideCtrl::PlayGuideVoice(voice->effect, voice->interval);
    desc2.setString(Language::Format("FuncOpenPreviewView", "CloseWindow", COUNTDOWN));
    desc2.setColor(COLOR3B::COLOR_FF3934);
    countdown_.Reset();
    times = COUNTDOWN;
    if (!row->openType && GlobalTimerQuest != nullptr) {
      countdown_ =
          GlobalTimerQuest->AddTimesTimer(ui.GetLifetime().Guard([this] { CountDown(); }), 1, COUNTDOWN);
    } else if (row->openType) {
      desc2.setString("");
    }
  } else {
    desc2.setString(row->limitText);
    desc2.setColor(COLOR3B::COLOR_1CF21C);
  }
  XButton& button = ui.Button("btn_sure");
  button.setEnabled(true);
  desc2.setVisible(true);
  button.setTitleText(row->id == SUMMON_ID ? "召唤" : "确定");
}

// The text promises that the window closes when the count runs out: it does what its button does then, and
// a preview that the button leaves open is closed.
void FuncOpenPreviewView::CountDown() {
  if (--times > 0) {
    ui.Text("desc2").setString(Language::Format("FuncOpenPreviewView", "CloseWindow", times));
    return;
  }
  const int shown = ctrl_.getCurFuncId();
  OnClickSure();
  // A preview that the button left open is closed; a next one that the claim opened stays.
  if (IsOpen() && !isLoading && ctrl_.getCurFuncId() == shown) Close();
}

void FuncOpenPreviewView::OnClickSure() {
  ShowPreviewPanel(true);
  countdown_.Reset();
  const PreviewRow* row = ctrl_.Data().getFuncConfig(ctrl_.getCurFuncId());
  if (row == nullptr || !ctrl_.IsCanGetReward()) return Close();
  Claim(*row);
}

void FuncOpenPreviewView::Claim(const PreviewRow& row) {
  if (row.openType == OpenType::openView) {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(row.OpenViewName, row.OpenIndex);
  } else if (row.openType == OpenType::Fly) {
    const std::vector<int> numbers = Numbers(row.param1);
    if (numbers.size() >= 3) {
      MapCtrl::FlyTo(TelePort::enTpToNpcAtSameScene, static_cast<uint32_t>(numbers[1]),
                     static_cast<uint8_t>(numbers[2]));
    }
  }
  // The window closes, and the claim's guide starts (closing every window), before the chain moves on, so
  // that a next preview claimable at once opens it again with its own countdown instead of being closed
  // unseen.
  const PreviewRow claimed = row;  // The move on replaces what the row pointer shows.
  if (claimed.openType) {
    Close();
    return SaveAndMoveOn(ctrl_, claimed);
  }
  if (claimed.FlyNode && claimed.FlyNode->empty()) {
    if (claimed.id == SUMMON_ID) StartSummon(claimed);
    return;  // Any other such preview stays as it is.
  }
  if (claimed.FlyNode) FlyIcon(claimed);
  Close();
  GuidePort::Get().StartGuide(claimed.StartGuideId);
  SaveAndMoveOn(ctrl_, claimed);
}

void FuncOpenPreviewView::FlyIcon(const PreviewRow& row) {
  if (ViewManager::Instance == nullptr || HandleRenderUnit == nullptr) return;
  const GuideTarget target = ViewManager::Instance->GetUiNode(ViewName::MainUi, *row.FlyNode);
  if (target.node == nullptr) return;
  auto icon = XUI::CreateImageView(0, 0, ResPath::GetGuide(row.icon + "_icon"), false);
  if (!icon) return;
  icon->setAnchorPoint(0, 0);
  const Size screen = Director::Instance != nullptr ? Director::Instance->getWinSize() : Size{960, 640};
  icon->setPosition(screen.width / 2, screen.height / 2);
  HandleRenderUnit->AddUi(icon, COMMON_CONSTS::ZORDER_SYSTEM_EFFECT);
  icon->runAction(Sequence::create(
      {MoveTo::create(FLY_SECONDS, target.node->convertToWorldSpace({0, 0})), RemoveSelf::create()}));
}

void FuncOpenPreviewView::StartSummon(const PreviewRow& row) {
  ui.Text("desc2").setVisible(false);
  ui.Button("btn_sure").setEnabled(false);
  if (isLoading) return;
  summon_timer_.Reset();
  if (summon_bar_ != nullptr) summon_bar_->removeFromParent();
  summon_bar_.reset();
  ShowSummonBar(true);
  if (GuideCtrl::Instance != nullptr) GuideCtrl::Instance->StopAllGuajiOperate();
  isLoading = true;
  summon_percent_ = SUMMON_START;
  if (Node* frame = ui.Find<Node>("img9_barbg")) {
    const Size inside = frame->getContentSize();
    summon_bar_ = XUI::CreateLoadingBar(inside.width / 2, inside.height / 2, ResPath::GetGuide("loading"),
                                        true, {}, true, SUMMON_BAR_SIZE.width, SUMMON_BAR_SIZE.height);
    if (summon_bar_ != nullptr) {
      summon_bar_->setPercent(summon_percent_);
      frame->addChild(summon_bar_);
    }
  }
  if (GlobalTimerQuest == nullptr) return;
  summon_timer_ = GlobalTimerQuest->AddRunQuest(ui.GetLifetime().Guard([this, claimed = row] {
    summon_percent_ += SUMMON_STEP;
    if (summon_bar_ != nullptr) summon_bar_->setPercent(summon_percent_);
    if (summon_percent_ < 100) return;
    summon_timer_.Reset();
    if (summon_bar_ != nullptr) summon_bar_->setVisible(false);
    ShowSummonBar(false);
    // The guide closes every window as it starts: the war-pet window opens after it.
    Close();
    GuidePort::Get().StartGuide(claimed.StartGuideId);
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Mars);
    SaveAndMoveOn(ctrl_, claimed);
  }),
                                                SUMMON_STEP_SECONDS);
}

}  // namespace ostrel
