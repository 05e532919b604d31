/*
 * Shows the titles and the details of the chosen one, and sends the request to wear it. Build
 * makes the model and the list once, and Flush refills the list and selects a row. A selected row
 * reaches ChooseTitle through the list's callback, which stores the id in chosen_. The wear
 * button, the time line and its countdown read chosen_ afterwards, so it has to be set before they
 * are redrawn. Release clears this state, after which Build can run again.
 */
#include "client/game/role/view/TitlePage.h"

#include "client/config/Language.h"
#include "client/game/role/RoleData.h"
#include "client/game/title/TitleCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/displays/RoleDisplay.h"
#include "client/gameui/displays/Title.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RoleFigurePort.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;
// How often the time line is redrawn. The time itself is asked for anew at each tick, so a late
// tick does not make the countdown drift.
constexpr double TICK = 1;
// The model stands in the middle of its panel's bottom, drawn at this scale so that the title over its head
// stays inside the panel, under the window's title bar.
constexpr double MODEL_SCALE = 0.8;

TitleData* Data() {
  return TitleData::Instance;
}

// The result is 0 both without RoleData and when the attribute is 0, so callers also test the id
// against 0 before they call a title worn.
int Worn() {
  return RoleData::Instance != nullptr
             ? static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE))
             : 0;
}

std::vector<AttrBonus> Bonuses(const std::vector<TitleAttr>& attrs) {
  std::vector<AttrBonus> bonuses;
  for (const TitleAttr& attr : attrs) bonuses.push_back({.type = attr.type, .value = static_cast<double>(attr.value), .job = attr.job});
  return bonuses;
}

}  // namespace

// Whole days drop the remainder: 172799 seconds read "1天". Below a day, 3725 seconds give 3725 /
// 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5, so "1:2:5".
std::string TitleTimeText(int64_t seconds) {
  if (seconds >= DAY) return std::to_string(seconds / DAY) + "天";
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60) + ":" +
         std::to_string(seconds % 60);
}

TitleListRender::TitleListRender() = default;

TitleListRender::~TitleListRender() = default;

// The picture is drawn at its place's size, over the row's background.
void TitleListRender::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig place = ui.FindPh("ph_title_picture");
  // A row layout without the placeholder gets no picture, which is why OnFlush tests picture_.
  if (!place) return;
  picture_ = std::make_unique<Title>();
  const Size size = picture_->GetView()->getContentSize();
  // One factor for both axes keeps the proportions, and the smaller ratio makes both sides fit. A
  // 200 by 50 picture in a 100 by 30 place has ratios 0.5 and 0.6, and is drawn at 0.5 as 100 by
  // 25.
  picture_->GetView()->setScale(std::min(place->w / size.width, place->h / size.height));
  picture_->SetPosition(place->x, place->y);
  GetView()->addChild(picture_->GetView());
}

void TitleListRender::OnFlush() {
  // Inside the class, Data() is the row's own record and hides the function above, so the shared
  // title data needs the ostrel:: qualifier.
  const TitleCfg* cfg = Data();
  if (cfg == nullptr || ostrel::Data() == nullptr) return;
  if (picture_) {
    picture_->SetTitleId(cfg->id);
    // A negative time is the case that FlushTimeLine words as TitleNotHave. At 0 the title has no
    // countdown but keeps its colours.
    picture_->MakeGray(ostrel::Data()->GetTimeDesc(cfg->id) < 0);
  }
  ui.Image("img_wear").setVisible(cfg->id == Worn() && cfg->id != 0);
}

TitlePage::TitlePage(XuiBaseView& view) : view_(view) {}

TitlePage::~TitlePage() = default;

void TitlePage::Build() {
  // The list doubles as the mark that the page is built, so a second call does not make another
  // model and list. Release empties it.
  if (list_) return;
  UiNodes& ui = view_.ui;
  ui.OnClick("btn_title_left", [this] { ShowListPanel(!shows_list_); });
  ui.OnClick("btn_title_shuoming", [] {
    if (DescTip::Instance != nullptr)
      DescTip::Instance->SetContent(Language::Text("Title", "TitleDetail"), Language::Text("Title", "TitleTitle"));
  });
  ui.Button("btn_title_shuoming").setTitleText(Language::Text("RoleView", "TitleExplainButton"));
  ui.OnClick("btn_title_right", [this] {
    // Before the first choice there is no id to send, and the click does nothing.
    if (chosen_) TitleCtrl::WearTitle(*chosen_);
  });
  ShowWearButton();
  XLayout& panel = ui.Layout("layout_title_model");
  model_ = std::make_unique<RoleDisplay>(&panel, 0, RoleDisplayParts{});
  model_->SetPosition(panel.getContentSize().width / 2, 0);
  model_->SetScale(MODEL_SCALE);
  ShowModel();
  list_.emplace();
  list_->CreateView(ui.Ph("ph_title_list"), {.ui_config = ui.Ph("ph_title_item")});
  if (const auto& list = list_->GetView()) ui.Layout("layout_title_list").addChild(list);
  list_->SetItemsInterval(ROW_GAP);
  list_->SetJumpDirection(ListView::Top);
  // A row without a record leaves the earlier choice in place.
  list_->SetSelectCallBack([this](TitleListRender* item, int) {
    if (item != nullptr && item->Data() != nullptr) ChooseTitle(item->Data()->id);
  });
  ShowListPanel(true);
}

