/*
 * Draws the mail window and turns taps into controller actions. Loading builds the row list and
 * the attachment cells, opening sorts the mailbox and goes back to the first row, and a flush
 * hands the current mails to the list and fills the content pane. Mails are read from the MailData
 * singleton and changed through MailCtrl. Selecting a row redraws only that row and the pane,
 * without a new sort, so the rows keep their places.
 */
#include "client/game/mail/MailView.h"

#include <ctime>
#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/mail/MailCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/utils/TimeUtil.h"

namespace ostrel {
namespace {

constexpr int64_t CREATE_TIME_EPOCH = 1262275200;  // The zero of create_time: 2010-01-01 00:00 at UTC+8.
constexpr double ROW_GAP = 5;
constexpr double CONTENT_FONT_SIZE = 16;
constexpr int LIST_ZORDER = 10;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

std::string FormatDate(uint32_t create_time) {
  // Widened before the addition, as a large create_time plus the epoch exceeds 32 bits. A
  // create_time of 86400 is one day after the zero, 2010-01-02 at UTC+8.
  const std::tm date = TimeUtil::ServerLocalTime(static_cast<int64_t>(create_time) + CREATE_TIME_EPOCH);
  // The date takes ten characters and a terminator.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &date);
  return text;
}

void Decorate(XText& text) {
  XUI::EnableOutline(text);
  XUI::EnableShadow(text);
}

// Serves MailView. Inside MailRender the inherited Data() hides this function and gives the row's
// own mail instead.
MailData* Data() {
  return MailData::Instance;
}

}  // namespace

void MailRender::OnFlush() {
  const MailRecord* mail = Data();
  // A row without a mail is hidden and keeps its old texts, which the next flush with a mail
  // replaces.
  SetVisible(mail != nullptr);
  if (mail == nullptr) return;
  ui.Text("txt_mail_title").setString(mail->title);
  ui.Text("txt_mail_time").setString(FormatDate(mail->create_time));
  Decorate(ui.Text("txt_mail_title"));
  Decorate(ui.Text("txt_mail_time"));
  ui.Image("img_mail").loadTexture(ResPath::GetMail(mail->is_read == 0 ? "mail_unread" : "mail_readed"));
  ui.Image("img_fujian").setVisible(mail->is_has_gift);
}

void MailRender::CreateSelectEffect() {
  // The frame lies over the row's plate, stretched to its box: the row's own box when it has none.
  const XImage* content = ui.Find<XImage>("img9_open_content");
  const Rect box = content != nullptr ? content->getBoundingBox() : Rect{{}, GetView()->getContentSize()};
  auto frame = XUI::CreateImageViewScale9(box.center().x, box.center().y, box.width, box.height,
                                          ResPath::GetMail("outline_bg"));
  // Without an image, select_effect_ is left as it was.
  if (!frame) return;
  GetView()->addChild(frame, 99);
  select_effect_ = frame;
}

MailView::MailView() : XuiBaseView(ViewName::Mail) {
  texture_path_list = {"res/xui/mail.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame"}, {"mail_ui_cfg", "layout_mail"}};
  titlePath = ResPath::GetMail("004");
  is_any_click_close = true;
}

const MailRecord* MailView::GetShownMail() const {
  if (Data() == nullptr || Data()->GetMailContent().empty()) return nullptr;
  const int count = static_cast<int>(Data()->GetMailContent().size());
  // The index can lie past the end after a deletion, so the pane falls back to the last mail:
  // index 5 with three mails shows mail 3.
  return Data()->GetMailAt(std::min(current_index_, count));
}

void MailView::LoadCallBack(int, int loaded_times) {
  // Only the first load builds the contents; a second pass would add another set of cells to the
  // layout.
  if (loaded_times != 1) return;
  ui.OnClick("btn_deleteAll", [this] { OnClickDeleteAll(); });
  ui.OnClick("btn_delete_simple", [this] { OnClickDeleteShown(); });
  ui.OnClick("btn_tiqu", [this] { OnClickTake(); });
  ui.OnClick("btn_all_tiqu", [this] { OnClickTakeAll(); });
  list_.emplace();
  const UiConfig area = ui.Ph("ph_mail_item_list");
  if (const auto view = list_->CreateView(area, {.ui_config = ui.Ph("ph_mail_item")})) {
    view->setAnchorPoint(0, 0);
    if (area) view->setPosition(area->x, area->y);
    ui.Layout("layout_mail").addChild(view, LIST_ZORDER);
  }
  list_->SetItemsInterval(ROW_GAP);
  list_->SetGravity(ListViewGravity::CenterHorizontal);
  list_->SetSelectCallBack([this](MailRender*, int index) { OnSelectRow(index); });
  for (int k = 1; k <= CELL_COUNT; ++k) {
    auto& cell = cells_[k - 1];
    cell = std::make_shared<GridCell>();
    // A cell without a place in the layout config is still made and added, at its default
    // position.
    if (const UiConfig place = ui.FindPh("ph_item_bg_" + std::to_string(k)))
      cell->SetPosition(place->x, place->y);
    ui.Layout("layout_mail").addChild(cell->GetView());
  }
}

