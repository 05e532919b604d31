// ostrel-artgen RES_FOLDER FONT TABLE_ROOT MANIFEST...
// Makes the files that the manifests name and that have changed, and removes those no longer named.

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>

#include "Bitmap.h"
#include "Writers.h"

namespace ostrel::artgen {
namespace {

namespace fs = std::filesystem;

using Outputs = std::map<std::string, std::vector<Entry>>;
// What each generated file was made of.
using Ledger = std::map<std::string, size_t>;

// Several features may ask for one picture; the first to name it decides its look.
Outputs ReadOutputs(const std::string& root, std::span<const std::string> manifests) {
  Outputs outputs;
  std::set<std::string> named;
  for (const std::string& manifest : manifests) {
    for (const Entry& entry : ReadManifest(manifest, root)) {
      if (named.insert(entry.kind + entry.path).second) outputs[OutputOf(entry)].push_back(entry);
    }
  }
  return outputs;
}

// It covers this program's build time, so that a change of a style paints everything anew.
size_t Fingerprint(const std::vector<Entry>& entries) {
  static const auto BUILT = fs::last_write_time("/proc/self/exe").time_since_epoch().count();
  std::string text = std::to_string(BUILT);
  for (const Entry& entry : entries) {
    text += fmt::format("\n{} {} {}x{} {} {} {}", entry.kind, entry.path, entry.width, entry.height,
                        entry.style, entry.color, entry.label);
  }
  return std::hash<std::string>{}(text);
}

void Generate(const fs::path& res, const Outputs& outputs) {
  const fs::path ledger_file = res / ".generated";
  Ledger ledger;
  std::ifstream old_ledger(ledger_file);
  for (std::string file; old_ledger >> file;) old_ledger >> ledger[file];

  for (const auto& [file, fingerprint] : ledger) {
    if (outputs.contains(file)) continue;
    fs::remove(res / file);
    fs::remove(res / IndexOf(file));
  }
  std::string new_ledger;
  for (const auto& [file, entries] : outputs) {
    const size_t fingerprint = Fingerprint(entries);
    new_ledger += fmt::format("{} {}\n", file, fingerprint);
    if (ledger[file] == fingerprint && fs::exists(res / file)) continue;
    fs::create_directories((res / file).parent_path());
    try {
      WriteOutput(res / file, entries);
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("{}: error: {}", file, error.what()));
    }
  }
  std::ofstream(ledger_file) << new_ledger;
}

}  // namespace
}  // namespace ostrel::artgen

int main(int argc, char** argv) {
  using namespace ostrel::artgen;
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() < 3)
      throw std::runtime_error("usage: ostrel-artgen RES_FOLDER FONT TABLE_ROOT MANIFEST...");
    Bitmap::UseFont(args[1]);
    Generate(args[0], ReadOutputs(args[2], std::span(args).subspan(3)));
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
  return 0;
}
