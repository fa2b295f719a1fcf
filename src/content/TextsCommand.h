#pragma once

namespace turf {

// `turf texts export|import …`: the translators' round trip of every text of the game (see the usage
// text). Returns the process exit code: 0 done, 1 the content or the translation is refused, 2 bad
// arguments.
int RunTextsCommand(int argc, char** argv);

} // namespace turf
