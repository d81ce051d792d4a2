#!/usr/bin/env python3
"""Checks the package manager's manifests that the build wrote: each validates against its published
schema, they name the built setup's SHA-256, and they carry every switch and exit code of the setup.

Usage: winget_manifests_test.py SCHEMA_DIR MANIFEST_DIR SETUP_EXE IDENTIFIER PUBLISHER SITE INSTALLER_URL
"""
import copy
import hashlib
import json
import os
import sys

import jsonschema
import yaml

SCHEMAS = {"version": "manifest.version.1.10.0.json", "installer": "manifest.installer.1.10.0.json",
           "defaultLocale": "manifest.defaultLocale.1.10.0.json"}
FILES = {"version": "{id}.yaml", "installer": "{id}.installer.yaml", "defaultLocale": "{id}.locale.en-US.yaml"}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def validator(schema_dir, kind):
    with open(os.path.join(schema_dir, SCHEMAS[kind]), encoding="utf-8") as schema:
        return jsonschema.Draft7Validator(json.load(schema))


def errors_of(validator, manifest):
    return [error.message for error in validator.iter_errors(manifest)]


def main(schema_dir, manifest_dir, setup, identifier, publisher, site, installer_url):
    manifests, validators = {}, {}
    for kind, pattern in FILES.items():
        name = pattern.format(id=identifier)
        path = os.path.join(manifest_dir, name)
        with open(path, encoding="utf-8") as text:
            manifests[kind] = yaml.safe_load(text)
        validators[kind] = validator(schema_dir, kind)
        errors = errors_of(validators[kind], manifests[kind])
        check(not errors, "%s does not validate: %s" % (name, errors))
        check(manifests[kind].get("ManifestType") == kind, "%s: ManifestType" % name)
        check(manifests[kind].get("ManifestVersion") == "1.10.0", "%s: ManifestVersion" % name)
        check(manifests[kind].get("PackageIdentifier") == identifier, "%s: PackageIdentifier" % name)
        check(manifests[kind].get("PackageVersion") == "2.8.7d.202", "%s: PackageVersion" % name)

    installer = manifests["installer"]
    with open(setup, "rb") as built:
        sha256 = hashlib.sha256(built.read()).hexdigest()
    only = installer["Installers"][0] if len(installer.get("Installers", [])) == 1 else {}
    check(only.get("InstallerSha256", "").lower() == sha256, "InstallerSha256 is not the built setup's")
    check(only.get("Architecture") == "x86", "Architecture")
    check(only.get("InstallerUrl") == installer_url, "InstallerUrl")
    check(installer.get("InstallerType") == "exe", "InstallerType")
    check(installer.get("Scope") == "machine", "Scope")
    check(installer.get("ElevationRequirement") == "elevatesSelf", "ElevationRequirement")
    check(installer.get("InstallerSwitches") == {"Silent": "/VERYSILENT", "SilentWithProgress": "/SILENT",
                                                 "InstallLocation": '/DIR="<INSTALLPATH>"',
                                                 "Log": '/LOG="<LOGPATH>"'}, "InstallerSwitches")
    check(installer.get("InstallerSuccessCodes") == [], "InstallerSuccessCodes: 0 is the one success code")
    codes = {entry["InstallerReturnCode"]: entry["ReturnResponse"] for entry in installer.get("ExpectedReturnCodes", [])}
    check(codes == {3010: "rebootRequiredToFinish", 1603: "contactSupport", 5: "blockedByPolicy", 87: "invalidParameter", 1618: "installInProgress",
                    1602: "cancelledByUser"}, "ExpectedReturnCodes: %s" % codes)
    check(installer.get("AppsAndFeaturesEntries") == [{"DisplayName": "Sylv", "Publisher": publisher,
                                                       "DisplayVersion": "2.8.7d.202"}], "AppsAndFeaturesEntries")
    locale = manifests["defaultLocale"]
    check(locale.get("Publisher") == publisher and locale.get("PublisherUrl") == site, "defaultLocale: publisher")
    check(manifests["version"].get("DefaultLocale") == locale.get("PackageLocale") == "en-US", "the default locale")

    # The schemas are really applied: a malformed hash or an expected code of 0 is refused.
    broken = copy.deepcopy(installer)
    broken["Installers"][0]["InstallerSha256"] = "not-a-hash"
    check(errors_of(validators["installer"], broken), "a malformed InstallerSha256 passed the schema")
    broken = copy.deepcopy(installer)
    broken["ExpectedReturnCodes"].append({"InstallerReturnCode": 0, "ReturnResponse": "custom"})
    check(errors_of(validators["installer"], broken), "exit code 0 passed as an expected return code")

    for failure in failures:
        print("FAILED: " + failure)
    if not failures:
        print("The manifests in %s validate and carry the setup's switches, codes and SHA-256." % manifest_dir)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:8]))
