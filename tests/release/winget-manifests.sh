#!/bin/sh
# Runs the manifest check with a Python that has the JSON-schema validator and the YAML reader
# (the host-package script installs them for the system's python3).
# Usage: winget-manifests.sh PYTHON ARGS...
PYTHON=$1; shift
HERE=$(cd "$(dirname "$0")" && pwd)
for python in "$PYTHON" /usr/bin/python3; do
  if "$python" -c "import jsonschema, yaml" 2>/dev/null; then
    exec "$python" "$HERE/winget_manifests_test.py" "$@"
  fi
done
echo "winget-manifests: no python3 with the jsonschema and yaml modules (python3-jsonschema, python3-yaml)" >&2
exit 1
