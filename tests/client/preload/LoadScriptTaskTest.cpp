/*
 * Drives LoadScriptTask frame by frame with modules that write their letter into a string, so the
 * string shows what was loaded and in which order. The task gets its module list from a callback
 * when it runs and leaves its follow-up in the MainLoader, where the tests pop it.
 */
#include "client/preload/LoadScriptTask.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "client/preload/MainLoader.h"
#include "support/LogCapture.h"

namespace ostrel {
namespace {

class LoadScriptTaskTest : public testing::Test {
 protected:
  // One module per letter; "!" fails.
  LoadScriptTask TaskOf(std::string_view letters) {
    ModuleList modules;
    for (const char letter : letters) {
      // The letter is captured by value because the loop variable is gone when the module runs. A
      // "!" throws before it can add itself to the string.
      modules.push_back([this, letter] {
        if (letter == '!') throw std::runtime_error("broken module");
        loaded += letter;
      });
    }
    return LoadScriptTask([modules] { return modules; });
  }

  test::LogCapture log;
  // Not handed to the task, which finds it by itself; it has to exist before a task finishes.
  MainLoader loader;
  std::string loaded;
};

TEST_F(LoadScriptTaskTest, LoadsThreeAFrameAndPushesThePlayerOnceItFindsTheListEmpty) {
  // A frame that loads its full three modules does not look further: "abcde" ends in frame 2 with
  // two modules, while "abcdef" needs a third frame to find nothing left.
  const std::pair<std::string, int> cases[] = {{"", 1}, {"ab", 1}, {"abcde", 2}, {"abcdef", 3}};
  for (const auto& [modules, frames] : cases) {
    loaded.clear();
    LoadScriptTask task = TaskOf(modules);
    task.Start();
    for (int frame = 1; frame < frames; ++frame) {
      EXPECT_EQ(task.Update(0), TASK_STATUS_FINE);
      task.Start();  // Changes nothing.
      EXPECT_EQ(task.load_done(), 3 * frame);
    }
    EXPECT_EQ(task.Update(0), TASK_STATUS_DONE);
    EXPECT_EQ(loaded, modules);
    const auto next = loader.PopTask();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Name(), "player");
    EXPECT_EQ(loader.PopTask(), nullptr);
  }
}

TEST_F(LoadScriptTaskTest, AModuleThatFailsEndsItsFrameAndIsNotTriedAgain) {
  LoadScriptTask task = TaskOf("a!bc");
  task.Start();
  EXPECT_THROW(task.Update(0), std::runtime_error);
  // The first frame loaded "a" and threw at "!". The position had already moved past it, so this
  // frame goes on with "b" and "c" instead of throwing again.
  EXPECT_EQ(task.Update(0), TASK_STATUS_DONE);
  EXPECT_EQ(loaded, "abc");
}

TEST_F(LoadScriptTaskTest, GivesUpWithoutAList) {
  // No list differs from an empty one, which ends as DONE and pushes the player.
  LoadScriptTask task([] { return std::nullopt; });
  task.Start();
  EXPECT_EQ(task.Update(0), TASK_STATUS_EXIT);
  EXPECT_EQ(loader.PopTask(), nullptr);
}

}  // namespace
}  // namespace ostrel
