#!/usr/bin/env bash
# Installs what is missing, builds, starts the companion service when nothing
# listens on its port yet, and starts the program against it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BIN="${BUILD_DIR:-build}/bin"
PORT=${VOXTRELLIS_PORT:-47811}
if [ -x "$BIN/voxtrellis-service" ] && ! (exec 3<>/dev/tcp/127.0.0.1/"$PORT") 2>/dev/null; then
  "$BIN/voxtrellis-service" --listen "127.0.0.1:$PORT" &
  for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/"$PORT") 2>/dev/null && break; sleep 0.1; done
fi
exec "$BIN/voxtrellis"
