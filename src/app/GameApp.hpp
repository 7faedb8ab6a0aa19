#pragma once
// The babycare program: reads the command line, sets up the engine and the game, and runs
// either a window or a headless session.

#include <string>
#include <vector>

namespace app {

// Registers every reflected type of the engine layer and the game. Safe to call twice.
void RegisterAllTypes();

// Finds the content folder: the given one, else $BABYCARE_CONTENT, ./content, or the one
// beside the executable or in the source tree.
std::string FindContentDir(const std::string& given);
// The data folder: the given one (created when missing), else the user's data folder.
std::string FindDataDir(const std::string& given);

// Every problem of every scene, template and asset of the folder, as the content check
// loads them (nothing is placed or woken).
std::vector<std::string> ContentProblems(const std::string& contentDir);
// Prints those problems, one a line; 0 when there is none.
int CheckContent(const std::string& contentDir);

int RunGame(int argc, char** argv);

} // namespace app
