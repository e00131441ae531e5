#include "Application.h"
#include "Entry.h"
#include "Unit1.h"
// Last: the layer's headers use names that <windows.h> defines as macros (ANSI_CHARSET, SW_...).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include "Win32Platform.h"

#include <cstdlib>

// The default terminate handler demangles the exception's type name; this one keeps the
// demangler out of the program (about 80 KB).
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
} // namespace __gnu_cxx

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
