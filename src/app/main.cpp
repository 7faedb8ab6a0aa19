/*
 * Hands the command line to the game and returns its result as the exit code.
 */
#include "app/GameApp.hpp"

int main(int argc, char** argv) {
    return app::RunGame(argc, argv);
}
