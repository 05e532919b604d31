/*
 * Pairs the notice messages with their wire bytes; ExpectValues compares several fields at once as
 * text, so "a b" means the prompt "a" and the tips_content "b".
 */
#include "client/protocolcommon/protocol/NoticeMessages.h"

#include "client/protocolcommon/FieldValues.h"
#include "client/protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable NOTICE_ROWS = {
    Golden<SCGuideOpenByServer>("ffffffff"),
    Golden<SCFirstLoginToday>("01"),
    Golden<SCSystemOpenTips>("02 03 04"),
    Golden<CSGetActivityTipsReq>(""),
    Golden<SCGetAcitivityTips>(
        "'a' 'b'", [](const SCGetAcitivityTips& m) { ExpectValues("a b", m.prompt, m.tips_content); }),
    Golden<SCServerOpenAlert>("01 'b'"),
};

}  // namespace
}  // namespace ostrel::test
