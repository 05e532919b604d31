/*
 * Plays through the download of an extra resource pack on a simulated device: when it starts, how
 * files are fetched and retried, and how progress is reported. The device writes the list of
 * files, scripts the server's replies and turns time into frames. Reaching level 30, or receiving
 * a role already there, starts the download in builds that lack the pack. The progress events are
 * recorded together with the finished state at that moment, so the order of the two can be
 * checked.
 */
#include "client/manager/CompPackmanager.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/config/BuildFlags.h"
#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "support/FakeRole.h"
#include "support/LogCapture.h"
#include "support/Publication.h"
#include "support/TestHost.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// A device whose pack is the files a, b and c, of 1, 2 and 3 bytes.
struct Device {
  struct Progress {
    int64_t done;
    int64_t total;
    bool finished;
    bool operator==(const Progress&) const = default;
  };

  explicit Device(Platform platform = Platform::ANDROID) : host({.platform = platform}) {
    GLOBAL_CONFIG.param_list.Set("update_url", "http://cdn");
    InitSearchPath(false);
    // The entry outside the data folder must be left out, which the total of 1 + 2 + 3 = 6 bytes
    // confirms. The file c is the one with a checksum, so the tests can spoil its content without
    // changing its size.
    host.data_dir.Write("main/data/patchlist.zip", ZippedList(R"({["data"]={t=0}, ["data/a"]={t=1,s=1},
        ["../outside"]={t=1,s=1}, ["data/b"]={t=1,s=2}, ["data/c"]={t=1,s=3,md5=")" +
                                                              Md5Hex("ccc") + R"("}})"));
  }
  // The build flags are global, so a change made by one case would otherwise reach the next.
  ~Device() { ResetBuildFlags(); }

  void Run(double seconds) {
    // An eighth of a second has an exact binary value, so one second is exactly eight frames with
    // no rounding left over.
    constexpr double DT = 0.125;
    for (; seconds > 0; seconds -= DT) {
      host.http->Poll();
      kernel.Step(DT);
    }
  }
  void ReachLevel(int level) {
    GlobalEventSystem->Fire(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, level);
    Run(1);
  }
  // Scripts a reply for each letter, as long as the list says: "abc" gives a, bb and ccc. It works
  // before the requests are made as well as after.
  void Serve(std::string_view names) {
    for (const char name : names)
      host.http->Reply(std::string("/data/") + name, std::string(name - 'a' + 1, name));
  }

  LogCapture log;
  TestHost host;
  Kernel kernel;
  std::vector<Progress> progress;
  // Declared last and so ended first, before the list it writes to is destroyed.
  Subscription watch =
      GlobalEventSystem->Bind(OtherEventType::COMP_PACK_DOWN_PROG, [this](int64_t done, int64_t total) {
        // The finished state is read inside the event: it must already be true when the last file
        // is reported.
        progress.push_back({done, total, CompPackmanager::IsDownCompPack()});
      });
};
using Progress = Device::Progress;

TEST(CompPackmanagerTest, FromLevelThirtyFetchesTwoFilesAtATimeAndNeverAgain) {
  Device device;
  std::optional<CompPackmanager> pack(std::in_place);
  device.ReachLevel(29);
  EXPECT_EQ(device.host.http->PendingCount(), 0);
  device.ReachLevel(30);
  device.ReachLevel(31);
  // Level 31 arrives while the download runs and must not start another; the third file waits for
  // a free place.
  EXPECT_EQ(device.host.http->PendingCount(), 2);
  EXPECT_DOUBLE_EQ(device.host.http->History()[0].timeout, 5.0001);

  device.Serve("abc");
  device.Run(1);
  EXPECT_THAT(device.progress,
              ElementsAre(Progress{1, 6, false}, Progress{3, 6, false}, Progress{6, 6, true}));
  EXPECT_EQ(FileUtils::Instance->getStringFromFile("c"), "ccc");

  device.ReachLevel(32);
  // The old manager is destroyed and a new one made. It has to see from the stored files that the
  // pack is complete, so the history stays at three requests.
  pack.emplace();
  device.ReachLevel(33);
  EXPECT_THAT(device.host.http->History(), SizeIs(3));
}

