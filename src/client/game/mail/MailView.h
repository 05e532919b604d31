#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/records/MailRecord.h"

namespace ostrel {

// One row of the mail list: title, date, read state and the attachment mark.
class MailRender : public RenderOf<MailRecord> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override;
};

// The mail window: the list of mails, the shown mail's title, body and eight attachment cells, and the
// buttons that delete all, delete the shown mail, take its attachments and take every mail's. The buttons act
// on the mail at `current_index`, which a refresh does not move: past the end of the list they find no mail.
class MailView : public XuiBaseView {
 public:
  static constexpr int CELL_COUNT = 8;

  MailView();

  int GetCurrentIndex() const { return current_index_; }
  const ListOf<MailRender>* GetList() const { return list_ ? &*list_ : nullptr; }
  // The mail that the content pane shows; null with none.
  const MailRecord* GetShownMail() const;
  const GridCell* GetCell(int k) const { return k >= 1 && k <= CELL_COUNT ? cells_[k - 1].get() : nullptr; }

  // What the buttons and a tap on a row do.
  void OnClickTake();
  void OnClickTakeAll();
  void OnClickDeleteAll();
  void OnClickDeleteShown();
  void OnSelectRow(int index);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void ShowMail(const MailRecord* mail);

  int current_index_ = 1;
  std::optional<ListOf<MailRender>> list_;
  std::array<std::shared_ptr<GridCell>, CELL_COUNT> cells_;
};

}  // namespace ostrel
