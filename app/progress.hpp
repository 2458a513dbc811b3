// Moving progress between machines: `vellaria --export-progress FILE` and
// `vellaria --import-progress FILE`, each with `--prefs STORE` for a store other than the player's.
//
// Export writes every entry of the store to FILE in the store's own format (atomically; missing
// folders are made). The store is read as the game reads it, so a damaged store is mended first.
//
// Import reads FILE as the store reads its own file (a regular file of at most 1 MB, JSON, every
// entry well-formed) but takes nothing from a file with any fault: each fault is named with its
// place and the store is left as it was. A good file replaces every entry of the store; the
// progress before is kept as STORE.before-import (and, as before every save, as STORE.backup-1).
// While the game runs on the store nothing is imported.
#pragma once

// True when the command line asks for an export or an import.
bool progressRequested(int argc, char** argv);
// Returns 0 on success, 1 when nothing was exported or imported, 2 on a bad command line.
int runProgress(int argc, char** argv);
