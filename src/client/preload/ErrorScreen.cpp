#include "client/preload/ErrorScreen.h"

#include <utility>

#include "client/core/RenderUnit.h"
#include "client/game/common/CommonConsts.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr const char* TEXT_FONT = "res/fonts/MNJCY.ttf";
constexpr double TEXT_FONT_SIZE = 20;
constexpr Color3B YELLOW{255, 255, 0};
constexpr Size TEXT_INSET{200, 100};  // By how much the text's box is smaller than the window.

}  // namespace

void ErrorScreen::Update() {
  if (text_.empty() || HandleRenderUnit == nullptr || !HandleRenderUnit->GetUiRoot()) return;
  const Size window = HandleRenderUnit->GetSize();
  const auto label = XText::create(std::exchange(text_, {}), TEXT_FONT, TEXT_FONT_SIZE,
                                   {window.width - TEXT_INSET.width, window.height - TEXT_INSET.height},
                                   TextHAlignment::LEFT, TextVAlignment::TOP);
  label->setName("error_text");
  label->setColor(YELLOW);
  label->setPosition(window.width / 2, window.height / 2);
  HandleRenderUnit->AddUi(label, COMMON_CONSTS::ZORDER_ERROR + 1);
}

}  // namespace ostrel
