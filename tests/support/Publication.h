#pragma once

#include <string>

namespace ostrel {
class ScriptedHttpService;
}

namespace ostrel::test {

// The bytes of a zip archive that holds a file list.
std::string ZippedList(const std::string& list_text);

// Scripts the content network's next answers for the version file and for its list, "list.zip".
void ScriptPublication(ScriptedHttpService& http, int version, const std::string& list_text);

}  // namespace ostrel::test
