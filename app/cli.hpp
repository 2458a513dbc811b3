// The command line of the program (headless runs, scenarios, `check`, the desktop game).
#pragma once

// Returns the process exit code: 0 on success, 1 on a failed run or check, 2 on a bad command line.
int vellariaMain(int argc, char** argv);
