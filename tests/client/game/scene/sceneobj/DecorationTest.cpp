/*
 * Builds decorations and special objects from small records, config rows and made-up picture
 * files, and checks which picture each one ends up showing. A decoration's row decides between its
 * own sheet, an effect and a particle, with a logged fallback when something is missing. For
 * special objects the entity type decides the effect folder and the label. Sheets are looked at
 * after a frame has run, while particles are there as soon as the object is added.
 */
#include "client/game/scene/sceneobj/Decoration.h"

#include <gmock/gmock.h>

#include "ObjectFixture.h"
#include "client/config/Language.h"
#include "client/game/scene/sceneobj/SpecialObj.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;

class DecorationTest : public test::ObjectFixture {
 protected:
  DecorationTest() {
    // The key is the decoration id that a record carries, while the inner id names the picture.
    // Decoration 2 therefore shows res/decoration/5.png, and the two numbers must not be mixed up.
    WriteTable("config/config_decoration", R"({"1": {"id": 1, "name": "safe"},
        "2": {"id": 5, "name": "mark", "scale": 2},
        "3": {"id": 6, "name": "glow", "effect_id": 3000},
        "4": {"id": 10017, "name": "fire", "scale": 2},
        "5": {"id": 10018, "name": "smoke"}})");
    // Picture 6 exists although row 3 plays an effect, so the effect is seen to win over a sheet
    // that could have been used.
    for (const int res : {1, 5, 6}) Sheet(fmt::format("res/decoration/{}", res), fmt::format("decoration_{}", res), 3);
    // Only 10017 gets a particle picture. Row 5, with 10018, is the one whose particle cannot be
    // found.
    files.Write("res/ps/10017.png", test::PngHeader(16, 16));
  }
  // Records carry no object id, so objects that share a scene are given different keys by the
  // caller.
  Decoration& AddDecoration(int decoration_id, int obj_key = 0) {
    auto vo = std::make_unique<DecorationVo>();
    vo->decoration_id = decoration_id;
    vo->obj_key = obj_key;
    vo->pos_x = 5;
    vo->pos_y = 5;
    return scene.Add(std::make_unique<Decoration>(std::move(vo), &director.getGameScene()));
  }
};

TEST_F(DecorationTest, PlaysItsSheetOrItsRowsEffectAndTakesNoClicks) {
  Decoration& mark = AddDecoration(2, 0);
  Decoration& glow = AddDecoration(3, 1);
  Step();
  EXPECT_EQ(SheetOf(mark, L::Main), "res/decoration/5.png");
  EXPECT_EQ(mark.GetModel().GetScale(), 2);
  EXPECT_EQ(mark.GetName(), "mark");
  // The row's effect_id of 3000 replaces the sheet that its id of 6 would give.
  EXPECT_EQ(SheetOf(glow, L::Main), "res/effect/3000.png");
  EXPECT_FALSE(mark.CanClick());
  EXPECT_FALSE(mark.IsClick(mark.GetRealPos().x, mark.GetRealPos().y + 5));
}

TEST_F(DecorationTest, SeveralWithoutAnIdStandSideBySideUnderTheirKeys) {
  Decoration& first = AddDecoration(1, 0);
  Decoration& second = AddDecoration(1, 1);
  Step();
  // Both ids are 0, so an id cannot tell the two apart. The scene keeps both because their object
  // keys differ.
  EXPECT_EQ(first.GetObjId(), 0);
  EXPECT_EQ(second.GetObjId(), 0);
  EXPECT_NE(first.GetObjKey(), second.GetObjKey());
  EXPECT_EQ(SheetOf(first, L::Main), "res/decoration/1.png");
  EXPECT_EQ(SheetOf(second, L::Main), "res/decoration/1.png");
}

TEST_F(DecorationTest, AParticleRowStandsOnLayerZeroAndIgnoresTheRowsScale) {
  Decoration& fire = AddDecoration(4);
  // No frame has run yet: adding the object is enough to attach the particle.
  const std::vector<NodePtr> particle = NodesOn(fire, 0);
  ASSERT_EQ(particle.size(), 1U);
  EXPECT_EQ(particle[0]->getName(), "res/ps/10017.plist");
  EXPECT_EQ(particle[0]->getPosition(), Vec2{});
  // The row asks for a scale of 2, which applies to sheets such as row 2's but not to particles.
  EXPECT_EQ(fire.GetModel().GetScale(), 1);
  EXPECT_EQ(SheetOf(fire, L::Main), "");
}

