#pragma once

#include <string>
#include <vector>

namespace talvex::app {

// Exit code of every failed start.
inline constexpr int kCodigoFalloInicio = 101;

// Assembles the application (plugins, the pending-update state, start-up hook, dispatcher), builds the
// configuration on its own 8 MiB-stack thread, runs start-up and then the host until it is stopped.
// Returns the process's exit code: 0 after a normal end or when a running instance took the arguments,
// kCodigoFalloInicio for every failed start.
int run(const std::vector<std::string>& argumentos);

// The executable's entry point.
int principal(int argc, char** argv);

}  // namespace talvex::app
