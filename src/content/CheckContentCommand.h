#pragma once

namespace turf {

// `turf check-content [DIR]`: loads every authored file under DIR (the shipped content when absent),
// runs the reference check, prints every problem and returns the process exit code.
int RunCheckContentCommand(int argc, char** argv);

} // namespace turf
