#!/bin/sh
# Starts the installed game from its own folder, wherever it is called from.
here="$(dirname "$(readlink -f "$0")")"
exec "$here/../lib/gloomcatcher/gloomcatcher" "$@"
