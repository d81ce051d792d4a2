#!/usr/bin/env python3
"""Writes the version-information resource script of one program.

  version_resource.py OUT.rc KEY=VALUE ...

Keys: file (the program's file name), version (four numbers joined by "."), product_version (text),
and for each language "en" (English, Windows-1252) and "ru" (Russian, Windows-1251): product_en,
description_en, company_en, copyright_en, and the same with _ru. The Russian block is written only
when company_ru is not empty. Values are UTF-8; every character beyond printable ASCII goes into the
script as a UTF-16 escape, so that no code page of the resource compiler can change it.
"""
import os
import sys

LANGUAGES = [("en", 0x0409, 1252), ("ru", 0x0419, 1251)]
FIELDS = [("CompanyName", "company"), ("FileDescription", "description"), ("FileVersion", None),
          ("InternalName", "internal"), ("LegalCopyright", "copyright"), ("OriginalFilename", "file"),
          ("ProductName", "product"), ("ProductVersion", "product_version")]


def wide(text):
    """A wide string of the script: printable ASCII as it is, every other character (and the quote and the
    backslash) as a four-digit escape, which the resource compiler reads as one UTF-16 unit."""
    units = text.encode("utf-16-le")
    out = ""
    for i in range(0, len(units), 2):
        unit = units[i] | units[i + 1] << 8
        out += chr(unit) if 0x20 <= unit < 0x7F and chr(unit) not in '"\\' else "\\x%04X" % unit
    return 'L"' + out + '"'


def value_of(settings, key, language):
    if key is None:
        return settings["version"]
    if key == "internal":
        return os.path.splitext(settings["file"])[0]
    return settings.get(key + "_" + language, settings.get(key, ""))


def block(settings, language, lang_id, code_page):
    lines = ['    BLOCK "%04X%04X"' % (lang_id, code_page), "    BEGIN"]
    for name, key in FIELDS:
        lines.append('      VALUE "%s", %s' % (name, wide(value_of(settings, key, language))))
    return lines + ["    END"]


def script(settings):
    numbers = settings["version"].split(".")
    if len(numbers) != 4 or not all(n.isdigit() and int(n) < 65536 for n in numbers):
        raise SystemExit("version must be four numbers below 65536: " + settings["version"])
    languages = [entry for entry in LANGUAGES if entry[0] == "en" or settings.get("company_ru")]
    lines = ["// Version information of %s, written by the build." % settings["file"], "#include <winver.h>",
             "LANGUAGE 0x09, 0x01", "1 VERSIONINFO",
             "FILEVERSION " + ",".join(numbers), "PRODUCTVERSION " + ",".join(numbers),
             "FILEFLAGSMASK VS_FFI_FILEFLAGSMASK", "FILEFLAGS 0", "FILEOS VOS_NT_WINDOWS32", "FILETYPE VFT_APP",
             "FILESUBTYPE 0", "BEGIN", '  BLOCK "StringFileInfo"', "  BEGIN"]
    for language, lang_id, code_page in languages:
        lines += block(settings, language, lang_id, code_page)
    translations = ", ".join("0x%04X, %d" % (lang_id, code_page) for _, lang_id, code_page in languages)
    lines += ["  END", '  BLOCK "VarFileInfo"', "  BEGIN", '    VALUE "Translation", ' + translations, "  END", "END"]
    return "\n".join(lines) + "\n"


def main(argv):
    settings = {}
    for argument in argv[2:]:
        key, _, value = os.fsencode(argument).decode("utf-8").partition("=")
        settings[key] = value
    text = script(settings)
    if os.path.exists(argv[1]) and open(argv[1], encoding="ascii").read() == text:
        return
    with open(argv[1], "w", encoding="ascii", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main(sys.argv)
