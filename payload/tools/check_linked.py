#!/usr/bin/env python3
"""Fails when the link map of a shipped program shows a part of the C++ library it must do without.

  check_linked.py MAP STAMP

Streams (<iostream>, <sstream>, <fstream>), locales and std::regex bring a few hundred KB of code
and tables into a program that needs none of them: the programs format their few numbers themselves
(std::to_string) and read their files through Win32. The programs are built without exceptions, and
their threads are the system's own: the library's exception machinery (its eh_ members and the
unwinder of libgcc_eh), its thread objects and the thread library (winpthread) come in only through a
part of the library that raises or guards (a nothrow operator new, a guarded local static), which
runtime/QuietTerminate.cpp and the build's flags replace; the map tells which of our objects needs it.
"""
import re
import sys

UNWANTED = re.compile(r"(libstdc\+\+\.a\([^)]*(?:ios|locale|stream|regex|facets|eh_|guard|thread)[^)]*\)"
                      r"|libgcc_eh\.a\([^)]*\)|libpthread\.a\([^)]*\))")


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8", errors="replace") as linked:
        members = sorted(set(UNWANTED.findall(linked.read())))
    if members:
        sys.exit("the program links stream, locale, exception or thread code of the C++ library: %s\n"
                 "(the link map %s tells which of our objects needs it)" % (", ".join(members), argv[1]))
    open(argv[2], "w").close()


if __name__ == "__main__":
    main(sys.argv)
