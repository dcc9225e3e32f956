"""Regenerates every world-1, object and UI drawing: python3 tools/art/world_build.py [repo root]."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import hazard_art  # noqa: E402
import world_backgrounds  # noqa: E402
import world_objects  # noqa: E402
import world_tiles  # noqa: E402
import world_ui  # noqa: E402
import platform_art  # noqa: E402

if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    for module in (world_tiles, world_backgrounds, world_objects, world_ui, platform_art, hazard_art):
        module.main(root)
