# Sourced: the environment of every Wine process of the build (BUILD must be set).
# Never the user's ~/.wine: HOME and the prefixes live under the build.
export HOME="$BUILD/wine/home"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export LOCPATH="$BUILD/locales"
export LC_ALL="${SYLV_LOCALE:-en_US.UTF-8}"
