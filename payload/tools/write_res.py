#!/usr/bin/env python3
"""Payload build tool: makes the fixed-content stand-in files and writes resources into a .res file.

  write_res.py standins OUTDIR             writes the stand-in libraries and sound archives
  write_res.py res OUT.res TYPE NAME FILE [TYPE NAME FILE ...]
                                           writes one resource per file (language Russian, 1049),
                                           and the table of their XXH3-64 checksums

The .res format is written here because windres rejects resource types that begin with a digit.
The checksum table is the resource CHECKSUMS/PAYLOAD: one line "TYPE NAME checksum" per resource, the
checksum as 16 lower-case hexadecimal digits; the setup checks every item against it as it writes it.
"""
import os
import struct
import sys

CHECKSUM_TYPE = "CHECKSUMS"
CHECKSUM_NAME = "PAYLOAD"
LANG_RUSSIAN_DEFAULT = 0x0419
MOVEABLE_PURE_DISCARDABLE = 0x1030

LIBRARIES = ["bass", "bassflac", "bassmix", "basswma", "basswv"]
ARCHIVES_3BS = ["syac", "sycu", "syda", "sydc", "syef", "syes", "syfw", "syna", "synb", "synw", "sylv", "syrs"]
ARCHIVES_COK = ["sybf", "sydw", "syfl", "syfr", "sygh", "sygu", "syha", "syif", "syng", "sywp"]


def filler(name, size):
    """Deterministic bytes that differ from file to file."""
    seed = sum(name.encode()) or 1
    return bytes((seed * 31 + i * 7 + (i >> 5)) & 0xFF for i in range(size))


def archive_3bs(name, version, size):
    # The version is the byte at offset 6.
    head = b"SY3BS\x00" + bytes([version]) + b"\x00"
    return head + filler(name, size - len(head))


def archive_cok(name, version, size):
    # The version is the 16-bit little-endian value at offset 5.
    head = b"SYCOK" + struct.pack("<H", version) + b"\x00"
    return head + filler(name, size - len(head))


def stand_in_files():
    files = {}
    for i, name in enumerate(LIBRARIES):
        files[name + ".dll"] = b"Stand-in library " + name.encode() + b"\r\n" + filler(name, 200 + 40 * i)
    files["sych.ics"] = b"Stand-in sound set sych\r\n" + filler("sych", 700)
    for i, name in enumerate(ARCHIVES_3BS):
        files[name + ".3bs"] = archive_3bs(name, 3 + i, 400 + 150 * i)
    for i, name in enumerate(ARCHIVES_COK):
        files[name + ".cok"] = archive_cok(name, 3 + i, 300 + 210 * i)
    return files


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def make_stand_ins(outdir):
    os.makedirs(outdir, exist_ok=True)
    for name, data in stand_in_files().items():
        write_if_changed(os.path.join(outdir, name), data)


def pad4(data):
    return data + b"\x00" * (-len(data) % 4)


def res_name(text):
    """A resource type or name as a string: upper-case UTF-16LE, NUL-terminated."""
    return text.upper().encode("utf-16-le") + b"\x00\x00"


def res_entry(type_bytes, name_bytes, data, language=LANG_RUSSIAN_DEFAULT, flags=MOVEABLE_PURE_DISCARDABLE):
    names = pad4(type_bytes + name_bytes)
    tail = struct.pack("<IHHII", 0, flags, language, 0, 0)
    header_size = 8 + len(names) + len(tail)
    return struct.pack("<II", len(data), header_size) + names + tail + pad4(data)


def xxh3_64():
    try:
        import xxhash
    except ImportError:
        sys.exit("write_res.py: the checksum table needs the Python module xxhash (Debian: python3-xxhash)")
    return xxhash.xxh3_64_intdigest


def checksum_line(rtype, rname, data, digest):
    return ("%s %s %016x\n" % (rtype.upper(), rname.upper(), digest(data))).encode("ascii")


def write_res(out, triples):
    digest = xxh3_64()
    # Every .res file opens with an empty entry of numeric type 0 and name 0.
    parts = [res_entry(b"\xff\xff\x00\x00", b"\xff\xff\x00\x00", b"", language=0, flags=0)]
    table = b""
    for rtype, rname, path in triples:
        if rtype[:1] == "#" or rname[:1] == "#":
            sys.exit("write_res.py: numeric names are not payload names: %s %s" % (rtype, rname))
        if rtype.upper() == CHECKSUM_TYPE:
            sys.exit("write_res.py: %s is the checksum table's type, not a payload type" % rtype)
        with open(path, "rb") as f:
            data = f.read()
        parts.append(res_entry(res_name(rtype), res_name(rname), data))
        table += checksum_line(rtype, rname, data, digest)
    parts.append(res_entry(res_name(CHECKSUM_TYPE), res_name(CHECKSUM_NAME), table))
    with open(out + ".tmp", "wb") as f:
        for part in parts:
            f.write(part)
    os.replace(out + ".tmp", out)


def main(argv):
    if len(argv) == 3 and argv[1] == "standins":
        make_stand_ins(argv[2])
    elif len(argv) >= 3 and argv[1] == "res" and (len(argv) - 3) % 3 == 0:
        args = argv[3:]
        write_res(argv[2], [tuple(args[i:i + 3]) for i in range(0, len(args), 3)])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
