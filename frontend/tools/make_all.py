"""Regenerates every front end scene, walkthrough and generated scenario file.

    python3 frontend/tools/make_all.py

The scene files are data the game reads; these scripts are only how they were laid out.
"""
import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
for script in ["make_menu.py", "make_level_selection.py", "make_field.py", "make_completion.py",
               "make_lock_scenarios.py", "make_field_scenarios.py", "make_walkthroughs.py"]:
    runpy.run_path(os.path.join(HERE, script), run_name="__main__")
