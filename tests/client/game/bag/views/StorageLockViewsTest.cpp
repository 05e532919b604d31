/*
 * Follows the storage password through its popups: setting, changing, lifting and removing it. The
 * state pushed by the fake server decides what the protection window shows and where its buttons
 * lead. The tests type into the boxes, confirm, and check both the requests sent and which popups
 * stay open. Reading the requests takes them out of the server's record, so each check sees only
 * what was sent since the last one.
 */
#include "client/game/bag/views/StorageLockViews.h"

#include "client/game/bag/views/BagCkOpenCellView.h"
#include "client/game/bag/views/BagWindowsFixture.h"
#include "protocolcommon/protocol/StorageMessages.h"

namespace ostrel::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The log search relies on this text being distinctive: it must not turn up in a log line for
// another reason.
constexpr std::string_view SECRET = "Pw-s3cret";

class StorageLockViewsTest : public BagWindowsFixture {
 protected:
  void ReportState(LOCKSTATEID state) {
    server.Push(SCStoragLockType{.lock_type = state});
    ui.Step();
  }
  void Type(std::string_view view, std::string_view box, std::string_view text) {
    TypeInto(View(view).ui.Edit(box), text);
  }
  std::vector<CSStorageLockReq> Sent() { return server.Take<CSStorageLockReq>(); }
};

TEST_F(StorageLockViewsTest, EachStoragePopupIsRegisteredUnderItsStorageViewsName) {
  // A dynamic cast of the pointer gives null for another class, so two names registered the wrong
  // way round would fail here.
  EXPECT_NE(dynamic_cast<BagCkEncryptionView*>(&View(StorageViews::Encryption)), nullptr);
  EXPECT_NE(dynamic_cast<BagCkProtectView*>(&View(StorageViews::Protect)), nullptr);
  EXPECT_NE(dynamic_cast<BagCkTempUnlockView*>(&View(StorageViews::TempUnlock)), nullptr);
  EXPECT_NE(dynamic_cast<BagCkUnlockView*>(&View(StorageViews::Unlock)), nullptr);
  EXPECT_NE(dynamic_cast<BagCkResetPasswordView*>(&View(StorageViews::ResetPassword)), nullptr);
  EXPECT_NE(dynamic_cast<BagCkOpenCellView*>(&View(StorageViews::OpenCell)), nullptr);
}

TEST_F(StorageLockViewsTest, WithoutAPasswordTheProtectionLeadsToSettingOneTypedTwice) {
  Open(StorageViews::Protect);
  // No lock state has been reported, which counts as having no password, so the protection window
  // gives way to the one that sets it.
  EXPECT_FALSE(IsOpen(StorageViews::Protect));
  ASSERT_TRUE(IsOpen(StorageViews::Encryption));
  for (const std::string_view box : {"edit_password_0_0", "edit_passwordconfirm_0_0"}) {
    const EditBox& edit = View(StorageViews::Encryption).ui.Edit(box);
    EXPECT_EQ(edit.getInputFlag(), EditBoxInputFlag::PASSWORD);
    EXPECT_EQ(edit.getMaxLength(), StorageLockPopup::PASSWORD_MAX_LENGTH);
  }

  Type(StorageViews::Encryption, "edit_password_0_0", SECRET);
  Type(StorageViews::Encryption, "edit_passwordconfirm_0_0", "other");
  TapNode(StorageViews::Encryption, "btn_OK");
  // The two texts differ, so nothing is sent. The first box keeps its text, and only the second is
  // typed again below.
  EXPECT_THAT(Sent(), IsEmpty());

  Type(StorageViews::Encryption, "edit_passwordconfirm_0_0", SECRET);
  TapNode(StorageViews::Encryption, "btn_OK");
  const auto sent = Sent();
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].req_type, LOCK_OP_ID::OP_SET_LOCK);
  EXPECT_EQ(sent[0].password, SECRET);
  EXPECT_TRUE(IsOpen(StorageViews::Encryption));  // Until the server answers.
  ReportState(LOCKSTATEID::UNLOCKED);
  // The server's report closes the popup, and the typed password has to be gone from the box
  // although the view still exists.
  EXPECT_FALSE(IsOpen(StorageViews::Encryption));
  EXPECT_EQ(View(StorageViews::Encryption).ui.Edit("edit_password_0_0").getText(), "");
  for (const std::string& line : ui.log.Lines()) EXPECT_THAT(line, Not(HasSubstr(SECRET)));
}

