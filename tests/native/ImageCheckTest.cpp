/*
 * Writes whole, halved and wrong files to a temporary folder and checks which of them
 * IsDecodableImage accepts.
 */
#include "native/ImageCheck.h"

#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "support/PackagedFile.h"
#include "support/TempDir.h"

namespace ostrel::test {
namespace {

TEST(ImageCheckTest, PassesOnlyPicturesThatDecodeToTheEnd) {
  const TempDir folder;
  for (const char* name : {"res/xui/login/loading_bg_first.jpg", "res/xui/head/big_1.png"}) {
    SCOPED_TRACE(name);
    const std::string picture = ReadFile(PackagedFile(name)).value();
    EXPECT_TRUE(IsDecodableImage(folder.Write("whole", picture)));
    // The first half still has a valid header, so a check of the header alone would accept it.
    EXPECT_FALSE(IsDecodableImage(folder.Write("half", picture.substr(0, picture.size() / 2))));
  }
  EXPECT_FALSE(IsDecodableImage(folder.Write("page", "<html>Sign in to use this network</html>")));
  EXPECT_FALSE(IsDecodableImage(folder.Write("empty", "")));
  EXPECT_FALSE(IsDecodableImage(folder.path() + "missing"));
}

}  // namespace
}  // namespace ostrel::test
