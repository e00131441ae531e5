/* The article-switch baseline for the Windows program: the least a page switch must do. One
 * top-level window, shown maximised, with two multi-line EDIT controls (word wrap, vertical scroll
 * bar, no border) made at their final size under a band of BAND pixels and filled with articles 1
 * and 2 in Arial at the article font's pixel height; one is shown. A click on the band hides the
 * shown one and shows the other. bench/wine.sh measures the CPU time of a click beside the
 * reader's article switch; bench/wine.sh generates articles.h (kFirst, kSecond) from the title.
 *
 *   i686-w64-mingw32-gcc -Os -static -mwindows switch.c */
#include <windows.h>

#include "articles.h" /* kFirst, kFirstLength, kSecond, kSecondLength */

#ifndef ARTICLE_FONT_HEIGHT
#define ARTICLE_FONT_HEIGHT -16 /* as in baseline.c */
#endif
#define BAND 100

static HWND edits[2];
static int shown;

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        for (int i = 0; i < 2; ++i)
            if (edits[i])
                MoveWindow(edits[i], 0, BAND, LOWORD(lp), HIWORD(lp) - BAND, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        ShowWindow(edits[shown], SW_HIDE);
        shown = 1 - shown;
        ShowWindow(edits[shown], SW_SHOW);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

static HWND MakeEdit(HWND parent, HINSTANCE instance, RECT client, HFONT font, const unsigned char* bytes,
                     unsigned length, DWORD visible)
{
    static WCHAR text[65536];
    int n = MultiByteToWideChar(1252, 0, (const char*)bytes, (int)length, text, 65535);
    text[n] = 0;
    HWND edit = CreateWindowExW(0, L"EDIT", NULL, WS_CHILD | visible | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0,
                                BAND, client.right, client.bottom - BAND, parent, NULL, instance, NULL);
    if (edit) {
        SendMessageW(edit, WM_SETFONT, (WPARAM)font, FALSE);
        SetWindowTextW(edit, text);
    }
    return edit;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show)
{
    (void)previous;
    (void)command;
    (void)show;
    WNDCLASSW wc = {0};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BenchSwitch";
    if (!RegisterClassW(&wc))
        return 1;
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Switch baseline", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 951, 608, NULL, NULL, instance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    RECT client;
    GetClientRect(hwnd, &client);
    HFONT font = CreateFontW(ARTICLE_FONT_HEIGHT, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             L"Arial");
    edits[0] = MakeEdit(hwnd, instance, client, font, kFirst, kFirstLength, WS_VISIBLE);
    edits[1] = MakeEdit(hwnd, instance, client, font, kSecond, kSecondLength, 0);
    if (!edits[0] || !edits[1])
        return 1;

    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return (int)msg.wParam;
}
