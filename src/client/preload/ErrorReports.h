#pragma once

#include <string>

// The two reports by which phones and tablets tell the operator of a fault. Desktop builds send neither.
namespace ostrel {

// Who was playing; what is not known yet stays empty.
struct ReportedPlayer {
  std::string role_id;
  std::string role_name;
  std::string server_id;
  std::string server_name;
};

// A download of the asset update that failed.
void SendAssetErrorReport(const std::string& text);

// An error of the program, for the operator's `error_log_server`.
void PostErrorToServer(const std::string& text, const ReportedPlayer& player);

}  // namespace ostrel
