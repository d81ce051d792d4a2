#!/usr/bin/python3
"""The setup's payload can be mapped from its file as it is read, page by page, with no page of its own:
its resource section starts and ends on a page of the file, and the file stays a well-formed program
(every section where the file alignment puts it, no byte outside a section, a right checksum).
Usage: resource_pages_test.py PROGRAM"""
import os
import sys

import pefile

PAGE = 4096


def faults(path):
    pe = pefile.PE(path, fast_load=True)
    alignment = pe.OPTIONAL_HEADER.FileAlignment
    found = []
    stored = sorted((s for s in pe.sections if s.SizeOfRawData), key=lambda s: s.PointerToRawData)
    end = stored[0].PointerToRawData
    for section in stored:
        name = section.Name.rstrip(b"\0").decode()
        if section.PointerToRawData % alignment or section.SizeOfRawData % alignment:
            found.append("%s is not on the file alignment of %d" % (name, alignment))
        if section.PointerToRawData != end:
            found.append("%s starts at %#x, where the section before ends at %#x" % (name, section.PointerToRawData, end))
        end = section.PointerToRawData + section.SizeOfRawData
        if name == ".rsrc" and (section.PointerToRawData % PAGE or section.SizeOfRawData % PAGE):
            found.append(".rsrc (%#x, %#x bytes) does not start and end on a page" %
                         (section.PointerToRawData, section.SizeOfRawData))
    if end != os.path.getsize(path):
        found.append("%d bytes follow the last section" % (os.path.getsize(path) - end))
    if pe.OPTIONAL_HEADER.CheckSum and not pe.verify_checksum():
        found.append("the checksum is not the file's")
    return found


def main(argv):
    found = faults(argv[1])
    for fault in found:
        print("%s: %s" % (argv[1], fault))
    if not found:
        print("%s: the resources start and end on a page; every section is where the file alignment puts it" % argv[1])
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
