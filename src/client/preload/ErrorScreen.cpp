/*
 * Shows an error in two independent parts. The constructor opens the apology with its restart
 * countdown if the interface is ready, and does not try again later. Update lays the error text
 * over the interface as soon as there is a stage, and does so once.
 */
#include "client/preload/ErrorScreen.h"

#include <utility>

#include "client/ReStart.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/login/LoginDialogs.h"
#include "client/gameui/Alert.h"
#include "client/manager/CountDownManager.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr const char* TEXT_FONT = "res/fonts/MNJCY.ttf";
constexpr double TEXT_FONT_SIZE = 20;
constexpr Color3B YELLOW{255, 255, 0};
constexpr Size TEXT_INSET{200, 100};  // By how much the text's box is smaller than the window.

constexpr const char* APOLOGY =
    "亲爱的玩家，非常抱歉，游戏出现错误，我们已经进行记录，请您重新登录游戏，祝游戏愉快！";
constexpr int APOLOGY_BACKGROUND_OPACITY = 172;
constexpr double APOLOGY_MARGIN = 10;

bool HasStage() {
  return HandleRenderUnit != nullptr && HandleRenderUnit->GetUiRoot();
}

}  // namespace

ErrorScreen::ErrorScreen(std::string text) : text_(std::move(text)) {
  // The countdown on the OK button is why the manager is needed as well as the stage.
  if (HasStage() && CountDownManager::Instance != nullptr) ShowErrorAlert();
}

// Defined here because the header only declares Alert, and destroying the unique_ptr needs the
// complete type.
ErrorScreen::~ErrorScreen() = default;

void ErrorScreen::ShowErrorAlert() {
  alert_ = NewView<Alert>(Alert::Options{.text = APOLOGY, .is_any_click_close = false});
  alert_->zorder = COMMON_CONSTS::ZORDER_ERROR;
  alert_->SetBgOpacity(APOLOGY_BACKGROUND_OPACITY);
  alert_->UseOne();
  alert_->NoCloseButton();
  CountDownOnOk(*alert_, "error_re_start", Language::Text("Login", "AutoReStart"), Auto_ReStart_Time, ReStart,
                lifetime_);
  alert_->Open();
  if (XLayout* body = alert_->GetRootNode()) {
    body->setAnchorPoint(1, 0);
    // In a window 1280 wide the anchor point lands at (1270, 10).
    body->setPosition(HandleRenderUnit->GetWidth() - APOLOGY_MARGIN, APOLOGY_MARGIN);
  }
}

void ErrorScreen::Update() {
  // Without a stage the text is kept, so a later call can still show it.
  if (text_.empty() || !HasStage()) return;
  const Size window = HandleRenderUnit->GetSize();
  // Taking the text out leaves `text_` empty, which keeps later calls from adding a second label.
  // A window of 1280 x 720 gives a box of 1080 x 620.
  const auto label = XText::create(std::exchange(text_, {}), TEXT_FONT, TEXT_FONT_SIZE,
                                   {window.width - TEXT_INSET.width, window.height - TEXT_INSET.height},
                                   TextHAlignment::LEFT, TextVAlignment::TOP);
  label->setName("error_text");
  label->setColor(YELLOW);
  label->setPosition(window.width / 2, window.height / 2);
  // One level above the alert, so the text is not covered by it.
  HandleRenderUnit->AddUi(label, COMMON_CONSTS::ZORDER_ERROR + 1);
}

}  // namespace ostrel
