#!/usr/bin/python3
"""The tables committed in fee/ and cli/ are what tools/gen_*.py make: each script's
output appears, line for line and in one piece, in the source it was made for.

usage: committed_tables_test.py SOURCE_DIR
"""
import os
import subprocess
import sys

TABLES = {
    "tools/gen_powers_of_ten.py": "fee/powers_of_ten.cpp",
    "tools/gen_short_conversion_tables.py": "fee/short_conversions.cpp",
    "tools/gen_gb18030_tables.py": "lots/gb18030_tables.cpp",
}


def main():
    root = os.path.abspath(sys.argv[1])
    failures = 0
    for script, source in TABLES.items():
        made = subprocess.run([sys.executable, os.path.join(root, script)], check=True,
                              capture_output=True, text=True, cwd=os.path.join(root, "tools")).stdout
        with open(os.path.join(root, source), encoding="utf-8") as f:
            committed = f.read()
        if made.strip() and made in committed:
            print("%s: the %d lines of %s" % (source, made.count("\n"), script))
        else:
            failures += 1
            print("FAIL: %s does not hold the tables that %s prints" % (source, script),
                  file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
