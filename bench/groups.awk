# The groups of ./dev bench from the listings of the benchmark programs (lines "all|picked|before<TAB>program<TAB>name"):
# a line "routine<TAB>row<TAB>program<TAB>name" per run, each routine with its earlier build, its limit and its peer row.
function member(r, name, where) { if (where != "") print r "\t" row[r] "\t" where "\t" name }
BEGIN {
  while ((getline line < limits) > 0) {
    if (line ~ /^#/ || line ~ /^[ \t]*$/) continue
    split(line, f, /[ \t]+/)
    limit[f[1]] = f[2]; isLimit[f[2]] = 1
  }
}
$1 == "before" { earlier[$3] = $2 }
$1 == "all" && !($3 in program) {
  program[$3] = $2
  if ($3 !~ /^PEER:/) { order[++n] = $3; row[$3] = n }
}
$1 == "picked" { wanted[$3 ~ /^PEER:/ ? substr($3, 6) : $3] = 1 }
END {
  # A limit of a routine that runs is measured in that routine group.
  for (i = 1; i <= n; ++i) if ((order[i] in wanted) && (order[i] in limit)) inGroup[limit[order[i]]] = 1
  for (i = 1; i <= n; ++i) {
    r = order[i]
    if (!(r in wanted) || (r in inGroup)) continue
    member(r, r, program[r])
    # A limit is the same code before and after: only routines are compared.
    if (!(r in isLimit)) member(r, "BEFORE:" r, earlier[r])
    if (r in limit) member(r, limit[r], program[limit[r]])
    member(r, "PEER:" r, program["PEER:" r])
  }
}
