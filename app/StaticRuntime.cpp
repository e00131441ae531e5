// Replacements for parts of the C++ runtime, for the programs that link it statically (the
// Windows program, and the Linux one). Linked into the program itself, not from a library, so
// that the linker takes these before the runtime's own.
#include "Exception.h"

#include <cstdlib>
#include <new>
#include <string>

// The default terminate handler demangles the exception's type name; this one keeps the
// demangler out of the program (about 50 KB on Linux, 80 KB on Windows).
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
} // namespace __gnu_cxx

// The library's own versions of these construct its logic_error family, whose constructors
// bring a second string implementation and its locale support into the program (about 55 KB on
// Windows). A string or container asked for the impossible reports it as the toolkit's own
// exception, which the event loop shows as it shows any other.
// The others are defined beside them because the linker takes all of that library member or
// none of it.
namespace std {
void __throw_logic_error(const char* what) { throw vcl::Exception(what); }
void __throw_length_error(const char* what) { throw vcl::Exception(what); }
void __throw_out_of_range_fmt(const char* format, ...) { throw vcl::Exception(format); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
} // namespace std

#ifdef _WIN32
// The start-up code's fixer of data imported from DLLs without dllimport (pseudo-relocations),
// and its section lookup, kept out (3 KB): the program has none, as its link forbids them
// (--disable-auto-import). Should one come in all the same, the program stops at once
// rather than run with an address unfixed. The empty asm keeps the compiler from taking the
// linker's two names for two objects, whose addresses would differ.
extern "C" char __RUNTIME_PSEUDO_RELOC_LIST__[], __RUNTIME_PSEUDO_RELOC_LIST_END__[];
extern "C" void _pei386_runtime_relocator()
{
    char* list = __RUNTIME_PSEUDO_RELOC_LIST__;
    __asm__("" : "+r"(list));
    if (list != __RUNTIME_PSEUDO_RELOC_LIST_END__)
        std::abort();
}
#endif

// The string members the program uses, made here: the library's own are one member of it, all
// of them, which the Windows linker keeps whole, as it keeps every function of a member whose
// unwind tables it links. Made here, they are optimised with the program, and what it does not
// call is left out: 30 KB less on Windows; on Linux, whose linker takes the unwind tables apart,
// the same size.
template class std::basic_string<char>;
