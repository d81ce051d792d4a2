#!/usr/bin/python3
"""Reads a 32-bit Windows program on the build machine.

  pe_file.py resource PROGRAM TYPE NAME OUT   writes the resource TYPE/NAME (names, any language) to OUT
  pe_file.py signed PROGRAM                   exits with 0 when the program carries a signature
  pe_file.py sections PROGRAM                 prints each section's name and size, and the size of the
                                              program without its resources ("machinery")
  pe_file.py machinery PROGRAM                the size of the program without its resources, in one line
  pe_file.py page-resources PROGRAM           moves the resource section, in place, to the start of a page
                                              of the file and ends it on one (see page_resources)
Exit code 1 when the resource or the signature is missing, 2 on a wrong command or a program that
cannot be read.
Runs under Debian's own python3, whose package python3-pefile does the reading.
"""
import os
import struct
import sys

try:
    import pefile
except ImportError:
    print("pe_file.py needs Debian's python3-pefile (make packages installs it)", file=sys.stderr)
    sys.exit(2)


class Program:
    def __init__(self, path):
        self.size = os.path.getsize(path)
        self.pe = pefile.PE(path, fast_load=True)
        self.sections = [(section.Name.rstrip(b"\0").decode(), section.Misc_VirtualSize, section.SizeOfRawData)
                         for section in self.pe.sections]

    def signed(self):
        security = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]
        return self.pe.OPTIONAL_HEADER.DATA_DIRECTORY[security].Size > 0

    def resource(self, kind, name):
        """The bytes of the first language of the resource kind/name, both matched by name without regard
        to case; None when there is none."""
        self.pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
        root = getattr(self.pe, "DIRECTORY_ENTRY_RESOURCE", None)

        def child(directory, label):
            for entry in directory.entries if directory else []:
                if entry.name is not None and str(entry.name).upper() == label.upper():
                    return entry.directory
            return None

        languages = child(child(root, kind), name)
        if not languages or not languages.entries:
            return None
        leaf = languages.entries[0].data.struct
        return self.pe.get_data(leaf.OffsetToData, leaf.Size)

    def machinery(self):
        """The file's size without the bytes of its resource section."""
        return self.size - sum(raw for name, _, raw in self.sections if name == ".rsrc")


PAGE = 4096


def _shift_sections(data, pe, at, padding):
    """Moves, in the headers, every section whose raw bytes start at or after `at` by `padding` bytes."""
    for section in pe.sections:
        if section.SizeOfRawData and section.PointerToRawData >= at:
            struct.pack_into("<I", data, section.get_file_offset() + 20, section.PointerToRawData + padding)


def _grow_initialized_data(data, pe, section, padding):
    if section.Characteristics & pefile.SECTION_CHARACTERISTICS["IMAGE_SCN_CNT_INITIALIZED_DATA"]:
        struct.pack_into("<I", data, pe.OPTIONAL_HEADER.get_file_offset() + 8,
                         pe.OPTIONAL_HEADER.SizeOfInitializedData + padding)


def _resource_section(pe):
    resources = [section for section in pe.sections if section.Name.rstrip(b"\0") == b".rsrc"]
    if len(resources) != 1 or not resources[0].SizeOfRawData:
        raise ValueError("the program has no single resource section")
    return resources[0]


