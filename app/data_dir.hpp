// Where the game's data lives: the project file, its scenes and walkthroughs, and the fonts.
//
// A folder is the data folder when it holds project.json. The places tried, in order:
//   1. beside the program: <program's folder>/../share/vellaria, so an installed program finds
//      its data under whatever prefix it was installed to;
//   2. for a program inside the build tree it was built in, the source tree's assets (before the
//      system's folders, so an installed copy of the game never stands in for the one being built);
//   3. <each folder of $XDG_DATA_DIRS>/vellaria (unset or empty: /usr/local/share:/usr/share;
//      relative entries are ignored);
//   4. the source tree's assets, for a program copied out of its build tree;
//   5. "assets" in the working folder (where the runtime then reports what is missing).
#pragma once

#include <string>
#include <vector>

struct DataSearch {
    std::string program;      // the running program's path ("" when unknown)
    std::string buildDir;     // the build tree the program was built in ("" for none)
    std::string sourceAssets; // the source tree's assets folder ("" for none)
    std::string xdgDataDirs;  // the value of $XDG_DATA_DIRS ("" when unset)
};

// The places tried, in order (the last is always "assets").
std::vector<std::string> dataCandidates(const DataSearch& s);
// The first candidate that holds project.json, else "assets".
std::string findDataDir(const DataSearch& s);

// The search for this program: its path from /proc/self/exe, the build tree and source assets it
// was built with, and the environment.
DataSearch thisProgramSearch();
// The running program's data folder (searched once).
const std::string& dataDir();
// A font file: <data folder>/fonts/<file name of `systemPath`> when the data carries one (an
// installed game), else `systemPath`.
std::string fontFile(const std::string& systemPath);
