/*
 * Checks when the guard reports a lack of memory and what it frees. Textures of a known size go
 * into the asset cache, the guard is updated with made-up times, and the cache's byte count shows
 * the result. A texture that a test still holds must survive, while one held by the cache alone
 * may go.
 */
#include "client/game/clientcmd/MemoryGuard.h"

#include <gtest/gtest.h>

#include "engine/resources/AssetCache.h"
#include "support/Stage.h"
#include "support/TestClient.h"

namespace ostrel::test {
namespace {

constexpr int64_t MIB = 1 << 20;

// At four bytes a pixel, 1024 by 256 * mib pixels are exactly mib MiB. The size is also the file
// name, so textures of different sizes are separate cache entries.
TexturePtr LoadTexture(const TestHost& host, int mib) {
  const std::string path = host.data_dir.Write(fmt::format("{}.png", mib), PngHeader(1024, 256 * mib));
  return Director::Instance->getAssets().getTexture(path);
}

int64_t TextureBytes() {
  return Director::Instance->getAssets().getTextureBytes();
}

TEST(MemoryGuardTest, TheLimitFollowsTheDevicesMemory) {
  // Up to and including 512 MiB the limit is 120 MiB of textures, and up to 768 MiB it is 200,
  // reached at equality. Above that, or with a device size of 0, even 900 MiB is no lack.
  const struct {
    int64_t device_bytes;
    int texture_mib;
    bool lacks;
  } cases[] = {{512 * MIB, 119, false}, {512 * MIB, 120, true},      {512 * MIB + 1, 199, false},
               {768 * MIB, 200, true},  {768 * MIB + 1, 900, false}, {0, 900, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    TestHost host;
    LoadTexture(host, c.texture_mib);
    MemoryGuard guard(c.device_bytes);
    guard.Update(2);
    EXPECT_EQ(guard.IsMemoryLack(), c.lacks);
    EXPECT_EQ(TextureBytes(), c.lacks ? 0 : c.texture_mib * MIB);
  }
}

TEST(MemoryGuardTest, ChecksEveryTwoSecondsAndSparesWhatIsInUse) {
  TestHost host;
  const TexturePtr in_use = LoadTexture(host, 100);
  LoadTexture(host, 30);
  MemoryGuard guard(256 * MIB);
  // The 130 MiB exceed the limit of 120, so the unused 30 are freed. The flag stays up until the
  // next check at 12, which finds only 100.
  guard.Update(10);
  EXPECT_EQ(TextureBytes(), 100 * MIB);
  guard.Update(11.9);
  EXPECT_TRUE(guard.IsMemoryLack());
  guard.Update(12);
  EXPECT_FALSE(guard.IsMemoryLack());
}

TEST(MemoryGuardTest, TheGameFreesTexturesAtAMemoryWarningAndInTheBackground) {
  TestClient client;
  ASSERT_TRUE(client.StartGame());
  for (const auto news : {&Host::MemoryWarning, &Host::EnterBackground}) {
    // The returned pointer dies with this statement, so the weak pointer shows whether the cache
    // still keeps the texture.
    const std::weak_ptr<const Texture> unused = LoadTexture(client, 1);
    ASSERT_FALSE(unused.expired());
    (client.*news)();
    EXPECT_TRUE(unused.expired());
  }
}

}  // namespace
}  // namespace ostrel::test
