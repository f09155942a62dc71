#pragma once

// The restart command line keeps the sign-in address in position 4 only up to
// its query: other users can read a process's command line. The whole text,
// query included, travels in this environment variable of the new process,
// which reads and removes it at start.
namespace RestartCommandLine {

inline constexpr char kSignInAddressVariable[] = "OCUVI_RESTART_SIGNIN_ADDRESS";

} // namespace RestartCommandLine
