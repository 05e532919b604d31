/*
 * Strips and cuts typed text on RETURN and writes the result back into the box; the name version
 * hands its stripped text on to the plain one.
 */
#include "client/game/common/NameInput.h"

#include "client/config/Language.h"
#include "client/ports/NoticePort.h"
#include "engine/base/Text.h"
#include "native/HostAdapter.h"

namespace ostrel {

void ExamineEditTextNum(EditBox& edit, int num, EditBoxEvent e_type) {
  if (e_type != EditBoxEvent::RETURN || HostAdapter::utf8FontCount(edit.getText()) <= num) return;
  edit.setText(HostAdapter::utf8TruncateByFontCount(edit.getText(), num));
  NoticePort::Get().ShowErrorRemind(Language::Text("Chat", "ContentToLong"));
}

void ExamineEditNameNum(EditBox& edit, int num, EditBoxEvent e_type) {
  if (e_type != EditBoxEvent::RETURN) return;
  // White space goes before the width check, so it uses up none of `num`.
  for (const char* space : {" ", "\t", "\n", "\v", "\f", "\r", "\u3000"}) {
    edit.setText(ReplaceAll(edit.getText(), space, ""));
  }
  ExamineEditTextNum(edit, num, e_type);
}

}  // namespace ostrel
