#pragma once

#include <string>

// Where the files of the content network come from and go to. A key is a file's relative path there.
namespace ostrel {

inline constexpr const char* VERSION_FILE_KEY = "version.txt";

// "<host>/<agent id>/<package version>/<platform>/<key>": a file of this build, or with no key their base.
std::string ContentUrl(const std::string& host, std::string_view key = {});

// The folders of files being downloaded and of installed ones; both end in "/".
std::string DownloadFolder();
std::string InstallFolder();

// The path by which to read the copy in force: the installed one, else the package's own.
std::string InstalledCopy(const std::string& key);

// Seconds allowed for one attempt at a file; they grow with its size and with each failure.
double DownloadTimeout(int64_t size, int failed_attempts = 0);

}  // namespace ostrel
