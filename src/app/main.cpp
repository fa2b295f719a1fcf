#include <cstdio>

int main(int, char**) {
    std::puts("Turf " TURF_VERSION_TEXT ": the rules are built; the game screens are not built yet.");
    return 0;
}
