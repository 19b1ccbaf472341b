# The runs of one round in their groups, each group in the reverse order every other round.
{ line[NR] = $0; if (!($1 in first)) { first[$1] = NR; groups[++n] = $1 } last[$1] = NR }
END {
  for (k = 1; k <= n; ++k) {
    g = groups[k]
    if (reverse) for (i = last[g]; i >= first[g]; --i) print line[i]
    else for (i = first[g]; i <= last[g]; ++i) print line[i]
  }
}