TEST_F(DecorationTest, AMissingParticleOrRowIsLoggedAndFallsBack) {
  Decoration& smoke = AddDecoration(5);
  EXPECT_TRUE(NodesOn(smoke, 0).empty());
  EXPECT_TRUE(log_.Contains("Decoration:LoadInfoFromVo ps not find. res_id:10018"));
  // No row has the key 99, so the resource id falls back to 1 and the object still shows a sheet
  // instead of nothing.
  Decoration& unknown = AddDecoration(99);
  Step();
  EXPECT_EQ(unknown.GetResId(), 1);
  EXPECT_TRUE(log_.Contains("decoration_config not find, decoration_id:99"));
  EXPECT_EQ(SheetOf(unknown, L::Main), "res/decoration/1.png");
}

class SpecialObjTest : public test::ObjectFixture {
 protected:
  // The same number exists in both folders, so the path alone shows which folder an object chose.
  SpecialObjTest() {
    Sheet("res/effect_ui/21", "effect_ui_21", 3);
    Sheet("res/effect/21", "effect_21", 3);
  }
  SpecialObj& AddSpecial(EntityType type, const std::string& name) {
    auto vo = std::make_unique<SpecialVo>();
    // The type fills the upper 32 bits and 7 the lower ones, so objects of different types get
    // different ids. The cast must come before the shift, as shifting a 32-bit value by 32 is
    // undefined.
    vo->obj_id = (static_cast<int64_t>(type) << 32) | 7;
    vo->entity_type = type;
    vo->model_id = 21;
    vo->name = name;
    vo->pos_x = 10;
    vo->pos_y = 10;
    return scene.Add(std::make_unique<SpecialObj>(std::move(vo), &director.getGameScene()));
  }
};

TEST_F(SpecialObjTest, ATransferPointShowsItsLabelTwoHundredPixelsLower) {
  SpecialObj& transfer = AddSpecial(EntityType::Transfer, "A");
  SpecialObj& other = AddSpecial(EntityType::Effect, "B");
  Step();
  const NameBoard* transfer_board = transfer.GetNameBoard();
  const NameBoard* other_board = other.GetNameBoard();
  ASSERT_NE(transfer_board, nullptr);
  ASSERT_NE(other_board, nullptr);
  EXPECT_EQ(Language::Text("Common", "ChuanSongDian"), "传送点：");
  EXPECT_EQ(transfer_board->GetNameLine()->getString(), "传送点：A");
  EXPECT_EQ(other_board->GetNameLine()->getString(), "B");
  // Both objects stand on the same tile, so the difference in height comes only from the transfer
  // point's offset.
  EXPECT_EQ(other_board->GetRootNode()->getPositionY() - transfer_board->GetRootNode()->getPositionY(), 200);
  EXPECT_FALSE(transfer.CanClick());
}

TEST_F(SpecialObjTest, TransferAndLandscapePlayInterfaceEffectsAndOthersSceneEffects) {
  const std::vector<std::pair<EntityType, std::string>> cases = {
      {EntityType::Transfer, "res/effect_ui/21.png"},
      {EntityType::Landscape, "res/effect_ui/21.png"},
      {EntityType::Effect, "res/effect/21.png"},
  };
  // Earlier objects stay in the scene while the next ones are added, which works because each type
  // gives its own id.
  for (const auto& [type, sheet] : cases) {
    SpecialObj& obj = AddSpecial(type, "");
    Run(1);
    EXPECT_EQ(SheetOf(obj, L::Main), sheet) << static_cast<int>(type);
    // An empty name creates no board at all, and this holds for a transfer point too, in spite of
    // its label prefix.
    EXPECT_EQ(obj.GetNameBoard(), nullptr);
  }
}

}  // namespace
}  // namespace ostrel
