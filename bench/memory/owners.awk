# Reads heaptrack_print's unmerged peak list; sums each backtrace's share of the peak under the
# first module in it that is not the C/C++ runtime or heaptrack itself.
function bytes(s,   n, u) {
    n = s + 0; u = substr(s, length(s))
    if (u == "K") n *= 1024; else if (u == "M") n *= 1048576; else if (u == "G") n *= 1073741824
    return n
}
function close_entry() { if (size > 0) { owner[found ? found : "(unknown)"] += size } size = 0; found = "" }
/ peak memory consumed over / { close_entry(); size = bytes($1); next }
/^ +in / {
    if (found) next
    m = $2
    if (m == "??" || m ~ /\/(libc\.so|libc-|libstdc\+\+|libgcc_s|ld-linux|libheaptrack|libm\.so|libpthread)/) next
    found = m
    next
}
/^peak heap memory consumption:/ { close_entry(); total = bytes($5) }
/^peak RSS/ { rss = $0 }
END {
    close_entry()
    for (m in owner) printf "%d\t%s\n", owner[m], m
    printf "TOTAL\t%d\n", total
}
