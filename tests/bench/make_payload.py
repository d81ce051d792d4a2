#!/usr/bin/env python3
"""Writes a payload of the real product's size for the benchmark: the stand-in programs and small files
of a normal build, with the sound archives grown to about 400 MB in all (the largest 81 MB)."""
import os
import shutil
import sys

MB = 1024 * 1024
LARGEST = ("syac.3bs", 81 * MB)
ARCHIVE_SIZE = 15 * MB + 123457  # every other archive; with the largest about 400 MB in all


def archive(path, size, version):
    block = bytes((i * 2654435761 >> 13) & 0xFF for i in range(MB))
    with open(path, "wb") as out:
        header = bytearray(block[:16])
        header[5:7] = version.to_bytes(2, "little")  # cok: 16 bits at 5; 3bs: the byte at 6
        out.write(header)
        written = len(header)
        while written < size:
            chunk = block[: min(MB, size - written)]
            out.write(chunk)
            written += len(chunk)


def main(standins, target):
    os.makedirs(target, exist_ok=True)
    for name in os.listdir(standins):
        source = os.path.join(standins, name)
        if os.path.isfile(source):
            shutil.copyfile(source, os.path.join(target, name))
    for number, name in enumerate(sorted(os.listdir(target))):
        if name.endswith((".3bs", ".cok")):
            size = LARGEST[1] if name == LARGEST[0] else ARCHIVE_SIZE
            archive(os.path.join(target, name), size, 3 + number % 12)
    total = sum(os.path.getsize(os.path.join(target, n)) for n in os.listdir(target))
    print("Benchmark payload: %d files, %.0f MB in all" % (len(os.listdir(target)), total / MB))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
