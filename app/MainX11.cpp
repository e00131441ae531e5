#include "Application.h"
#include "Entry.h"
#include "Unit1.h"
#include "X11Platform.h"

#include <cstdio>

static void CreateForms()
{
    Application->CreateForm(&Form1);
}

int main()
{
    // Both live until process exit: the application (and with it the window) goes first, then
    // the platform its peers belong to.
    static vcl::platform::x11::X11Platform platform;
    try {
        // Without a display not even the exception report could show: say why on stderr.
        platform.EnsureDisplay();
    } catch (const vcl::platform::x11::X11DisplayError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    vcl::platform::Install(&platform);
    static vcl::TApplication application;
    return RunApplication(CreateForms);
}
