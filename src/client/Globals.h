#pragma once

#include <string>

#include "client/preload/RuntimeConfig.h"
#include "native/Platform.h"

// The globals of one run of the client. The main entry sets them afresh at every start and restart.
namespace ostrel {

inline Platform PLATFORM = Platform::OTHER;
inline bool IS_IOS_OR_ANDROID = false;

// The platform segment of content-network paths: 1 on iPhone and iPad.
inline int CDN_RES_PLATFORM = 0;

// True while the player is on a cross server.
inline bool IS_ON_CROSSSERVER = false;

// The operator's switch `audit_version`.
inline bool IS_AUDIT_VERSION = false;

// Names the channel adapter of this build.
inline std::string AGENT_PATH;

inline RuntimeConfig GLOBAL_CONFIG;

// Gives these globals and the frame clock the values of a run on `platform` that has not begun.
void ResetGlobals(Platform platform = Platform::OTHER);

// Sets the folders in which files are looked for: installed updates, the package, the full resource pack,
// and with `need_update_path` also where the installed version and list files lie.
void InitSearchPath(bool need_update_path);

}  // namespace ostrel