TEST_F(StorageLockViewsTest, LockingAgainSendsOneByteAndTheChangeSendsBothTexts) {
  ReportState(LOCKSTATEID::UNLOCKED);
  Open(StorageViews::Protect);
  EXPECT_EQ(View(StorageViews::Protect).ui.Button("btn_lsjs").getTitleText(), "恢复保护");
  EXPECT_EQ(View(StorageViews::Protect).ui.Text("lbl_type").getString(), "已临时解锁");
  TapNode(StorageViews::Protect, "btn_lsjs");
  // Guards the call of back(), which needs a request to be there.
  ASSERT_FALSE(server.Sent().empty());
  // The whole body is the one operation byte, without any password text after it.
  EXPECT_EQ(server.Sent().back().body, std::string(1, '\x02'));
  // Takes the lock request out of the record, so that the check for an empty list below speaks of
  // the password change alone.
  Sent();

  TapNode(StorageViews::Protect, "btn_xgmm");
  Settle();
  ASSERT_TRUE(IsOpen(StorageViews::ResetPassword));
  Type(StorageViews::ResetPassword, "edit_password_0_0", "old");
  Type(StorageViews::ResetPassword, "edit_npassword_0_0", "new");
  Type(StorageViews::ResetPassword, "edit_npassword2_0_0", "neu");
  TapNode(StorageViews::ResetPassword, "btn_OK");
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_TRUE(IsOpen(StorageViews::ResetPassword));
  Type(StorageViews::ResetPassword, "edit_npassword2_0_0", "new");
  TapNode(StorageViews::ResetPassword, "btn_OK");
  const auto sent = Sent();
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].req_type, LOCK_OP_ID::OP_CHG_LOCK);
  EXPECT_EQ(sent[0].password, "old");
  EXPECT_EQ(sent[0].n_password, "new");
  // Closes as soon as the request is sent, unlike the popup for a first password, which waits for
  // the server.
  EXPECT_FALSE(IsOpen(StorageViews::ResetPassword));
}

TEST_F(StorageLockViewsTest, ALockedStorageOpensForNowAndAnEmptyPasswordIsSentAsItIs) {
  ReportState(LOCKSTATEID::LOCKED);
  Open(StorageViews::Protect);
  EXPECT_EQ(View(StorageViews::Protect).ui.Button("btn_lsjs").getTitleText(), "临时解锁");
  // In the locked state the same button opens a popup instead of sending a request. The count of
  // two requests below would show one sent here.
  TapNode(StorageViews::Protect, "btn_lsjs");
  Settle();
  ASSERT_TRUE(IsOpen(StorageViews::TempUnlock));
  // Nothing was typed: the empty text goes out and is not held back by the window.
  TapNode(StorageViews::TempUnlock, "btn_OK");
  TapNode(StorageViews::Protect, "btn_qxbh");
  Settle();
  Type(StorageViews::Unlock, "edit_password_0_0", SECRET);
  TapNode(StorageViews::Unlock, "btn_OK");
  const auto sent = Sent();
  ASSERT_THAT(sent, SizeIs(2));
  EXPECT_EQ(sent[0].req_type, LOCK_OP_ID::OP_UNLOCK);
  EXPECT_EQ(sent[0].password, "");
  EXPECT_EQ(sent[1].req_type, LOCK_OP_ID::OP_DEL_LOCK);
  EXPECT_EQ(sent[1].password, SECRET);
  EXPECT_FALSE(IsOpen(StorageViews::TempUnlock));
  EXPECT_FALSE(IsOpen(StorageViews::Unlock));
}

}  // namespace
}  // namespace ostrel::test