void MailView::OpenCallBack() {
  // Reading mails does not sort them, so the order is brought up to date here, before the index
  // returns to the first row.
  if (Data() != nullptr) Data()->Sort();
  current_index_ = 1;
  PlayOpenCloseSound();
  Flush();
}

void MailView::CloseCallBack() {
  PlayOpenCloseSound();
  if (MailCtrl::Instance != nullptr) MailCtrl::Instance->MailCloseWindow();
}

void MailView::ReleaseCallBack() {
  // Without a list OnFlush returns at once, and ShowMail skips the emptied cells.
  list_.reset();
  for (auto& cell : cells_) cell.reset();
}

void MailView::OnFlush(const FlushParams&, int) {
  // The controller flushes the window on mail messages, which can arrive before loading has made
  // the list.
  if (!list_ || Data() == nullptr) return;
  list_->SetDataList(Data()->GetMailContent());
  list_->ChangeToIndex(current_index_);
  ShowMail(GetShownMail());
}

// Fills the content pane from one mail, or blanks it for null, so nothing of a mail shown earlier
// remains.
void MailView::ShowMail(const MailRecord* mail) {
  ui.Button("btn_tiqu").setEnabled(true);
  ui.Button("btn_all_tiqu").setEnabled(true);
  XText& sender = ui.Text("txt_name");
  XText& title = ui.Text("txt_theme_content");
  XRichText& body = ui.Rich("rich_mail_content");
  sender.setString(mail != nullptr ? Language::Text("Mail", "Sender_Name") : "");
  title.setString(mail != nullptr ? mail->title : "");
  RichTextUtil::ParseRichText(body, mail != nullptr ? mail->content : "", CONTENT_FONT_SIZE,
                              COLOR3B::COLOR_FFF7D8);
  title.setVisible(mail != nullptr);
  body.setVisible(mail != nullptr);
  Decorate(sender);
  Decorate(title);
  for (int k = 1; k <= CELL_COUNT; ++k) {
    const auto& cell = cells_[k - 1];
    if (!cell) continue;
    // Cells past the last attachment are cleared: three attachments fill cells 1 to 3 and empty 4
    // to 8. Attachments after the eighth get no cell.
    if (mail == nullptr || static_cast<size_t>(k) > mail->reward_list.size()) {
      cell->ClearData();
      continue;
    }
    const MailReward& reward = mail->reward_list[k - 1];
    // Only type 0 passes its id on as an item id; for any other type the cell gets item 0 and the
    // type.
    cell->SetData(CellItem{.item_id = reward.type == 0 ? reward.id : 0,
                           .num = reward.count,
                           .is_bind = reward.bind != 0,
                           .type = reward.type});
  }
}

void MailView::OnSelectRow(int index) {
  current_index_ = index;
  if (MailCtrl::Instance == nullptr || !MailCtrl::Instance->ReadMailAt(index)) return;
  if (list_) {
    // ReadMailAt changed the read state without a flush of the list, so this row's read image is
    // redrawn by itself.
    if (MailRender* row = list_->GetItemAt(index)) row->Flush();
  }
  // ReadMailAt has just found a mail at this index, so the lookup finds it again, now marked as
  // read.
  ShowMail(Data()->GetMailAt(index));
}

void MailView::OnClickTake() {
  // The controller answers false when no mail was found or it has no attachments, and then nothing
  // needs redrawing.
  if (MailCtrl::Instance != nullptr && MailCtrl::Instance->TakeMailAt(current_index_)) Flush();
}

void MailView::OnClickTakeAll() {
  if (MailCtrl::Instance != nullptr && MailCtrl::Instance->TakeAll()) Flush();
}

void MailView::OnClickDeleteAll() {
  // No flush here: the list changes only when the server confirms, and OnMailDelAck refreshes the
  // window then.
  if (MailCtrl::Instance != nullptr) MailCtrl::Instance->DeleteAll();
}

void MailView::OnClickDeleteShown() {
  if (MailCtrl::Instance != nullptr) MailCtrl::Instance->DeleteMailAt(current_index_);
}

}  // namespace ostrel
