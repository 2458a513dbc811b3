#!/usr/bin/env python3
"""Runs generators one after another in this one interpreter (scripts/make_scenes.sh uses it:
starting Python once instead of once per generator).

    python3 tools/scenes/run.py [--out DIR] GENERATOR.py...

Each generator runs as its own `python3 GENERATOR.py [--out DIR]` would; the first that fails
stops the run, named, with exit status 1.
"""
import os
import runpy
import sys
import traceback

sys.dont_write_bytecode = True


def main(argv):
    out = []
    if argv[:1] == ["--out"]:
        out, argv = argv[:2], argv[2:]
    for script in argv:
        sys.argv = [script] + out
        try:
            runpy.run_path(script, run_name="__main__")
        except SystemExit as e:
            if e.code not in (None, 0):
                print(f"scenes: {script} failed: {e.code}", file=sys.stderr)
                return 1
        except Exception:
            traceback.print_exc()
            print(f"scenes: {script} failed", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")))
    sys.exit(main(sys.argv[1:]))
