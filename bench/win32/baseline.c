/* The start-up baseline for the Windows program: the least a window like the reader's must do
 * before its first frame. One top-level window, shown maximised, and one multi-line EDIT (word
 * wrap, vertical scroll bar, no border) made at its final size, filled with article 1's text and
 * drawn in Arial at the article font's pixel height. Nothing is read from disk: bench/wine.sh
 * generates article.h (the text as Windows-1252 bytes) from the shipped title.
 *
 *   i686-w64-mingw32-gcc -Os -static -mwindows -DARTICLE_FONT_HEIGHT=-16 baseline.c */
#include <windows.h>

#include "article.h" /* kArticle, kArticleLength */

#ifndef ARTICLE_FONT_HEIGHT
/* The reader's memo font (Arial -20 at the form's 120 dpi) scaled to 96 dpi by the form text's
 * measured height (13 against 16): 15 pt * 13 / 16 = 12 pt, 16 pixels. */
#define ARTICLE_FONT_HEIGHT -16
#endif

static HWND edit;

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        if (edit)
            MoveWindow(edit, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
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
    wc.lpszClassName = L"BenchBaseline";
    if (!RegisterClassW(&wc))
        return 1;
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Baseline", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 951, 608, NULL, NULL, instance, NULL);
    if (!hwnd)
        return 1;
    /* Maximised first, so that the text control is made, filled and wrapped once, at its final
     * size; nothing is painted before the message loop runs. */
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    RECT client;
    GetClientRect(hwnd, &client);

    static WCHAR text[sizeof kArticle + 1];
    int n = MultiByteToWideChar(1252, 0, (const char*)kArticle, (int)kArticleLength, text, (int)sizeof kArticle);
    text[n] = 0;
    HFONT font = CreateFontW(ARTICLE_FONT_HEIGHT, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             L"Arial");
    edit = CreateWindowExW(0, L"EDIT", NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
                           0, 0, client.right, client.bottom, hwnd, NULL, instance, NULL);
    if (!edit)
        return 1;
    SendMessageW(edit, WM_SETFONT, (WPARAM)font, FALSE);
    SetWindowTextW(edit, text);

    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return (int)msg.wParam;
}
