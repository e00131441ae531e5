#include "Application.h"
#include "Entry.h"
#include "Unit1.h"
// Last, as it brings <windows.h>: the layer's headers use names that it defines as macros
// (ANSI_CHARSET, SW_SHOWNORMAL).
#include "Win32Platform.h"

#include <cstdlib>
#include <new>

// The default terminate handler demangles the exception's type name; this one keeps the
// demangler out of the program (about 80 KB).
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
} // namespace __gnu_cxx

// The library's own versions of these construct its logic_error family, whose constructors
// bring a second string implementation and its locale support into the program (about 55 KB).
// A string or container asked for the impossible reports it as the toolkit's own exception,
// which the event loop shows as it shows any other.
// The others are defined beside them because the linker takes all of that library member or
// none of it.
namespace std {
void __throw_logic_error(const char* what) { throw vcl::Exception(what); }
void __throw_length_error(const char* what) { throw vcl::Exception(what); }
void __throw_out_of_range_fmt(const char* format, ...) { throw vcl::Exception(format); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
} // namespace std

static void CreateForms()
{
    Application->CreateForm(&Form1);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Both live until process exit: the application (and with it the window) goes first, then
    // the platform its peers belong to.
    static vcl::platform::win32::Win32Platform platform;
    vcl::platform::Install(&platform);
    static vcl::TApplication application;
    platform.SetApplicationTitle(application.GetTitle());
    return RunApplication(CreateForms);
}
