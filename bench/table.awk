# The table of ./dev bench from the runs' times (see times.awk) and the limits file: a row per routine.
function shown(t) { return t >= 1e6 ? sprintf("%.2f ms", t / 1e6) : t >= 1e3 ? sprintf("%.2f us", t / 1e3) : sprintf("%.1f ns", t) }
# The median of v[1..k], sorted in place.
function median(v, k,   i, j, x) {
  for (i = 2; i <= k; ++i) {
    x = v[i]
    for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]
    v[j + 1] = x
  }
  return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
}
# The median time of `name` in the group of routine g.
function timeOf(g, name,   k, v, c) {
  c = 0
  for (k = 1; k <= rounds; ++k) if ((g, name, k) in t) v[++c] = t[g, name, k]
  return median(v, c)
}
# The median of the per-round ratios a / b in the group of routine g, -1 when
# no round has both; lo and hi get their range.
function ratioOf(g, a, b,   k, v, c, m) {
  c = 0
  for (k = 1; k <= rounds; ++k)
    if (((g, a, k) in t) && ((g, b, k) in t) && t[g, b, k] > 0) v[++c] = t[g, a, k] / t[g, b, k]
  if (!c) return -1
  m = median(v, c)
  lo = v[1]; hi = v[c]
  return m
}
function range() { return sprintf("%.2f-%.2f", lo, hi) }
# The peer columns; `behind` gets the mark where ours is not the faster.
function peerColumns(r,   p) {
  behind = ""
  if (!peers) return ""
  p = ratioOf(r, r, "PEER:" r)
  if (p < 0) return sprintf(" %12s %8s %-11s", "-", "-", "")
  if (p >= 1) behind = "  BEHIND"
  return sprintf(" %12s %8.2f %-11s", shown(timeOf(r, "PEER:" r)), p, range())
}
function beforeColumns(r,   b) {
  if (!befores) return ""
  b = ratioOf(r, r, "BEFORE:" r)
  if (b < 0) return sprintf(" %12s %10s %-11s", "-", "-", "")
  return sprintf(" %12s %10.2f %-11s", shown(timeOf(r, "BEFORE:" r)), b, range())
}
BEGIN {
  while ((getline line < limits) > 0) {
    if (line ~ /^#/ || line ~ /^[ \t]*$/) continue
    split(line, f, /[ \t]+/)
    limit[f[1]] = f[2]; target[f[1]] = f[3]; isLimit[f[2]] = 1
  }
}
{
  t[$1, $4, $3] = $5
  if ($3 > rounds) rounds = $3
  if ($4 ~ /^PEER:/) peers = 1
  if ($4 ~ /^BEFORE:/) befores = 1
  if ($1 == $4) { name[$2] = $1; if ($2 > rows) rows = $2 }
}
END {
  printf "%-44s %12s %-44s %12s %7s %-11s %7s", "routine", "time", "limit", "limit time", "ratio", "range", "target"
  if (peers) printf " %12s %8s %-11s", "peer", "vs peer", "range"
  if (befores) printf " %12s %10s %-11s", "before", "vs before", "range"
  printf "\n"
  for (i = 1; i <= rows; ++i) {
    if (!(i in name) || (name[i] in isLimit)) continue
    r = name[i]
    ratio = (r in limit) ? ratioOf(r, r, limit[r]) : -1
    if (ratio < 0) {
      columns = peerColumns(r) beforeColumns(r)
      printf "%-44s %12s %-44s %12s %7s %-11s %7s%s%s\n", r, shown(timeOf(r, r)), (r in limit ? limit[r] " (not run)" : "-"), "-", "-", "", "-", columns, behind
      continue
    }
    l = limit[r]
    spread = range()
    mark = target[r] != "-" && ratio > target[r] ? "  MISS" : ""
    columns = peerColumns(r) beforeColumns(r)
    printf "%-44s %12s %-44s %12s %7.2f %-11s %7s%s%s%s\n", r, shown(timeOf(r, r)), l, shown(timeOf(r, l)), ratio, spread, target[r], columns, behind, mark
  }
  printf "%d rounds; ratio: the median of the per-round ratios, range: their least and greatest\n", rounds
}
