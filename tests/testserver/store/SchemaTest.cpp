// The schema steps that have shipped stay as they shipped: a file that has had a step never runs it again,
// so a changed step would leave old files and new ones with different schemas.

#include "testserver/store/Schema.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace ostrel::testserver {
namespace {

// The SHA-256 digest of the text, in lowercase hexadecimal.
std::string Sha256Hex(std::string_view text) {
  // Sized for the longest digest OpenSSL can make; the size it reports says how much was filled,
  // which is 32 bytes for SHA-256.
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EXPECT_EQ(EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr), 1);
  std::string hex;
  // Two digits for every byte, with a leading zero where needed: 10 becomes "0a", not "a". That
  // gives 64 characters, the length of the strings it is compared with.
  for (unsigned int k = 0; k < size; ++k) hex += fmt::format("{:02x}", digest[k]);
  return hex;
}

// Pins one step by the digest of its exact text. That is enough to notice an edit, even one to
// spacing or to an SQL comment that leaves the schema the same, without keeping a second copy of
// the text.
struct ShippedStep {
  int step;  // From 1, as the comment above the step in Schema.cpp counts.
  std::string_view sha256;
};

// Each step as it shipped. A new step gets its row here when it ships.
constexpr ShippedStep SHIPPED[] = {
    {1, "bac3aac35ec5a72f02d7af80eeeed7bbbbd7606354da1565969e457661506be3"},
    {2, "8be1f9d2c289ab99e0b12283d3d4a7a07b07343e6b8a1a7fa75ee50fe4faa4ae"},
    {3, "d408eddb0b322169d959eddc000dbb74e9fd92fd358b1d253a9bfac5a8041f69"},
    {4, "1fb95cdb39e60a9aa0283ccf78fe52fd7b01f8d51b37e00471c9c2249d457515"},
    {5, "d133eb773751f4e981bb62dda0df9bcf43c1c935fd6b8438fb9dad3ef8d0050e"},
    {6, "7ca2309ae6e2187424e1570df7d93f0a66d7c304daeb45aeb30daccca340edff"},
    {7, "46d2535ec60aa2c458d443cc9963612a2e11d34bc7a4c7b9e1f897d1de6b8c2b"},
    {8, "f4840cbc0a5922974273e33fc90dace027ab78d7c6fafe30bef875709b9a9dea"},
    {9, "cc7e21036a90f907258c5378deffd2739f5e2d30acf26b0eda27da53e045eb8f"},
    {10, "c7aec5324395da61766a0013b10e51a79e066e74a411e11b1e259ed6947b1bcf"},
    {11, "34f94a6eb9371bd60c014171549eb9b1ea73982b5dfd93d8f2f2b2c743d29029"},
    {12, "11715c7f38ea112dbd7bdf8aa5055857d90d00fae52b9a24a9504d02cb4d0cf4"},
    {13, "a3823bc68f9a60563ffb1975825c95b906234eae89436debdce89b515261bacb"},
    {14, "1e9499cf9677b2493ac03dcd18ff22fdd0376c30f155f49b2e7a4c8c8a8e377e"},
    {15, "b84960d18803ce2ad34531c19ece435a7d76e4241bec6c3143a0c908d279ff20"},
    {16, "31872ba0f53559f8c6b5e83b1b2b65f9831a22573e4fe9ba6a33fe07dd9581ba"},
    {17, "24c175a79b50e6d226b7937d1171111b17101f57ca9bfe95542d05f22b26cdf9"},
    {18, "cb95a78e0ad68c9ebd695ebf9aa83bae49db5d4b9afb692ed783d3987c95066b"},
    {19, "a3730c52bed10d97be0620d213255abb74d36edc48c51089ca829515452c2d28"},
    {20, "80747e334ceabe9a9a90899f90815944aca37d368a9210b76ca491867e058618"},
    {21, "5fbf6bb288d6a9a3670e42fad49db767eaacae119c9ea663a1b5a53443e32a9b"},
    {22, "b5661589a7213cb67861a40416e66972059898b4d95a2d0a906711ed0f4343c8"},
    {23, "3a26f91048f771204a41b224dc4ab08a5a8210be59407b05545f0b37c436eb53"},
    {24, "b676a245eba9617bb63f17089da97358fa608b83950f1168e0f817996608028b"},
    {25, "758a0603bbd39fc728deb776191d1997d69ee4e0c7492fc4f272165279a027ad"},
    {26, "34dba9bd1e2512e33c099158c82a852dae13190732b55a0f8217a06fb20b43be"},
    {27, "c0df3ed8b98f82e0862c81f240166b21e2376fd5ba80096765496687f510e36f"},
    {28, "41f50f6dc99a1eaad46d32181e8521d37d0f558c9ecc38e0878349c70c37ea21"},
    {29, "e5fca4cd331537c5159f2843100bdfd02696723380620086501c76bf99866541"},
    {30, "71d4168e9d0d60e9660bcb19493425af36c1bd236f421dd58f77f32859d1ad05"},
    {31, "54a551883d4895f1608e5a02a7065c5d8675e0c015f6164351eecce6f16953eb"},
    {32, "d89f89e5e44d2f0e33406cfceb7f44824bffa9b6e367539b3e183de5b3d5f345"},
    {33, "8433c2d877e0845deb6a9e914855827207babb7a9c85988caacd0ebff24d1cf2"},
    {34, "f6b2b993131fa3d769349a9865c353ef88075cf0504395690a71659fc22edad2"},
    {35, "97ad74a425b9723e411898cb942e96d143df0e2deebe3f92e451d2d21edc54b7"},
    {36, "2d5f69bccdf334ce971aa1fb40fe2652a119a1c80d405b510636c63d765bf2fd"},
    {37, "488bcba357ea898ccbd62a98fcab32949f6b2bb5e1b72334dd355fd48d78595d"},
    {38, "7686516a99dc9d3d6131b0f9194ebdfabe3c51fb3dfe5184d8cdf127e34e794d"},
    {39, "91ec4274cd703837a53831b1995205c8bea233a69463e1aa65dfaa1569195738"},
    {40, "5d2b6ccc8fc15e6561fc1aad3c66a5c9514e811b20047641eb798638ae0d3da5"},
    {41, "dfcb63ea9eb8ee959f198f73f3e79401620a875b4d4d261d9985753d361d0e6f"},
    {42, "2f1ecd1f4d30b34fd41e6e6df0537005c5ff10d148d91a14768ed816bd01c525"},
    {43, "dedeb2327bef49c3f1c3e39378b51d174ab56cd15916c63f42aefbe518dd1077"},
    {44, "212e758ec66bc5be5cbb6487683dffbcc9e164930971b686f628e7e316eb4fb1"},
    {45, "1c68ea9b8f7d3eb2d5391777cefb456c5db7c65b61b66bc1b3eff0e646f8f627"},
    {46, "774969194d3ed4b0092dd3bfc08d4c945daaecec7fedb957ad0290243a34d164"},
    {47, "f642f284d572d19d12d8ad86e32692b46121a6e840f8aec4e7c301e54c68b36b"},
    {48, "158ae6fb6c40623a9da749b4d3ab850c33da372500d43f0bff272a77ba8dc847"},
    {49, "c172d1647b7cd7e9bde652d3cfdcb36d2eec6105e99a598b2d93d92f020d7d61"},
};

