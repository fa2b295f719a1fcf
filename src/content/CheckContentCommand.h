#pragma once

#include <filesystem>
#include <functional>

namespace turf {

class ContentProblems;

// `turf check-content [DIR]`: loads every authored file under DIR (the shipped content when absent),
// runs the reference check, prints every problem and returns the process exit code.
// `moreChecks` adds the checks the rules cannot make themselves (the game builds its screens on the
// content); what it finds is printed and counted with the rest.
int RunCheckContentCommand(
    int argc, char** argv,
    const std::function<void(const std::filesystem::path&, ContentProblems&)>& moreChecks = {});

} // namespace turf
