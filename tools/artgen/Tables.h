#pragma once

#include <string>
#include <vector>

namespace ostrel::artgen {

// A choice that a table gives: an id, and the name of its row when the query names one.
struct TableChoice {
  std::string id;
  std::string name;
};

// The choices of a query "FILE:PATH[:NAME]", in the order of the files and their rows, each id once (the
// first row that names it gives its name). FILE is below `root` and may hold "*" in its last part, for every
// file that matches; PATH is a dotted list of members, "*" standing for every member or item, whose last
// member holds the id ("icon|item_id" takes the first that the row has; a list of ids gives each of them;
// "#" the row's place in its list, from 0, "#1" from 1, a row that is a text naming itself);
// NAME is a member of the row that holds the id. Ids are whole numbers or words of letters, digits and "_";
// anything else, a missing file or a malformed table throws std::runtime_error.
std::vector<TableChoice> QueryTables(const std::string& root, const std::string& query);

}  // namespace ostrel::artgen
