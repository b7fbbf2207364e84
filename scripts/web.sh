#!/usr/bin/env bash
# Builds the lecture for the browser into build-web/site/ and, unless --build-only, serves
# that folder on 127.0.0.1 (port 8023, or --port=N) and prints the address; Ctrl+C stops
# the server. The browser build (emscripten's emcmake) takes the lecture's data and the
# PC's generated font sources from the native build in build/ (QUINTOR_BUILD_DIR names
# another), whose asset targets it builds first.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=false
port=8023
for arg in "$@"; do
  case $arg in
    --build-only) build_only=true ;;
    --port=*) port=${arg#--port=} ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port=N]" >&2; exit 64 ;;
  esac
done
if ! command -v emcmake >/dev/null; then
  echo "web.sh: emscripten is not installed (apt-get install emscripten)" >&2
  exit 69
fi
# Debian's emscripten finds its JavaScript parser through the system's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))

native=${QUINTOR_BUILD_DIR:-build}
cmake -S . -B "$native" >/dev/null
cmake --build "$native" -j"$jobs" --target quintor_web_inputs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DQUINTOR_NATIVE_BUILD_DIR="$(cd "$native" && pwd)" >/dev/null
cmake --build build-web -j"$jobs"
site=$PWD/build-web/site
echo "web.sh: the site is in $site ($(du -sh "$site" | cut -f1))"
$build_only && exit 0

echo "web.sh: serving it on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -c '
import functools, http.server, mimetypes, sys
mimetypes.add_type("application/wasm", ".wasm")
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler).serve_forever()
' "$site" "$port"
