/* A Windows program that shows nothing and waits until it is ended. bench/wine.sh keeps it
 * running between measured runs, so that the Wine server and Wine's own services stay up, as a
 * desktop's do on Windows, and each run measures the program's own start. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show)
{
    (void)instance;
    (void)previous;
    (void)command;
    (void)show;
    Sleep(INFINITE);
    return 0;
}
