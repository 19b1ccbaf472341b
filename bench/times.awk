# One run of a benchmark program (CSV) as "routine<TAB>row<TAB>round<TAB>name<TAB>nanoseconds"; exits 1 when it has no result.
function ns(t, unit) { return unit == "us" ? t * 1e3 : unit == "ms" ? t * 1e6 : unit == "s" ? t * 1e9 : t }
$1 == "name" { for (i = 1; i <= NF; ++i) column[$i] = i; next }
{ field = $1; gsub(/"/, "", field) }
field == listed && $column["error_occurred"] != "true" {
  printf "%s\t%s\t%s\t%s\t%.6g\n", routine, row, round, name, ns($column["cpu_time"], $column["time_unit"])
  found = 1
}
END { exit !found }
