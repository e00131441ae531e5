/* Inserted into the linker's own script for the Windows program. The start-up code's lists
   (.CRT: the C and C++ initialisers and the TLS callbacks) and the TLS template (.tls) go into
   .data, writable as they were: in sections of their own, 56 bytes took 1 KB of the file, each
   padded to 512. The TLS template comes first, at the section's start, where section-relative
   TLS offsets count from. The lists keep the order of their names, as in the linker's .CRT; the
   runtime finds them by its own symbols (__xc_a to __xl_z, _tls_start, _tls_end). The script's
   own .data, .CRT and .tls then stay empty, and its symbols for them (__data_start__,
   ___crt_xc_start__ and the like, which nothing linked uses) mark empty ranges. */
SECTIONS
{
  .data BLOCK(__section_alignment__) :
  {
    KEEP (*(.tls$AAA))
    KEEP (*(.tls))
    KEEP (*(.tls$))
    KEEP (*(SORT(.tls$*)))
    KEEP (*(.tls$ZZZ))
    *(.data)
    *(.data2)
    *(SORT(.data$*))
    KEEP (*(.jcr))
    *(.data_cygwin_nocopy)
    . = ALIGN(4);
    KEEP (*(SORT(.CRT$XC*)))
    KEEP (*(SORT(.CRT$XI*)))
    KEEP (*(SORT(.CRT$XL*)))
    KEEP (*(SORT(.CRT$XP*)))
    KEEP (*(SORT(.CRT$XT*)))
    KEEP (*(SORT(.CRT$XD*)))
  }
}
INSERT BEFORE .data;
