#pragma once

namespace turf {

// `turf simulate …`: plays whole games by the rules and prints (and, with --out, writes) the balance
// figures (see the usage text). Returns the process exit code: 0 done, 1 the content is refused or the
// report cannot be written, 2 bad arguments.
int RunSimulateCommand(int argc, char** argv);

} // namespace turf
