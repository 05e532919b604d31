#include "protocolcommon/protocol/NoticeMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/SysMsgMessages.h"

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
    Golden<CSGMCommand>("'additem' '5 1'"),
    Golden<CSQTEReq>("02000000 01000000"),
    Golden<SCNoticeNumAck>("6e000000", [](const SCNoticeNumAck& m) { EXPECT_EQ(m.result, 110); }),
    Golden<SCNoticeNumStr>("'b'"),
};

}  // namespace
}  // namespace ostrel::test
