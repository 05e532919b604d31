/*
 * Turns the program's arguments into a CommandLine, or into nothing after the first one it cannot
 * accept. The loop only stores texts; numbers, the platform and the settings are converted after
 * it, so the order of the options does not matter to them.
 */
#include "native/CommandLine.h"

#include <map>

#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/base/UserFolder.h"

namespace ostrel {
namespace {

constexpr std::pair<std::string_view, Platform> PLATFORMS[] = {
    {"windows", Platform::WINDOWS}, {"mac", Platform::MAC},   {"android", Platform::ANDROID},
    {"iphone", Platform::IPHONE},   {"ipad", Platform::IPAD},
};

std::optional<Platform> PlatformNamed(std::string_view wanted) {
  for (const auto& [name, platform] : PLATFORMS) {
    if (name == wanted) return platform;
  }
  return std::nullopt;
}

// Returns nullopt so that a caller can log and give up in one statement.
std::nullopt_t Refuse(std::string_view why, std::string_view argument) {
  Log(why, argument);
  return std::nullopt;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string_view>& args) {
  CommandLine line{.host = {.data_path = UserDataFolder()}};
  std::string frames;
  std::string platform_name = "windows";
  std::string settings_file;
  // Maps each option that takes a value to the string it fills; a repeated option overwrites the
  // earlier value.
  const std::map<std::string_view, std::string*> texts = {{"--frames", &frames},
                                                          {"--platform", &platform_name},
                                                          {"--data-path", &line.host.data_path},
                                                          {"--screenshot", &line.screenshot},
                                                          {"--log", &line.log_file},
                                                          {"--settings", &settings_file}};
  for (auto arg = args.begin(); arg != args.end(); ++arg) {
    // Ends the parsing at once with a fresh result, dropping what was read so far; a faulty option
    // before it is still refused.
    if (*arg == "--help" || *arg == "-h") return CommandLine{.help = true};
    if (*arg == "--headless") {
      line.headless = true;
      continue;
    }
    const auto text = texts.find(*arg);
    if (text == texts.end()) return Refuse("unknown option:", *arg);
    // Steps on to the value; the end must be tested first, as there is nothing to dereference
    // there.
    if (++arg == args.end() || arg->empty()) return Refuse("no value after", text->first);
    *text->second = *arg;
  }

  if (line.headless && !line.screenshot.empty())
    return Refuse("a screenshot needs a window, so not", "--headless");
  // Waits until the loop is done, so that the default log follows a --data-path given anywhere.
  if (line.log_file.empty()) line.log_file = AsFolder(line.host.data_path) + "ostrel.log";
  line.frames = ParseInteger(frames);
  // value_or folds unreadable and negative input into one test: "abc" and "-5" are refused, "0"
  // passes.
  if (!frames.empty() && line.frames.value_or(-1) < 0) return Refuse("not a number of frames:", frames);
  const auto platform = PlatformNamed(platform_name);
  if (!platform) return Refuse("unknown platform:", platform_name);
  line.host.platform = *platform;
  const auto settings = Settings::Load(settings_file);
  if (!settings) return std::nullopt;
  line.host.settings = *settings;
  return line;
}

}  // namespace ostrel
