#!/usr/bin/env python3
"""Fails when a program imports a library at load time beyond the allowed ones.

  check_imports.py OBJDUMP PROGRAM STAMP ALLOWED.dll [ALLOWED.dll ...]

A library imported at load time is searched in the program's own folder first; the setup program
therefore imports only libraries that Windows always takes from its system folder.
"""
import subprocess
import sys


def imported_libraries(objdump, program):
    listing = subprocess.run([objdump, "-p", program], check=True, capture_output=True, text=True).stdout
    return [line.split(":", 1)[1].strip() for line in listing.splitlines() if line.strip().startswith("DLL Name:")]


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    objdump, program, stamp = argv[1:4]
    allowed = {name.lower() for name in argv[4:]}
    extra = [name for name in imported_libraries(objdump, program) if name.lower() not in allowed]
    if extra:
        sys.exit("%s imports %s at load time; only %s are allowed" % (program, ", ".join(extra), ", ".join(argv[4:])))
    open(stamp, "w").close()


if __name__ == "__main__":
    main(sys.argv)
