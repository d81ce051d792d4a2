#!/usr/bin/env python3
"""Reads a 32-bit Windows program on the build machine.

  pe_file.py resource PROGRAM TYPE NAME OUT   writes the resource TYPE/NAME (names, any language) to OUT
  pe_file.py signed PROGRAM                   exits with 0 when the program carries a signature
  pe_file.py sections PROGRAM                 prints each section's name and size, and the size of the
                                              program without its resources ("machinery")
  pe_file.py machinery PROGRAM                the size of the program without its resources, in one line
Exit code 1 when the resource or the signature is missing.
"""
import struct
import sys


class Program:
    def __init__(self, path):
        self.data = open(path, "rb").read()
        header = struct.unpack_from("<I", self.data, 0x3C)[0]
        count, optional_size = struct.unpack_from("<H", self.data, header + 6)[0], struct.unpack_from("<H", self.data, header + 20)[0]
        self.optional = header + 24
        self.sections = []
        for i in range(count):
            entry = self.optional + optional_size + 40 * i
            name = self.data[entry:entry + 8].rstrip(b"\0").decode()
            virtual_size, address, raw_size, raw_offset = struct.unpack_from("<IIII", self.data, entry + 8)
            self.sections.append((name, virtual_size, address, raw_size, raw_offset))

    def directory(self, index):
        """Address and size of the data directory entry `index` (2: resources, 4: certificates)."""
        return struct.unpack_from("<II", self.data, self.optional + 96 + 8 * index)

    def offset_of(self, address):
        for _, virtual_size, start, raw_size, raw_offset in self.sections:
            if start <= address < start + max(virtual_size, raw_size):
                return raw_offset + address - start
        raise ValueError("address outside the sections: 0x%X" % address)

    def resource(self, kind, name):
        root = self.offset_of(self.directory(2)[0])

        def entries(table):
            named, numbered = struct.unpack_from("<HH", self.data, table + 12)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, table + 16 + 8 * i)
                label = None
                if key & 0x80000000:
                    at = root + (key & 0x7FFFFFFF)
                    length = struct.unpack_from("<H", self.data, at)[0]
                    label = self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                yield label, target

        def child(table, label):
            for entry_label, target in entries(table):
                if entry_label is not None and entry_label.upper() == label.upper():
                    return root + (target & 0x7FFFFFFF)
            return None

        names = child(root, kind)
        languages = child(names, name) if names is not None else None
        if languages is None:
            return None
        _, leaf = next(entries(languages))
        address, size = struct.unpack_from("<II", self.data, root + leaf)
        start = self.offset_of(address)
        return self.data[start:start + size]


def main(argv):
    program = Program(argv[2])
    if argv[1] == "resource":
        data = program.resource(argv[3], argv[4])
        if data is None:
            print("%s has no resource %s %s" % (argv[2], argv[3], argv[4]), file=sys.stderr)
            return 1
        open(argv[5], "wb").write(data)
        return 0
    if argv[1] == "signed":
        return 0 if program.directory(4)[1] > 0 else 1
    if argv[1] == "sections":
        resources = sum(raw for name, _, _, raw, _ in program.sections if name == ".rsrc")
        for name, virtual_size, _, _, _ in program.sections:
            print("%-8s %8d" % (name, virtual_size))
        print("machinery %d" % (len(program.data) - resources))
        return 0
    if argv[1] == "machinery":
        resources = sum(raw for name, _, _, raw, _ in program.sections if name == ".rsrc")
        parts = ", ".join("%s %.0f KB" % (name, size / 1024) for name, size, _, _, _ in program.sections
                          if name != ".rsrc" and size >= 1024)
        print("%.0f KB (%s)" % ((len(program.data) - resources) / 1024, parts))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