void TitlePage::ShowModel() {
  if (model_) model_->Reset(RoleFigurePort::Get().GetMainRole());
}

// The model is refreshed even when the list or the title data is not there yet. Otherwise the page
// goes back to index 1 and to the list panel, whatever was chosen or open before.
void TitlePage::Flush(const FlushParams& /*keys*/) {
  ShowModel();
  if (!list_ || Data() == nullptr) return;
  list_->SetDataList(Data()->GetAllTitleInfo());
  if (list_->GetCount() > 0 || !Data()->GetAllTitleInfo().empty()) list_->SelectIndex(1);
  ShowListPanel(true);
}

// The button names the panel it leads to, not the one on show. The totals are computed only when
// their panel opens.
void TitlePage::ShowListPanel(bool shows_list) {
  shows_list_ = shows_list;
  UiNodes& ui = view_.ui;
  ui.Layout("layout_title_list").setVisible(shows_list);
  ui.Layout("layout_title_total").setVisible(!shows_list);
  ui.Button("btn_title_left").setTitleText(shows_list ? "总属性" : "称号列表");
  if (shows_list || Data() == nullptr) return;
  const auto [attrs, count] = Data()->GetAllActiveTitleAttr();
  std::string text;
  for (const AttrRow& row : RoleData::FormatRoleAttrStr(Bonuses(attrs))) {
    // The value is escaped so that its characters are not read as markup; the braces around it are
    // the markup that colours it.
    text += row.type_str + "：  {wordcolor;fff7d8;" + RichTextUtil::Escape(row.value_str) + "}\n";
  }
  RichTextUtil::ParseRichText(ui.Rich("rich_title_total"), text);
  ui.Text("lbl_title_count").setString(std::to_string(count));
}

// An id without a record still becomes the chosen one: its attribute lines and description are
// then emptied instead of keeping those of the title before.
void TitlePage::ChooseTitle(int title_id) {
  if (Data() == nullptr) return;
  chosen_ = title_id;
  if (model_) model_->SetTitleId(title_id);
  UiNodes& ui = view_.ui;
  const TitleCfg* cfg = Data()->GetOneTitleAttr(title_id);
  const std::vector<AttrRow> rows = cfg != nullptr ? RoleData::FormatRoleAttrStr(Bonuses(cfg->attr)) : std::vector<AttrRow>{};
  for (int line = 0; line < ATTR_LINES; ++line) {
    XText& text = ui.Text("lbl_title_attr_" + std::to_string(line + 1));
    text.setString(line < static_cast<int>(rows.size())
                       ? Language::Format("Title", "Attribute", rows[line].type_str, rows[line].value_str)
                       : "");
  }
  XRichText& desc = ui.Rich("rich_title_desc");
  RichTextUtil::ParseRichText(desc, cfg != nullptr ? cfg->titleDesc : "");
  XUI::RichTextSetCenter(desc);
  FlushTimeLine();
  ShowWearButton();
}

// The chosen title on the role's head already: the button says so and asks for nothing.
void TitlePage::ShowWearButton() {
  const bool worn = chosen_ && *chosen_ == Worn() && *chosen_ != 0;
  XButton& button = view_.ui.Button("btn_title_right");
  button.setTitleText(Language::Text("RoleView", worn ? "TitleWornButton" : "TitleWearButton"));
  button.setEnabled(!worn);
}

// Runs both on a new choice and as the countdown's own callback, and works out the text from
// chosen_ each time.
void TitlePage::FlushTimeLine() {
  if (!chosen_ || Data() == nullptr) return;
  XText& line = view_.ui.Text("lbl_title_time");
  const int64_t left = Data()->GetTimeDesc(*chosen_);
  if (left <= 0) {
    // Nothing is left to count, so a countdown started for an earlier title, or the one that has
    // just run out, ends here.
    countdown_.Reset();
    const TitleCfg* cfg = Data()->GetOneTitleAttr(*chosen_);
    if (left < 0) {
      line.setString(Language::Text("Role", "TitleNotHave"));
    } else {
      line.setString(Language::Text("Role", cfg != nullptr && cfg->isLimitTime ? "TitleLimitTime" : "TitleForever"));
    }
    return;
  }
  line.setString(Language::Format("Role", "TitleLevelTime", TitleTimeText(left)));
  // A running countdown is kept when another timed title is chosen, because its callback reads
  // chosen_ anew.
  if (!countdown_.IsActive() && GlobalTimerQuest != nullptr) {
    countdown_ = GlobalTimerQuest->AddRunQuest([this] { FlushTimeLine(); }, TICK);
  }
}

void TitlePage::Release() {
  // The countdown's callback holds this page's pointer and goes before the state it reads.
  countdown_.Reset();
  // The model's nodes stay in the layout's tree when the display dies.
  if (model_) model_->GetRootNode()->removeFromParent();
  model_.reset();
  list_.reset();
  chosen_.reset();
}

}  // namespace ostrel
