#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "protocolcommon/ProtocolPool.h"
#include "protocolcommon/catalogue/Catalogue.h"

namespace ostrel::test {
namespace {

// Every answer of the catalogue takes its type in one pool, and every request, sent from the same pool as
// it is built, goes out without taking an answer's place: requests and answers share numbers, and a few
// requests share one type among themselves.
TEST(CatalogueInPoolTest, EveryAnswerIsFoundByTypeAndEveryRequestCanBeSent) {
  std::vector<uint16_t> sent_types;
  ProtocolPool pool(
      [&](uint16_t msg_type, std::string_view, std::optional<uint32_t>) { sent_types.push_back(msg_type); });
  const Catalogue& catalogue = AllMessages();
  for (const MessageInfo* info : catalogue) {
    if (info->direction == MessageDirection::TO_CLIENT)
      EXPECT_EQ(pool.Register(*info), info->msg_type) << info->Name();
  }
  for (const MessageInfo* info : catalogue) {
    if (info->direction != MessageDirection::TO_SERVER) continue;
    const AnyMessage request = info->Create();
    sent_types.clear();
    pool.Send(*info, request.get(), std::nullopt);
    EXPECT_EQ(sent_types, std::vector<uint16_t>{info->msg_type}) << info->Name();
  }
  for (const MessageInfo* info : catalogue) {
    if (info->direction != MessageDirection::TO_CLIENT) continue;
    const ProtocolPool::Protocol* registered = pool.GetProtocolByType(info->msg_type);
    ASSERT_NE(registered, nullptr) << info->Name();
    EXPECT_EQ(registered->info, info) << info->Name();
  }
}

}  // namespace
}  // namespace ostrel::test
