/*
 * Checks that a voice file name is either read into three numbers or refused as a whole, and that
 * names, addresses and paths are then built from those numbers instead of the received text. Each
 * test starts from ParseName(), since ownership and building work on the Voice it returns.
 */
#include "client/game/mainui/MainuiVoiceFile.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using MainuiVoiceFile::Voice;

TEST(MainuiVoiceFileTest, OnlyTheClientsOwnFormOfNameIsRead) {
  struct Case {
    std::string name;
    std::optional<Voice> voice;
  };
  // 4294967295 is the largest 32-bit role id; one more is refused instead of wrapping to 0.
  // Leading zeros are read as plain decimals, so 0001 gives 1. The explicit length 16 keeps the
  // zero byte inside the name; without it the string would end at sound_1_2_3.
  const std::vector<Case> cases = {
      {"sound_1700000000_1234_85.amr", Voice{1700000000, 1234, 85}},
      {"sound_1700000000_7_10.amr", Voice{1700000000, 7, 10}},
      {"sound_1700000000_4294967295_80.amr", Voice{1700000000, 4294967295u, 80}},
      {"sound_0001_02_3.amr", Voice{1, 2, 3}},
      {"sound_1_4294967296_3.amr", std::nullopt},  // Not a role id.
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
  for (const Case& c : cases) EXPECT_EQ(MainuiVoiceFile::ParseName(c.name), c.voice) << c.name;
}

TEST(MainuiVoiceFileTest, OwnMessagesAreToldByTheWholeRoleIdFieldWhateverItsLength) {
  struct Case {
    std::string name;
    uint32_t main_role_id;
    bool own;
  };
  // Ids that share a beginning or an end must not match: 12345678 starts 123456789, and 7 ends 17.
  // Role id 0 owns nothing, not even a message whose field is 0.
  for (const Case& c :
       {Case{"sound_1700000000_7_10.amr", 7, true},
        Case{"sound_1700000000_123456789_10.amr", 123456789, true},
        Case{"sound_1700000000_123456789_10.amr", 12345678, false},
        Case{"sound_1700000000_12345678_10.amr", 123456789, false},
        Case{"sound_1700000000_17_10.amr", 7, false}, Case{"sound_1700000000_0_10.amr", 0, false}}) {
    const auto voice = MainuiVoiceFile::ParseName(c.name);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(voice) << c.name;
    EXPECT_EQ(MainuiVoiceFile::IsOwn(*voice, c.main_role_id), c.own) << c.name << " " << c.main_role_id;
  }
}

TEST(MainuiVoiceFileTest, AddressesAndPathsAreRebuiltFromTheNumbersUnderAFixedBase) {
  const Voice voice = *MainuiVoiceFile::ParseName("sound_0017_0042_09.amr");
  // 0017, 0042 and 09 lose their zeros, so names that differ only in padding share one address and
  // one cache file.
  EXPECT_EQ(MainuiVoiceFile::MakeName(voice), "sound_17_42_9.amr");
  EXPECT_EQ(MainuiVoiceFile::UploadUrl("http://voice/", voice),
            "http://voice/upVoice.php?spid=1&name=sound_17_42_9.amr");
  EXPECT_EQ(MainuiVoiceFile::DownloadUrl("http://voice/", voice), "http://voice/sound/sound_17_42_9.amr");
  EXPECT_EQ(MainuiVoiceFile::CachePath("/cache/", voice), "/cache/sound/sound_17_42_9.amr");
  EXPECT_EQ(MainuiVoiceFile::ParseName(MainuiVoiceFile::MakeName(voice)), voice);

  // An empty download is refused, while one of exactly the limit still fits.
  EXPECT_FALSE(MainuiVoiceFile::DownloadFits(0));
  EXPECT_TRUE(MainuiVoiceFile::DownloadFits(MainuiVoiceFile::MAX_DOWNLOAD_BYTES));
  EXPECT_FALSE(MainuiVoiceFile::DownloadFits(MainuiVoiceFile::MAX_DOWNLOAD_BYTES + 1));
}

}  // namespace
}  // namespace ostrel
