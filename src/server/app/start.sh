#!/usr/bin/env bash
# Starts the server in the background and records its pid. Extra arguments go to the server.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
data="${XDG_DATA_HOME:-$HOME/.local/share}/PelloraRorare"
mkdir -p "$data"
pidfile="${PLJ_SERVER_PIDFILE:-$data/server.pid}"
log="${PLJ_SERVER_LOG:-$data/server.log}"

if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
  echo "Server läuft bereits (pid $(cat "$pidfile"))."
  exit 0
fi
cd "$here"
nohup "$here/PelloraRorareServer" "$@" >>"$log" 2>&1 </dev/null &
pid=$!
echo "$pid" >"$pidfile"
# Wait until it listens (or died).
for _ in $(seq 1 100); do
  if grep -q "listening on" "$log" 2>/dev/null && kill -0 "$pid" 2>/dev/null; then
    echo "Server gestartet (pid $pid)."
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || { echo "Server konnte nicht starten, siehe $log" >&2; rm -f "$pidfile"; exit 1; }
  sleep 0.1
done
echo "Server gestartet (pid $pid)."
