// The desktop program: the game in an SDL window with OpenGL, or a screenshot of it.
//
//   vellaria [--gles] [--assets DIR] [--prefs FILE]
//   vellaria --screenshot FILE [--after SECONDS] [--scenario FILE | --level N | --scene NAME] [--gles]
#pragma once

// Returns the process exit code (0 on a normal end, 1 on a failure, 2 on a bad command line).
int runDesktop(int argc, char** argv);
