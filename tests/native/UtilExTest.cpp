/*
 * Exercises the file helpers on real temporary folders: lookup along search paths, writing,
 * copying, removing, checking digests and reading zip archives, with Base64 at the end. One folder
 * plays the installed package and the other the writable data. Failures come back as an empty
 * text, false or 0, and the captured log shows which of them are reported.
 */
#include "native/UtilEx.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Digest.h"
#include "engine/base/Zip.h"
#include "native/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

constexpr const char* ABC_MD5 = "900150983cd24fb0d6963f7d28e17f72";

class UtilExTest : public testing::Test {
 protected:
  test::LogCapture log;
  // Both folders must be declared before files and util, whose initialisers take their paths.
  test::TempDir package;
  test::TempDir data;
  FileUtils files{package.path()};
  UtilEx util{data.path()};
};

TEST_F(UtilExTest, ReadsFromTheFirstSearchPathThatHoldsTheFile) {
  package.Write("res/a.txt", "packaged");
  package.Write("res/b.txt", "only packaged");
  data.Write("main/res/a.txt", "updated");
  data.Write("secret.txt", "secret");
  files.setSearchPaths({data.path() + "main", package.path()});

  EXPECT_EQ(util.readText("res/a.txt"), "updated");
  EXPECT_EQ(util.readText("res/b.txt"), "only packaged");
  EXPECT_EQ(util.readText(data.path() + "secret.txt"), "secret");
  // A folder and an empty name do not count as files. From main, ../secret.txt would lead to a
  // file that exists, yet a relative path may not climb out of its search path; the absolute path
  // above works.
  for (const char* absent : {"res/c.txt", "res", "", "../secret.txt"}) {
    EXPECT_FALSE(files.isFileExist(absent)) << absent;
    EXPECT_EQ(util.readText(absent), "");
  }
}

TEST_F(UtilExTest, WritesCopiesAndRemoves) {
  const std::string file = data.path() + "temp/deep/a.bin";
  // The explicit length keeps the zero byte; without it the string would end after "a".
  const std::string content("a\0b", 3);
  ASSERT_TRUE(util.writeText(file, content));
  ASSERT_TRUE(util.copyFile(file, data.path() + "main/a.bin"));

  // A folder is removed only when its path ends in a slash; the refused call leaves it in place.
  EXPECT_FALSE(util.removeFile(data.path() + "temp"));
  EXPECT_TRUE(util.removeFile(data.path() + "temp/"));
  // The source is gone by now, and the failed copy must leave the earlier target as it was.
  EXPECT_FALSE(util.copyFile(file, data.path() + "main/a.bin"));
  EXPECT_EQ(util.readText(data.path() + "main/a.bin"), content);
}

TEST_F(UtilExTest, AFailedWriteIsLoggedAndLeavesNothingBehind) {
  data.Write("folder/kept.txt", "kept");
  // The target is an existing folder, so the write cannot succeed. The single entry counted below
  // is that folder, which rules out a leftover temporary file.
  EXPECT_FALSE(util.writeText(data.path() + "folder", "text"));
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1);
}

TEST_F(UtilExTest, ChecksDigestAndSizeOnlyWhenGiven) {
  const std::string file = data.Write("a.txt", "abc");
  EXPECT_TRUE(util.checkFile(file, ABC_MD5, 3));
  // Digests compare without regard to case, and a size of -1 skips the size check, as an empty
  // digest skips the other.
  EXPECT_TRUE(util.checkFile(file, "900150983CD24FB0D6963F7D28E17F72", -1));
  EXPECT_TRUE(util.checkFile(data.Write("empty.txt", ""), "", 0));
  EXPECT_FALSE(util.checkFile(file, ABC_MD5, 4));
  // "abd" is as long as "abc", so only the digest can refuse it.
  EXPECT_FALSE(util.checkFile(file, UtilEx::md5Data("abd"), 3));
  EXPECT_FALSE(util.checkFile(data.path() + "missing.txt", "", -1));
}

TEST_F(UtilExTest, TheFileKeyCoversOnlyItsSpan) {
  // Five bytes cover "head-", which the first two files share; "tail-" must give another key.
  const int key = util.getFileKey(data.Write("a", "head-one"), 5);
  EXPECT_GT(key, 0);
  EXPECT_EQ(util.getFileKey(data.Write("b", "head-two"), 5), key);
  EXPECT_NE(util.getFileKey(data.Write("c", "tail-one"), 5), key);
  EXPECT_EQ(util.getFileKey("missing", 5), 0);
}

TEST_F(UtilExTest, AMissingOrDamagedArchiveReadsAsEmpty) {
  std::string text;
  // The digits add up to 138,890 characters, so the archive is not a trivially small one.
  for (int i = 0; i < 30'000; ++i) text += std::to_string(i);
  const std::string path = data.path() + "list.zip";
  EXPECT_EQ(util.readZipText(path), "");
  ASSERT_TRUE(WriteZipText(path, "list.txt", text));
  EXPECT_EQ(util.readZipText(path), text);

  std::string archive = util.readText(path);
  EXPECT_EQ(util.readZipText(data.Write("cut.zip", archive.substr(0, archive.size() / 2))), "");
  archive[archive.size() / 2] ^= 1;
  EXPECT_EQ(util.readZipText(data.Write("flipped.zip", archive)), "");
  // Only the cut and the flipped archive are logged as damaged; the missing one is not.
  EXPECT_EQ(log.Count("damaged zip archive"), 2);
}

TEST(Base64Test, RoundTripsEveryPaddingAndRefusesOtherText) {
  // One byte needs two padding signs, two bytes need one, and the six UTF-8 bytes of the last text
  // need none.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"本地", "5pys5Zyw"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(UtilEx::base64Encode(plain), encoded);
    EXPECT_EQ(Base64Decode(encoded), plain);
  }
  // In turn: a length that is no multiple of four, too much padding, a sign outside the alphabet,
  // and data after the padding.
  for (const char* bad : {"Zg=", "Z===", "Z!8=", "Zg==Zg=="})
    EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace ostrel
