#!/usr/bin/env bash
# Stops the server whose pid start.sh recorded (never by name) and waits for it.
set -euo pipefail
data="${XDG_DATA_HOME:-$HOME/.local/share}/PelloraRorare"
pidfile="${PLJ_SERVER_PIDFILE:-$data/server.pid}"
if [ ! -f "$pidfile" ]; then
  echo "Kein laufender Server bekannt."
  exit 0
fi
pid="$(cat "$pidfile")"
if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "Server (pid $pid) reagiert nicht, wird beendet." >&2
    kill -KILL "$pid" 2>/dev/null || true
  fi
fi
rm -f "$pidfile"
echo "Server beendet."
