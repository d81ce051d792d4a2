#!/usr/bin/env python3
"""Fails when the link map of a program shows a part of the C++ stream or locale library linked in.

  check_linked.py MAP STAMP

Streams (<iostream>, <sstream>, <fstream>), locales and std::regex bring a few hundred KB of code
and tables into a program that needs none of them: the setup program formats its few numbers itself
(std::to_string) and reads its files through Win32.
"""
import re
import sys

UNWANTED = re.compile(r"libstdc\+\+\.a\(([^)]*(?:ios|locale|stream|regex|facets)[^)]*)\)")


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8", errors="replace") as linked:
        members = sorted(set(UNWANTED.findall(linked.read())))
    if members:
        sys.exit("the program links stream or locale code of the C++ library: %s\n"
                 "(the link map %s tells which of our objects needs it)" % (", ".join(members), argv[1]))
    open(argv[2], "w").close()


if __name__ == "__main__":
    main(sys.argv)