TEST(CompPackmanagerTest, TheRolesRecordStartsItOnlyInBuildsThatLackThePack) {
  const struct {
    Platform platform;
    bool is_base_pack;
    int level;
    bool downloads;
  } cases[] = {{Platform::ANDROID, false, 30, true},
               {Platform::ANDROID, false, 29, false},
               {Platform::IPAD, true, 30, true},
               {Platform::IPHONE, false, 30, false},
               {Platform::WINDOWS, true, 30, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    // Made before the flag is set, and its destructor resets the flag after each case.
    Device device(c.platform);
    IS_USER_BASE_PACK = c.is_base_pack;
    FakeRole role;
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = c.level;
    CompPackmanager pack;
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    EXPECT_EQ(pack.IsDownloading(), c.downloads);
  }
}

TEST(CompPackmanagerTest, ABadFileIsRetriedEverMoreSlowlyThenLeftForTheNextLevel) {
  Device device;
  ScriptedHttpService& http = *device.host.http;
  CompPackmanager pack;
  device.Serve("ab");
  // The first reply is one byte short, the second has the right length but the wrong checksum, and
  // three failures follow. Each counts as an attempt.
  http.Reply("/data/c", "cc");
  http.Reply("/data/c", "xxx");
  http.Fail("/data/c", 3);
  device.ReachLevel(30);
  EXPECT_THAT(http.Urls("/data/c"), SizeIs(1));
  device.Run(5);
  // One attempt in the first second and three after six: the pauses between attempts grow.
  EXPECT_THAT(http.Urls("/data/c"), SizeIs(3));
  device.Run(60);
  EXPECT_THAT(http.Urls("/data/c"), SizeIs(CompPackmanager::MAX_ATTEMPTS));
  EXPECT_FALSE(pack.IsDownloading());
  EXPECT_FALSE(pack.IsDownCompPack());
  // A rejected file must not be left where the game would load it.
  EXPECT_FALSE(FileUtils::Instance->isFileExist("c"));

  device.Serve("c");
  // A new level gives the file another set of attempts; a and b are kept and not counted again.
  device.ReachLevel(31);
  EXPECT_TRUE(pack.IsDownCompPack());
  // The reward window's bar goes on from where it stood, over the whole pack.
  EXPECT_THAT(device.progress,
              ElementsAre(Progress{1, 6, false}, Progress{3, 6, false}, Progress{6, 6, true}));
}

TEST(CompPackmanagerTest, AFailureThatEndsALongFrameStillRests) {
  Device device;
  ScriptedHttpService& http = *device.host.http;
  CompPackmanager pack;
  http.Fail("/data/a");
  GlobalEventSystem->Fire(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, 30);
  device.kernel.Step();
  // A frame as the client makes it after a pause: the clock moves on, then the replies come in.
  NOW_TIME += 60;
  http.Poll();
  // The failure arrives after the clock has jumped by 60 s. If the pause were counted from before
  // the jump, it would be over and the file would be requested at once. It has to last more than
  // 0.5 s from here, and is over after 1 s.
  device.kernel.Step(0);
  device.kernel.Step(0.5);
  EXPECT_THAT(http.Urls("/data/a"), SizeIs(1));
  device.kernel.Step(0.5);
  EXPECT_THAT(http.Urls("/data/a"), SizeIs(2));
}

TEST(CompPackmanagerTest, RefusedRequestsEndTheDownloadUnfinished) {
  Device device;
  // Takes away the server's address, so a request is refused on the spot and no reply ever comes.
  // The download must still end, without counting as complete.
  GLOBAL_CONFIG.param_list = Json::Object();
  CompPackmanager pack;
  device.ReachLevel(30);
  EXPECT_EQ(device.log.Count("error DownNextFile"), 1);
  device.Run(100);
  EXPECT_FALSE(pack.IsDownloading());
  EXPECT_FALSE(pack.IsDownCompPack());
}

TEST(CompPackmanagerTest, WithoutItsListThePackIsOff) {
  Device device;
  // Removes the list before the manager is made, so the manager never gets to see it.
  RemovePath(device.host.data_dir.path() + "main/");
  CompPackmanager pack;
  device.ReachLevel(30);
  EXPECT_TRUE(device.log.Contains("patchlist.zip is not exist"));
  EXPECT_FALSE(pack.IsDownloading());
  EXPECT_FALSE(pack.IsDownCompPack());
}

}  // namespace
}  // namespace ostrel::test
