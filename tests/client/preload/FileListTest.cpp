/*
 * Feeds FileList::Parse small texts in a Lua-like table notation and checks the entries, the
 * logged errors and the difference between two lists. Text that breaks the notation costs the
 * whole list, while an unsafe key costs just its own entry.
 */
#include "client/preload/FileList.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(FileListTest, ReadsEveryFormOfTheNotationInOrder) {
  const FileList list = FileList::Parse(R"( {
    ["data/z, {x}.png"] = {t=1, v=3, s=1024};
    bare_name={ s = "7"; t = 2; v = 'a\'b', other = -1.5, },
    ["data/"]={t=0},
    ["odd"]={s=1e300},
    ["twice"]={s=1}, ["twice"]={s=2},
  } )");
  // Either quote style works, s = "7" is read as a number, and t=0 marks a folder whose trailing
  // slash is dropped. A size of 1e300 does not fit and becomes -1, as if none were given; of two
  // equal keys the later one wins.
  EXPECT_THAT(list.Entries(),
              ElementsAre(FieldsAre("data/z, {x}.png", false, "3", 1024, ""),
                          FieldsAre("bare_name", false, "a'b", 7, ""), FieldsAre("data", true, "", -1, ""),
                          FieldsAre("odd", false, "", -1, ""), FieldsAre("twice", false, "", 2, "")));
}

TEST(FileListTest, TextThatDoesNotParseIsAnEmptyList) {
  for (const char* text : {"{a={s=1}", "{a={s=1}} b", "{a={s=1} b={s=2}}", "{a=1}", "{a={s=run()}}",
                           "{a={s={}}}", "{[\"a\\", "{,}", "<html>"}) {
    const test::LogCapture log;
    EXPECT_TRUE(FileList::Parse(text).Entries().empty()) << text;
    EXPECT_EQ(log.Errors().size(), 1U) << text;
  }
}

TEST(FileListTest, SkipsKeysThatCouldLeaveTheirFolder) {
  const test::LogCapture log;
  const FileList list = FileList::Parse(
      R"({["../a"]={}, ["/etc/a"]={}, ["a//b"]={}, ["a\\b"]={}, ["c:a"]={}, [""]={}, ok={}})");
  EXPECT_THAT(list.Entries(), ElementsAre(testing::Field(&FileListEntry::key, "ok")));
  EXPECT_EQ(log.Count("unsafe key"), 6);
}

TEST(FileListTest, ChangedFilesAreTheNewOnesAndThoseOfAnotherVersionOrSize) {
  const FileList installed =
      FileList::Parse("{same={v=1,s=1}, older={v=2,s=1}, grown={v=1,s=1}, gone={v=1,s=1}}");
  const FileList list =
      FileList::Parse("{same={v=1,s=1}, older={v=1,s=1}, grown={v=1,s=2}, added={v=1,s=1}, folder={t=0}}");
  // A lower version counts as changed just like a higher one: older goes from 2 to 1. Folders and
  // files found only in the installed list are left out.
  EXPECT_THAT(list.ChangedSince(installed),
              ElementsAre(list.Find("older"), list.Find("grown"), list.Find("added")));
}

}  // namespace
}  // namespace ostrel
