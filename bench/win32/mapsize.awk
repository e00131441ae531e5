# What makes up a program, from the GNU ld map file of its link (-Wl,-Map=FILE): the bytes each
# input put into the sections a stripped program keeps, and why each library member was linked.
#
#   awk -f bench/win32/mapsize.awk [-v by=library] [-v why=1] PROGRAM.map
#
# Prints "TEXT RDATA EH_FRAME OTHER TOTAL ORIGIN" lines, unsorted. An origin is an input file:
# one of ours ("ours: DfmParser.cpp"), or a member of a system library ("libstdc++.a(tree.o)").
# by=library sums each library's members together, ours by the library they were archived in
# ("ours: libvcl.a"). why=1 prints instead, for each library member linked, the member, the
# input that needed it and the symbol: "MEMBER <- INPUT (SYMBOL)". Inputs named by an absolute
# path are the system's; the build names its own by paths relative to the build folder.
function hex(s,    i, n) {
    n = 0
    s = tolower(s)
    sub(/^0x/, "", s)
    for (i = 1; i <= length(s); ++i)
        n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
    return n
}
function short(file,    sys, lib) {
    sys = file ~ /^\//
    if (match(file, /[^\/]*\.a\(/)) {
        lib = substr(file, RSTART)
        if (by == "library") {
            lib = substr(file, RSTART, RLENGTH - 1)
        } else if (!sys) {
            sub(/^[^(]*\(/, "", lib)
            sub(/\)$/, "", lib)
        }
        if (!sys)
            sub(/\.obj$/, "", lib)
        return (sys ? "" : "ours: ") lib
    }
    sub(/.*\//, "", file)
    if (file == "dll")
        return "(the linker's base relocations)"
    return (sys ? "" : "ours: ") file
}
function add(size, file,    col) {
    if (size <= 0 || file == "" || out == "")
        return
    col = out
    if (col != ".text" && col != ".rdata" && col != ".eh_frame")
        col = "other"
    file = short(file)
    bytes[file, col] += size
    total[file] += size
}
/^Archive member included/ { inwhy = 1; next }
/^(Discarded input sections|Allocating common symbols|Memory Configuration)/ { inwhy = 0 }
inwhy && why {
    if ($0 ~ /^[^ ]/) {
        member = short($1)
        if (NF > 1) {
            rest = $0
            sub(/^[^ ]+ +/, "", rest)
            print member " <- " short(rest)
        }
    } else if ($0 ~ /^ +[^ ]/) {
        rest = $0
        sub(/^ +/, "", rest)
        split(rest, w, " ")
        print member " <- " short(w[1]) substr(rest, length(w[1]) + 1)
    }
    next
}
/^Linker script and memory map/ { inmap = 1; next }
!inmap || why { next }
# An output section; .bss and the debugging sections take no room in a stripped file.
/^\.[A-Za-z_]/ { out = $1; if (out ~ /^\.(debug|zdebug|stab|comment|note|bss)/) out = ""; pending = 0; next }
/^ \*fill\*/ { next }
pending && /^ +0x[0-9a-f]+ +0x[0-9a-f]+ +[^ ]/ { add(hex($2), $3); pending = 0; next }
# An input section whose name is too long has its address, size and file on the next line.
/^ [.A-Za-z_$][^ ]*$/ { pending = !/^ COMMON/; next }
/^ [.A-Za-z_$][^ ]* +0x[0-9a-f]+ +0x[0-9a-f]+ +[^ ]/ { if ($1 != "COMMON") add(hex($3), $4); pending = 0; next }
{ pending = 0 }
END {
    if (why)
        exit
    for (f in total)
        printf "%d %d %d %d %d %s\n", bytes[f, ".text"], bytes[f, ".rdata"], bytes[f, ".eh_frame"], bytes[f, "other"],
            total[f], f
}
