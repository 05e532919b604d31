/*
 * Checks the builders of resource paths for images, sounds, animation sheets and scene tiles.
 * Animation builders answer with a pair, the sheet's file and the name of the animation in it,
 * either by value or written into a scratch the caller passes. A name that could lead out of its
 * folder gives an empty result and one error line. Scene tiles also depend on the scene list,
 * which the last test writes for itself.
 */
#include "client/game/common/ResPath.h"

#include <gtest/gtest.h>

#include "support/DataFixture.h"
#include "client/config/ModulePaths.h"
#include "support/LogCapture.h"

namespace ostrel::ResPath {
namespace {

TEST(ResPathTest, BuildsFilePaths) {
  // Some numbers are changed on the way: buff 0 uses picture 99, a face is padded to two digits,
  // and stone 3 with 5 becomes 24305. The flag of GetBigPainting selects a jpg.
  const std::pair<std::string, std::string_view> cases[] = {
      {GetCommon("img9_126"), "res/xui/common/img9_126.png"},
      {GetSkillIcon(12), "res/xui/skill/12.png"},
      {GetBuff(0), "res/xui/buff/99.png"},
      {GetBuff(12), "res/xui/buff/12.png"},
      {GetFace(7), "res/xui/face/07.png"},
      {GetFace(123), "res/xui/face/123.png"},
      {GetStoneRes(3, 5), "res/xui/stone/24305.png"},
      {GetFightRoot("g_"), "res/xui/fight/g_"},
      {GetBigPainting("bg", true), "res/xui/painting/bg.jpg"},
      {GetPainting("bg"), "res/painting/bg.png"},
      {GetAudioBgByString("town.mp3"), "res/audio/background/town.mp3"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(path, expected);
}

TEST(ResPathTest, NamesTheSheetAndItsAnimation) {
  // The name follows the path with underscores for slashes. A mount differs: its file leaves out
  // the last number, so several animations share one sheet, while the name keeps it.
  const std::pair<AnimPath, AnimPath> cases[] = {
      {GetRoleBigAnimPath(5, "run", 2), {"res/big/role/5/run_2.png", "big_role_5_run_2"}},
      {GetWuqiEffAnimPath(5, "run", 2), {"res/role/5/run_eff_2.png", "role_5_run_eff_2"}},
      {GetDouLiBigAnimPath(5, "run", 2, 1), {"res/douli/5/big_1_run_2.png", "douli_5_big_1_run_2"}},
      {GetMountAnimPath(5, "run", 2), {"res/mount/5/run.png", "mount_5_run_2"}},
      {GetMountUpAnimPath(5, "run", 2), {"res/mount/5/runf.png", "mount_5_runf_2"}},
      {GetEffectUiAnimPath(36), {"res/effect_ui/36.png", "effect_ui_36"}},
  };
  for (const auto& [anim, expected] : cases) {
    EXPECT_EQ(anim.path, expected.path);
    EXPECT_EQ(anim.name, expected.name);
  }
}

// The sheets of walking figures are written over what the scratch held, the same as the answers by value.
TEST(ResPathTest, FillsTheSheetOverWhatItHeld) {
  using Fill = void (*)(int, std::string_view, int, AnimPath&);
  const std::pair<Fill, AnimPath> cases[] = {
      {FillRoleAnimPath, GetRoleAnimPath(12, "walk", 3)},
      {FillWuqiAnimPath, GetWuqiAnimPath(12, "walk", 3)},
      {FillDouLiAnimPath, GetDouLiAnimPath(12, "walk", 3)},
      {FillChibangAnimPath, GetChibangAnimPath(12, "walk", 3)},
      {FillMonsterAnimPath, GetMonsterAnimPath(12, "walk", 3)},
  };
  // The other expectations come from the functions by value, so one result is pinned literally in
  // case both forms are wrong in the same way.
  EXPECT_EQ(cases[4].second, (AnimPath{"res/monster/12/walk_3.png", "monster_12_walk_3"}));
  for (const auto& [fill, expected] : cases) {
    // Longer than any result, so a fill that overwrites without shortening would leave a visible
    // tail.
    AnimPath sheet{"res/a/much/longer/path/than/any/sheet.png", "a_name_longer_than_any"};
    fill(12, "walk", 3, sheet);
    EXPECT_EQ(sheet, expected);
    test::LogCapture log;
    fill(12, "../up", 3, sheet);
    // A refused name must clear the scratch; otherwise the caller would go on with the previous
    // sheet.
    EXPECT_EQ(sheet, AnimPath{});
    EXPECT_EQ(log.Errors().size(), 1u);
  }
}

// The prayer plays the effects 2 to 4 and the god equipment 5: answered as any other, with no error line.
TEST(ResPathTest, AnswersTheEffectsThePrayerAndTheGodEquipmentPlayWithoutAnErrorLine) {
  test::LogCapture log;
  for (int id = 2; id <= 6; ++id) EXPECT_EQ(GetEffectUiAnimPath(id).name, "effect_ui_" + std::to_string(id));
  EXPECT_EQ(log.Count("error"), 0);
}

TEST(ResPathTest, RefusesNamesThatCouldLeaveTheirFolder) {
  for (const char* name : {"../../secret", "a/b", "a\\b", ".."}) {
    // A fresh capture for each name, so the count below is one error for each of the four calls.
    test::LogCapture log;
    EXPECT_EQ(GetCommon(name), "");
    EXPECT_EQ(GetAudioBgByString(name), "");
    EXPECT_EQ(GetRoleAnimPath(1, name, 0), AnimPath{});
    EXPECT_EQ(GetTruckAnimPath(1, name, 0), AnimPath{});
    EXPECT_EQ(log.Errors().size(), 4u) << name;
  }
}

TEST(ResPathTest, SwapsOnlyTheEnding) {
  EXPECT_EQ(PlistToPngPath("res/my_plist/12.plist"), "res/my_plist/12.png");
  // The folder named a.png must survive, so the ending is replaced and not the first match. A jpg
  // in the next line is returned unchanged.
  EXPECT_EQ(PngToPlistPath("res/a.png/12.png"), "res/a.png/12.plist");
  EXPECT_EQ(PngToPlistPath("res/png/12.jpg"), "res/png/12.jpg");
}

using ScenePathTest = test::DataFixture;

TEST_F(ScenePathTest, TilesComeFromTheScenesFolderOrTheDefaultOne) {
  WriteModule(ModulePath::SCENE_LIST, R"({"7": {"res_id": 2001}, "8": {}})");
  // Scene 7 has a res_id; scene 8 has none and scene 9 is not listed, so both fall back to folder
  // 101.
  EXPECT_EQ(GetSceneMapPath(7, 3, 4), "res/scene/2001/front/pic3_4.jpg");
  EXPECT_EQ(GetSceneMapPath(8, 3, 4), "res/scene/101/front/pic3_4.jpg");
  EXPECT_EQ(GetSceneMapPath(9, 3, 4), "res/scene/101/front/pic3_4.jpg");
}

}  // namespace
}  // namespace ostrel::ResPath
