#pragma once

#include "Manifest.h"

namespace ostrel::artgen {

// The file, below res/, that an entry goes into: for a frame, the atlas that its folder names.
std::string OutputOf(const Entry& entry);

// Makes `file` (and its index, for an atlas or a sheet) of the entries that go into it. Throws
// std::runtime_error for entries that make no sense and for a file that cannot be written.
void WriteOutput(const std::string& file, const std::vector<Entry>& entries);

std::string IndexOf(const std::string& image_file);

}  // namespace ostrel::artgen