// Compares the present text of each listed step with its digest. Steps beyond the table pass
// unnoticed here; the next test looks for those.
TEST(SchemaTest, AShippedStepNeverChanges) {
  const auto steps = SchemaMigrations();
  // Has to end the test on failure, since the loop indexes the steps by the numbers in SHIPPED and
  // would read past the end of a shorter list.
  ASSERT_GE(steps.size(), std::size(SHIPPED)) << "a shipped schema step is gone; steps once shipped stay";
  for (const ShippedStep& shipped : SHIPPED) {
    // The row's place comes from its address, so the loop must go by reference: a copy would not
    // lie in the array. The row at index 2 gives 2 + 1 = 3. A missing, doubled or swapped row ends
    // the test here, before its number is used as an index.
    ASSERT_EQ(shipped.step, &shipped - SHIPPED + 1) << "SHIPPED lists every step once, in order";
    // Steps count from 1 and the list from 0, so step 49 is steps[48]. A mismatch does not end the
    // loop, so one run names every changed step.
    EXPECT_EQ(Sha256Hex(steps[shipped.step - 1]), shipped.sha256)
        << "schema step " << shipped.step
        << " has changed; steps once shipped must not change: undo the change and add a new step instead";
  }
}

TEST(SchemaTest, EveryStepIsPinned) {
  const auto steps = SchemaMigrations();
  // Starts at the first step after the table: with 49 rows, k = 49 is step 50. With no more steps
  // than rows the loop does not run at all, and a list that is too short is left to the test
  // above.
  for (size_t k = std::size(SHIPPED); k < steps.size(); ++k) {
    // Reports and goes on, so several new steps are all named in one run. The message spells out
    // the finished row, digest included, to be copied to the end of SHIPPED.
    ADD_FAILURE() << "schema step " << k + 1 << " has no digest; add to SHIPPED in "
                  << "tests/testserver/store/SchemaTest.cpp the row {" << k + 1 << ", \""
                  << Sha256Hex(steps[k]) << "\"}, and change the step no more once it ships";
  }
}

}  // namespace
}  // namespace ostrel::testserver
