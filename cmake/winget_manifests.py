#!/usr/bin/env python3
"""Writes the Windows package manager's manifests (multi-file form, schema 1.10.0) for a built setup.

Usage: winget_manifests.py SETUP_EXE OUT_DIR key=value...
Keys: identifier, version, name, publisher, site, installer_url, description.
Writes OUT_DIR/<identifier>.yaml (version), <identifier>.installer.yaml and <identifier>.locale.en-US.yaml.
"""
import hashlib
import os
import sys

MANIFEST_VERSION = "1.10.0"
SCHEMA = "https://aka.ms/winget-manifest.{kind}.1.10.0.schema.json"

# The exit codes of an unattended run, beside 0 (installed), which the package manager takes as success.
# The schema has a place only for the installer's codes: the uninstaller's (0, 3010, 1603, 87) have none.
EXPECTED_RETURN_CODES = [
    (3010, "rebootRequiredToFinish"),  # installed; a file left for the next start of Windows completes it
    (1603, "contactSupport"),     # the installation failed or is not complete
    (5, "blockedByPolicy"),       # the user has no right to install applications
    (87, "invalidParameter"),     # a bad command line or installation folder
    (1618, "installInProgress"),  # another setup of the product is running
    (1602, "cancelledByUser"),    # the wizard was left without installing
]


def quoted(text):
    """A YAML single-quoted scalar: nothing in it is read as syntax."""
    return "'" + text.replace("'", "''") + "'"


def sha256_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as setup:
        for block in iter(lambda: setup.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest().upper()


def header(kind):
    return ["# yaml-language-server: $schema=" + SCHEMA.format(kind=kind), ""]


def version_manifest(s):
    return header("version") + [
        "PackageIdentifier: " + quoted(s["identifier"]),
        "PackageVersion: " + quoted(s["version"]),
        "DefaultLocale: en-US",
        "ManifestType: version",
        "ManifestVersion: " + MANIFEST_VERSION,
    ]


def installer_manifest(s, sha256):
    lines = header("installer") + [
        "PackageIdentifier: " + quoted(s["identifier"]),
        "PackageVersion: " + quoted(s["version"]),
        "MinimumOSVersion: 6.1.7601.0",
        "InstallerType: exe",
        "Scope: machine",
        "InstallModes:",
        "- interactive",
        "- silent",
        "- silentWithProgress",
        "InstallerSwitches:",
        "  Silent: /VERYSILENT",
        "  SilentWithProgress: /SILENT",
        "  InstallLocation: " + quoted('/DIR="<INSTALLPATH>"'),
        "  Log: " + quoted('/LOG="<LOGPATH>"'),
        # 0 is the only success code; the package manager knows it, and the schema lists no 0 here.
        "InstallerSuccessCodes: []",
        "ExpectedReturnCodes:",
    ]
    for code, response in EXPECTED_RETURN_CODES:
        lines += ["- InstallerReturnCode: %d" % code, "  ReturnResponse: " + response]
        if response == "contactSupport":
            lines.append("  ReturnResponseUrl: " + quoted(s["site"] + "/" + s["name"] + ".htm"))
    lines += [
        "UpgradeBehavior: install",
        "ElevationRequirement: elevatesSelf",
        "AppsAndFeaturesEntries:",
        "- DisplayName: " + quoted(s["name"]),
        "  Publisher: " + quoted(s["publisher"]),
        "  DisplayVersion: " + quoted(s["version"]),
        "Installers:",
        "- Architecture: x86",
        "  InstallerUrl: " + quoted(s["installer_url"]),
        "  InstallerSha256: " + sha256,
        "ManifestType: installer",
        "ManifestVersion: " + MANIFEST_VERSION,
    ]
    return lines


def locale_manifest(s):
    return header("defaultLocale") + [
        "PackageIdentifier: " + quoted(s["identifier"]),
        "PackageVersion: " + quoted(s["version"]),
        "PackageLocale: en-US",
        "Publisher: " + quoted(s["publisher"]),
        "PublisherUrl: " + quoted(s["site"]),
        "PublisherSupportUrl: " + quoted(s["site"] + "/" + s["name"] + ".htm"),
        "PackageName: " + quoted(s["name"]),
        "PackageUrl: " + quoted(s["site"]),
        "License: Proprietary",
        "ShortDescription: " + quoted(s["description"]),
        "Moniker: " + quoted(s["name"].lower()),
        "ManifestType: defaultLocale",
        "ManifestVersion: " + MANIFEST_VERSION,
    ]


def write(path, lines):
    # The package manager's repository takes UTF-8 with LF line ends.
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def main(argv):
    setup, out_dir = argv[1], argv[2]
    settings = dict(item.split("=", 1) for item in argv[3:])
    os.makedirs(out_dir, exist_ok=True)
    base = os.path.join(out_dir, settings["identifier"])
    write(base + ".yaml", version_manifest(settings))
    write(base + ".installer.yaml", installer_manifest(settings, sha256_of(setup)))
    write(base + ".locale.en-US.yaml", locale_manifest(settings))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
