// Autoplay: plays one level from the main menu through the real buttons and real driving, by
// running that level's walkthrough (assets/walkthroughs/levelN.scn) in the scenario runner.
#pragma once

// True when the command line asks for autoplay (`--autoplay` anywhere in it).
bool autoplayRequested(int argc, char** argv);
// `vellaria --headless --autoplay --level N [--mode arcade|simulation] [--prefs FILE]
// [--assets DIR] [--frame-time SECONDS]`. Without --headless the run is drawn in a window at the
// game's own pace. Returns 0 only when the level's completion panel showed within the level's
// time limit; 1 when it did not; 2 on a bad command line.
int runAutoplay(int argc, char** argv);
