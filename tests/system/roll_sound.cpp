// Plays the wave file named on the command line with Roll, for the tests that signal a playing game.
#include "system/wave_playback.h"

int main(int argc, char* argv[]) {
    if (argc != 2) return 2;
    zentrova::Roll(argv[1]);
    return 0;
}
