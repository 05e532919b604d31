#pragma once

namespace ostrel {

// The steps of the login funnel.
enum class ClientLog {
  SendLogin = 5,
  GetRoleList = 16,
  StartCreateRole = 17,
  SendCreateRole = 18,
  CreateRoleSuccess = 19,
  CreateRoleError = 20,
  ChooseRoleBegin = 21,
  FirstRoleCreate = 28,
};

// Tells the operator how far players get on the login road. A report that fails is lost.
namespace ClentLogManager {

// Only phones and tablets report.
void Log(ClientLog step);

void SendPHPReqest(ClientLog step);

}  // namespace ClentLogManager
}  // namespace ostrel
