#include "Application.h"
#include "Entry.h"
#include "Unit1.h"
// Last, as it brings <windows.h>: the layer's headers use names that it defines as macros
// (ANSI_CHARSET, SW_SHOWNORMAL).
#include "Win32Platform.h"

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