def _move_resources_to_page(data):
    """The zeros that move the resources' raw bytes to the next page of the file, given to the section
    before; the number of zeros."""
    pe = pefile.PE(data=bytes(data), fast_load=True)
    start = _resource_section(pe).PointerToRawData
    padding = -start % PAGE
    if padding == 0:
        return 0
    before = [section for section in pe.sections
              if section.SizeOfRawData and section.PointerToRawData + section.SizeOfRawData == start]
    if len(before) != 1:
        raise ValueError("no section ends where the resources start")
    extent = -(-max(before[0].Misc_VirtualSize, 1) // pe.OPTIONAL_HEADER.SectionAlignment) * \
        pe.OPTIONAL_HEADER.SectionAlignment
    if before[0].SizeOfRawData + padding > extent:
        raise ValueError("the section before the resources cannot take %d more bytes" % padding)
    struct.pack_into("<I", data, before[0].get_file_offset() + 16, before[0].SizeOfRawData + padding)
    _grow_initialized_data(data, pe, before[0], padding)
    _shift_sections(data, pe, start, padding)
    data[start:start] = bytes(padding)
    return padding


def _fill_last_resource_page(data):
    """The zeros that end the resources' raw bytes on a page of the file, within the section's own last
    page in memory, after the zeros that already fill its raw bytes to the file's alignment; the number
    of zeros."""
    pe = pefile.PE(data=bytes(data), fast_load=True)
    resources = _resource_section(pe)
    pages = -(-max(resources.Misc_VirtualSize, resources.SizeOfRawData) // PAGE) * PAGE
    if pages == resources.SizeOfRawData:
        return 0
    end = resources.PointerToRawData + resources.SizeOfRawData
    aligned = -(-end // pe.OPTIONAL_HEADER.FileAlignment) * pe.OPTIONAL_HEADER.FileAlignment
    if any(data[end:aligned]):
        raise ValueError("bytes follow the resources within their file alignment")
    padding = resources.PointerToRawData + pages - aligned
    struct.pack_into("<I", data, resources.get_file_offset() + 16, pages)
    _grow_initialized_data(data, pe, resources, padding)
    _shift_sections(data, pe, aligned, padding)
    data[aligned:aligned] = bytes(padding)
    return padding


def page_resources(path):
    """Moves the raw bytes of the resource section of the unsigned program at `path` to the next multiple
    of a page in the file, and every section after it by as much; the sections' addresses in memory stay.
    A loader that maps a section from the file only when its bytes start on a page (Wine) then maps the
    resources as they are read instead of copying them all in at the start, while every other section
    keeps the linker's small file alignment. The zeros moved in belong to the section before, within the
    page it takes in memory (zeros there already), so that the file has no bytes outside a section,
    which a signature's hash would pass over. The resources' raw bytes also end on a page, with zeros
    of their own: a loader clears the rest of a section's last page when the file stops short of it,
    which writes a private copy of that page into the mapping, and a process whose payload mapping holds
    a private page has every page it read of it copied, page table and all, each time it starts another
    program (Wine starts one per saved shortcut). Idempotent. Returns the number of zeros; raises
    ValueError for a program it cannot change so (signed, with symbols or debug data, a large section
    before the resources)."""
    with open(path, "rb") as program:
        data = bytearray(program.read())
    pe = pefile.PE(data=bytes(data), fast_load=True)
    directories = pe.OPTIONAL_HEADER.DATA_DIRECTORY
    for entry in ("IMAGE_DIRECTORY_ENTRY_SECURITY", "IMAGE_DIRECTORY_ENTRY_DEBUG"):
        if directories[pefile.DIRECTORY_ENTRY[entry]].Size:
            raise ValueError("the program has a %s directory, which holds file offsets" % entry)
    if pe.FILE_HEADER.PointerToSymbolTable:
        raise ValueError("the program has a symbol table")
    padding = _move_resources_to_page(data) + _fill_last_resource_page(data)
    if padding == 0:
        return 0
    moved = pefile.PE(data=bytes(data), fast_load=True)
    if moved.OPTIONAL_HEADER.CheckSum:  # the linker's checksum covers the whole file: it is made again
        struct.pack_into("<I", data, moved.OPTIONAL_HEADER.get_file_offset() + 64, moved.generate_checksum())
    with open(path, "wb") as program:
        program.write(data)
    return padding


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    if argv[1] == "page-resources":
        try:
            page_resources(argv[2])
        except (OSError, ValueError, pefile.PEFormatError) as error:
            print("%s: the resources cannot be moved to a page: %s" % (argv[2], error), file=sys.stderr)
            return 2
        return 0
    try:
        program = Program(argv[2])
    except (OSError, pefile.PEFormatError) as error:
        print("%s cannot be read as a program: %s" % (argv[2], error), file=sys.stderr)
        return 2
    if argv[1] == "resource" and len(argv) == 6:
        data = program.resource(argv[3], argv[4])
        if data is None:
            print("%s has no resource %s %s" % (argv[2], argv[3], argv[4]), file=sys.stderr)
            return 1
        with open(argv[5], "wb") as out:
            out.write(data)
        return 0
    if argv[1] == "signed":
        return 0 if program.signed() else 1
    if argv[1] == "sections":
        for name, virtual_size, _ in program.sections:
            print("%-8s %8d" % (name, virtual_size))
        print("machinery %d" % program.machinery())
        return 0
    if argv[1] == "machinery":
        parts = ", ".join("%s %.0f KB" % (name, size / 1024) for name, size, _ in program.sections
                          if name != ".rsrc" and size >= 1024)
        print("%.0f KB (%s)" % (program.machinery() / 1024, parts))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
