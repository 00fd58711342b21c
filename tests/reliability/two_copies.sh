#!/usr/bin/env bash
# Two copies on one store.
# 1. ROUNDS times, two `prefs set` of different keys start at the same moment on a store that does not exist
#    yet: every set that reported success is in the file, and nothing is moved aside as damaged.
# 2. Two games play MATCHES matches at once on one store: the first to open it holds it, the other is told so
#    and saves nothing, and the store ends as the holder's last result line says.
#   tests/reliability/two_copies.sh PATH/TO/tumblerun [ROUNDS [MATCHES]]     (defaults: 400 rounds, 2 matches)
# Exits 0 when nothing acknowledged was lost, 1 otherwise.
set -euo pipefail
exe=${1:?usage: two_copies.sh PATH/TO/tumblerun [ROUNDS [MATCHES]]}
rounds=${2:-400}
matches=${3:-2}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

# The value stored under a key, or "none".
stored() { "$exe" --prefs "$1" prefs get "$2" 2>/dev/null || echo none; }

lost=0
refused=0
for ((round = 1; round <= rounds; round++)); do
  store="$tmp/round/prefs.sqlite3"  # neither the folder nor the file exists yet
  "$exe" --prefs "$store" prefs set first --int "$round" 2>"$tmp/first.err" &
  first=$!
  "$exe" --prefs "$store" prefs set second --int "$round" 2>"$tmp/second.err" &
  second=$!
  first_rc=0
  wait "$first" || first_rc=$?
  second_rc=0
  wait "$second" || second_rc=$?
  for key in first second; do
    rc=$first_rc
    if [ "$key" = second ]; then rc=$second_rc; fi
    if [ "$rc" -ne 0 ]; then
      refused=$((refused + 1))
      if [ "$refused" -eq 1 ]; then echo "round $round: set $key refused: $(head -n 1 "$tmp/$key.err")"; fi
    elif [ "$(stored "$store" "$key")" != "$round" ]; then
      lost=$((lost + 1))
      echo "round $round: set $key reported success but the store holds $(stored "$store" "$key")"
      cat "$tmp/first.err" "$tmp/second.err"
    fi
  done
  if compgen -G "$tmp/round/*.corrupt-*" >/dev/null; then
    lost=$((lost + 1))
    echo "round $round: the new store was moved aside:"
    cat "$tmp/first.err" "$tmp/second.err"
  fi
  rm -rf "$tmp/round"
done
echo "rounds of two sets at once: $rounds; acknowledged sets lost: $lost; sets refused: $refused"
if [ "$lost" -ne 0 ]; then failed=1; fi

store="$tmp/game/prefs.sqlite3"
for copy in 1 2; do
  "$exe" --headless --autoplay --json --matches "$matches" --seed "$copy" --prefs "$store" \
    >"$tmp/game$copy.out" 2>"$tmp/game$copy.err" &
  eval "game$copy=\$!"
done
wait "$game1" || true
wait "$game2" || true
holder=0
told=0
for copy in 1 2; do
  if grep -q "in use by another running copy of the game" "$tmp/game$copy.err"; then
    told=$((told + 1))
  else
    holder=$copy
  fi
done
if [ "$told" -ne 1 ]; then
  echo "two games at once: $told of them were told the store is in use (1 expected)"
  cat "$tmp/game1.err" "$tmp/game2.err"
  failed=1
else
  last=$(grep '^{' "$tmp/game$holder.out" | tail -n 1)
  for pair in coins:coins player_level:playerLevel levels_completed:levelsCompleted; do
    field=${pair%%:*}
    key=${pair#*:}
    reported=$(sed -n "s/.*\"$field\":\([-0-9]*\).*/\1/p" <<<"$last")
    saved=$(stored "$store" "$key")
    if [ "$saved" = none ]; then saved=0; fi
    if [ "$reported" != "$saved" ]; then
      echo "two games at once: the holder's last result has $field $reported, the store holds $saved"
      failed=1
    fi
  done
  echo "two games at once: copy $holder held the store; the other was told: $(grep -m 1 'in use' "$tmp/game$((3 - holder)).err")"
fi

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "two copies ok"
