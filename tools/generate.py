#!/usr/bin/env python3
"""Regenerates the game's models, arenas, pictures and sounds. Every run writes the same bytes."""

import argparse
import importlib
from pathlib import Path

# Each has a `files()` that yields (path below the assets folder, bytes).
GENERATORS = ["characters", "animation", "props", "arenas", "pictures", "sounds"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--only", choices=GENERATORS, nargs="+", default=GENERATORS, help="run just these generators")
    parser.add_argument("--assets", type=Path, default=Path(__file__).resolve().parent.parent / "assets")
    options = parser.parse_args()
    for generator in options.only:
        for name, content in importlib.import_module(generator).files():
            path = options.assets / name
            if not path.exists() or path.read_bytes() != content:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(content)
                print(f"wrote {name} ({len(content):,} bytes)")


if __name__ == "__main__":
    main()
