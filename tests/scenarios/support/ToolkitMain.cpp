// The toolkit on its own: the game's window, loop and script player without the game, so the
// toolkit's scenarios (layouts shown with "show") run whatever state the game's screens are in.
#include "platform/app/AppMain.h"

int main(int argc, char** argv) {
    return turf::RunApp(argc, argv, {});
}
