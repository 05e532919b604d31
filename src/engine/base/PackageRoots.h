#pragma once

#include <string>
#include <vector>

// Where the packaged files (the tables of data/, the art of res/) are, found from the running program, so
// that an installed copy keeps working when its prefix moves.
namespace ostrel {

struct PackageRoots {
  // Holds data/. Ends in "/".
  std::string data_root;
  // Every folder that holds packaged files, in the order they are searched; data_root is among them.
  std::vector<std::string> folders;
};

// - An installed copy, <prefix>/share/ostrel beside the program's <prefix>/bin, holds everything and is the
//   only folder.
// - Otherwise the tables are in the nearest folder above the program that holds data/, or else in the source
//   folder that the build was configured from, or else in the working folder; the art that the build
//   generated, <build>/share/ostrel beside <build>/bin, is searched first.
PackageRoots FindPackageRoots();

// FindPackageRoots().data_root.
std::string FindPackageRoot();

// A packaged file that an installed copy keeps elsewhere than the source folder does: <prefix>/share/ostrel/
// <installed> for an installed copy, else <data_root>/<in_source>.
std::string PackagedPath(const std::string& installed, const std::string& in_source);

}  // namespace ostrel
