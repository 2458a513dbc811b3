#!/usr/bin/env python3
"""Writes assets/scenes/Main.json: the start scene. It holds the host activity bridge
(/AdController, myAdController, kept across scene loads) and includes the menu (main/menu.json)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from tools.scenes import kit
from tools.scenes.kit import beh, include, obj


def main_scene():
    return {
        "version": 1,
        "//": "The start scene: the host activity bridge (kept across loads) and the menu.",
        "objects": [
            obj("AdController", behs=[beh("myAdController", test=False)]),
            include("main/menu.json"),
        ],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("Main.json", main_scene())
