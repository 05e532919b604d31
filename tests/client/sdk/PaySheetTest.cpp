#include "client/sdk/PaySheet.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "client/gameui/Alert.h"
#include "engine/widgets/XRichText.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

// The sheet names the price in yuan (the amount is in fen) as a piece of its own, and the ingots it buys: a
// price ten times too high, or a tenth, must not read as the right one.
TEST(PaySheetTest, TheSheetReadsThePriceInYuanAndTheIngotsItBuys) {
  test::TestUi ui;
  PaySheet sheet;
  struct Case {
    int64_t amount;
    std::string price;
    std::string label;
  } cases[] = {{1000, "￥10", "支付￥10购买1000元宝？"},
               {10000, "￥100", "支付￥100购买10000元宝？"},
               {100, "￥1", "支付￥1购买100元宝？"},
               {650, "￥6.5", "支付￥6.5购买650元宝？"}};
  for (const Case& c : cases) {
    sheet.Ask(R"({"sheet": 7, "amount": )" + std::to_string(c.amount) + "}");
    ASSERT_NE(sheet.GetAlert(), nullptr);
    ui.FinishLoading(*sheet.GetAlert());
    const XRichText& message = sheet.GetAlert()->ui.Rich("rich_dialog");
    EXPECT_EQ(message.getString(), c.label) << c.amount;
    const std::vector<std::string> runs = test::TextRuns(message);
    EXPECT_THAT(runs, testing::Contains(c.price)) << c.amount;
    for (const Case& other : cases) {
      if (other.price != c.price) EXPECT_THAT(runs, testing::Not(testing::Contains(other.price))) << c.amount;
    }
    sheet.GetAlert()->Close();
  }
}

}  // namespace
}  // namespace ostrel
