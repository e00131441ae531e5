#include "Application.h"
#include "Entry.h"
#include "FltkPlatform.h"
#include "Unit1.h"

static void CreateForms()
{
    Application->CreateForm(&Form1);
}

int main()
{
    // Both live until process exit: the application (and with it the window) goes first, then
    // the platform its peers belong to.
    static vcl::platform::fltk::FltkPlatform platform;
    vcl::platform::Install(&platform);
    static vcl::TApplication application;
    return RunApplication(CreateForms);
}
