/*
 * Checks how a voice file's name is read and how names, addresses and paths are made from it.
 * ParseName turns a name into three numbers or gives nothing, IsOwn compares the second number
 * with the main role's id, and the builders write a new name from the numbers instead of passing
 * on the text received. The functions keep no state, so the tests need no fixture.
 */
#include "client/game/chat/record/ChatVoiceFile.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using ChatVoiceFile::Voice;

TEST(ChatVoiceFileTest, OnlyTheClientsOwnFormOfNameIsRead) {
  struct Case {
    std::string name;
    std::optional<Voice> voice;
  };
  // The first two fields take up to twelve digits and the last up to four; leading zeros are
  // allowed, signs and spaces are not. The whole name has to match, so text before or after it is
  // refused. 4294967296 is one more than 32 bits hold, so the second field has to be wider. The
  // case with a zero byte gives its length, 16, because the string would otherwise end at that
  // byte.
  const std::vector<Case> cases = {
      {"sound_1700000000_1234_85.amr", Voice{1700000000, 1234, 85}},
      {"sound_1700000000_7_10.amr", Voice{1700000000, 7, 10}},
      {"sound_1700000000_4294967296_80.amr", Voice{1700000000, 4294967296u, 80}},
      {"sound_999999999999_999999999999_9999.amr", Voice{999999999999, 999999999999u, 9999}},
      {"sound_0001_02_3.amr", Voice{1, 2, 3}},
      {"sound_1_1234567890123_3.amr", std::nullopt},  // Thirteen digits.
      {"sound_1234567890123_2_3.amr", std::nullopt},
      {"sound_1_2_12345.amr", std::nullopt},
      {"sound_1_2_3_4.amr", std::nullopt},
      {"sound_1_2.amr", std::nullopt},
      {"sound__2_3.amr", std::nullopt},
      {"sound_1_-2_3.amr", std::nullopt},
      {"sound_1_+2_3.amr", std::nullopt},
      {"sound_1_2_ 3.amr", std::nullopt},
      {"sound_1_2_3.mp3", std::nullopt},
      {"sound_1_2_3.amr/../../x", std::nullopt},
      {"../sound_1_2_3.amr", std::nullopt},
      {"sound_1_2_../3.amr", std::nullopt},
      {"http://elsewhere/sound_1_2_3.amr", std::nullopt},
      {"sound_1_2_3.amr?x=1", std::nullopt},
      {std::string("sound_1_2_3\0.amr", 16), std::nullopt},
      {"sound_12345678901234567890_2_3.amr", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatVoiceFile::ParseName(c.name), c.voice) << c.name;
}

TEST(ChatVoiceFileTest, OwnMessagesAreToldByTheWholeRoleIdFieldWhateverItsLength) {
  struct Case {
    std::string name;
    uint32_t main_role_id;
    bool own;
  };
  // The ids are compared as whole numbers: 12345678 is the beginning of 123456789 and 7 the end of
  // 17, and neither pair matches. An id of 0 is not taken as own even when both sides are 0.
  for (const Case& c :
       {Case{"sound_1700000000_7_10.amr", 7, true},
        Case{"sound_1700000000_123456789_10.amr", 123456789, true},
        Case{"sound_1700000000_123456789_10.amr", 12345678, false},
        Case{"sound_1700000000_12345678_10.amr", 123456789, false},
        Case{"sound_1700000000_17_10.amr", 7, false}, Case{"sound_1700000000_0_10.amr", 0, false}}) {
    const auto voice = ChatVoiceFile::ParseName(c.name);
    ASSERT_TRUE(voice) << c.name;
    EXPECT_EQ(ChatVoiceFile::IsOwn(*voice, c.main_role_id), c.own) << c.name << " " << c.main_role_id;
  }
}

TEST(ChatVoiceFileTest, AddressesAndPathsAreRebuiltFromTheNumbersUnderAFixedBase) {
  // The zeros in front are lost in reading, so 0017, 0042 and 09 come back as 17, 42 and 9 in each
  // name built below.
  const Voice voice = ChatVoiceFile::ParseName("sound_0017_0042_09.amr").value();
  EXPECT_EQ(ChatVoiceFile::MakeName(voice), "sound_17_42_9.amr");
  EXPECT_EQ(ChatVoiceFile::UploadUrl("http://voice/", voice),
            "http://voice/upVoice.php?spid=1&name=sound_17_42_9.amr");
  EXPECT_EQ(ChatVoiceFile::DownloadUrl("http://voice/", voice), "http://voice/spid/1/sound_17_42_9.amr");
  EXPECT_EQ(ChatVoiceFile::CachePath("/cache/", voice), "/cache/sound/sound_17_42_9.amr");
  // A name made from a voice reads back as the same voice. The reverse does not hold for the text,
  // as the zeros above show.
  EXPECT_EQ(ChatVoiceFile::ParseName(ChatVoiceFile::MakeName(voice)), voice);

  // An empty download is refused, and the limit itself still fits.
  EXPECT_FALSE(ChatVoiceFile::DownloadFits(0));
  EXPECT_TRUE(ChatVoiceFile::DownloadFits(ChatVoiceFile::MAX_DOWNLOAD_BYTES));
  EXPECT_FALSE(ChatVoiceFile::DownloadFits(ChatVoiceFile::MAX_DOWNLOAD_BYTES + 1));
}

}  // namespace
}  // namespace ostrel
