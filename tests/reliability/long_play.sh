#!/usr/bin/env bash
# Long play: the bot plays MATCHES matches in a row from the menu (races and bonus levels, as the saved
# level decides), and the resident memory after the last one must be within 5 % of that after match 50.
#   tests/reliability/long_play.sh PATH/TO/tumblerun [MATCHES [SEED]]     (defaults: 500 matches, seed 1)
# Exits 0 when every match ended and memory held, 1 otherwise. Best run on an optimised build: a Debug
# build takes about 2 s a match.
set -euo pipefail
exe=${1:?usage: long_play.sh PATH/TO/tumblerun [MATCHES [SEED]]}
matches=${2:-500}
seed=${3:-1}
early=$(( matches < 50 ? 1 : 50 ))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# One match more than counted, so that the process is still alive when the last counted result arrives.
coproc GAME { exec "$exe" --headless --autoplay --json --matches $((matches + 1)) --seed "$seed" \
  --prefs "$tmp/p.sqlite" 2>"$tmp/stderr"; }
pid=$GAME_PID
done_matches=0
rss_early=0
rss_late=0
start=$SECONDS
while IFS= read -r line <&"${GAME[0]}"; do
  case "$line" in
    "{"*) ;;
    *) continue ;;
  esac
  case "$line" in
    *'"result":"timeout"'*) echo "match $((done_matches + 1)) did not end: $line"; break ;;
  esac
  done_matches=$((done_matches + 1))
  if [ "$done_matches" -eq "$early" ]; then rss_early=$(rss_kib "$pid"); fi
  if [ "$done_matches" -eq "$matches" ]; then
    rss_late=$(rss_kib "$pid")
    break
  fi
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

echo "matches played: $done_matches of $matches in $((SECONDS - start)) s"
if [ "$done_matches" -lt "$matches" ]; then
  echo "the game stopped early; its errors:"
  tail -n 20 "$tmp/stderr"
  exit 1
fi
echo "resident memory after match $early: ${rss_early} KiB, after match $matches: ${rss_late} KiB"
if [ $((rss_late * 20)) -gt $((rss_early * 21)) ]; then
  echo "resident memory grew by more than 5 %"
  exit 1
fi
echo "long play ok"
