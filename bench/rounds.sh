#!/usr/bin/env bash
# The measuring of ./dev bench: bench/rounds.sh PROGRAMS PEER FILTER BEFORE ROUNDS MIN_TIME [PIN...]
# PROGRAMS: the folder of the bench_* programs; PEER: ON to take the peer's rows;
# FILTER: a regular expression of benchmark names; BEFORE: a copy of PROGRAMS made
# before a change, or empty; PIN: the command that pins a run to one core, if any.
# Prints one table (table.awk); exits non-zero when a run gave no result.
set -uo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
LIMITS="$HERE/limits.txt"

# The benchmarks to run, a line "routine<TAB>row<TAB>program<TAB>name" each, in
# groups: those matching the filter (a peer row brings its routine), each in the
# group of its own name with its earlier build ("BEFORE:<routine>", the same
# program in the folder `before`), its limit and its peer row (groups.awk).
bench_groups() {
  local programs="$1" peer="$2" filter="$3" before="$4" program
  for program in "$programs"/bench_*; do
    [[ -f "$program" && -x "$program" ]] || continue
    [[ "$peer" == ON || "$program" != *bench_peer_* ]] || continue
    "$program" --benchmark_list_tests 2>/dev/null | awk -v p="$program" '{ print "all\t" p "\t" $0 }'
    "$program" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null |
      awk -v p="$program" '{ print "picked\t" p "\t" $0 }'
    [[ -n "$before" && "$program" != *bench_peer_* && -x "$before/${program##*/}" ]] || continue
    "$before/${program##*/}" --benchmark_list_tests 2>/dev/null | awk -v p="$before/${program##*/}" '{ print "before\t" p "\t" $0 }'
  done | awk -F'\t' -v limits="$LIMITS" -f "$HERE/groups.awk"
}

# `name` as a regular expression that matches only itself.
bench_exact() {
  printf '^%s$' "$(printf '%s' "$1" | sed 's/[][(){}.*+?^$|\\]/\\&/g')"
}

# Runs each benchmark of the groups once a round, alone in a run of its program
# (from the program's folder: the file benchmarks write their pictures there), so
# that no benchmark's figure depends on which ran before it in the same process;
# the members of a group run one after the other, in the reverse order every
# other round (order.awk), so that a routine and its limit see the same machine
# and neither is always first. Prints a line of times.awk for each run.
bench_rounds() {
  local groups="$1" rounds="$2" min_time="$3" round routine row program name result=0 count
  shift 3
  count="$(wc -l <"$groups")"
  for ((round = 1; round <= rounds; ++round)); do
    echo "== round $round of $rounds: $count runs" >&2
    while IFS=$'\t' read -r routine row program name; do
      (cd "${program%/*}" && "$@" "$program" --benchmark_filter="$(bench_exact "${name#BEFORE:}")" \
        --benchmark_min_time="$min_time" --benchmark_format=csv </dev/null 2>/dev/null) |
        awk -F, -v routine="$routine" -v row="$row" -v round="$round" -v name="$name" -v listed="${name#BEFORE:}" \
          -f "$HERE/times.awk" || { echo "$name: no result in round $round" >&2; result=1; }
    done < <(awk -F'\t' -v reverse=$((round % 2 == 0)) -f "$HERE/order.awk" "$groups")
  done
  return "$result"
}

main() {
  local programs="$1" peer="$2" filter="$3" before="$4" rounds="$5" min_time="$6" work result=0
  shift 6
  # Absolute: the programs run from their own folders.
  programs="$(cd "$programs" && pwd)" || return 1
  [[ -z "$before" ]] || before="$(cd "$before" && pwd)" || return 1
  work="$(mktemp -d)" || return 1
  bench_groups "$programs" "$peer" "$filter" "$before" >"$work/groups"
  if [[ -s "$work/groups" ]]; then
    bench_rounds "$work/groups" "$rounds" "$min_time" "$@" >"$work/times" || result=1
    awk -F'\t' -v limits="$LIMITS" -f "$HERE/table.awk" "$work/times"
  else
    echo "no benchmarks built or none matches '$filter'"
    result=1
  fi
  rm -rf "$work"
  return "$result"
}

main "$@"
