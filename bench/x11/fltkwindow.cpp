// The FLTK baseline: a double-buffered window of the work area's size with the reader's widgets of
// the first screen: a title panel of ten labels (the article titles), a strip of two labels and a
// text display with article 1's text in Liberation Sans 20 px, wrapped at the display's width.
// FLTK 1.3 cannot set the maximised state before the map, so the window takes the work area.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include <initializer_list>

#include "article.h"

int main()
{
    int x, y, w, h;
    Fl::screen_work_area(x, y, w, h);
    Fl::set_font(FL_FREE_FONT, "Liberation Sans");
    Fl::set_font(FL_FREE_FONT + 1, "Liberation Sans bold");
    const int panel = 140, strip = 24;
    Fl_Double_Window window(x, y, w, h, "FLTK baseline");
    Fl_Box title(0, 0, w, panel);
    title.box(FL_FLAT_BOX);
    title.color(fl_rgb_color(0xc0, 0xc0, 0xc0));
    Fl_Box* labels[10];
    for (int i = 0; i < 10; ++i) {
        labels[i] = new Fl_Box(8 + (i / 5) * (w / 2), 6 + (i % 5) * 26, w / 2 - 16, 24, kTitles[i]);
        labels[i]->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
        labels[i]->labelfont(FL_FREE_FONT + 1);
        labels[i]->labelsize(17);
        labels[i]->labelcolor(FL_BLUE);
    }
    Fl_Box left(0, panel, w / 2, strip, kTitles[0]);
    Fl_Box right(w / 2, panel, w - w / 2, strip, "About");
    for (Fl_Box* b : {&left, &right}) {
        b->box(FL_FLAT_BOX);
        b->color(fl_rgb_color(0xa6, 0xca, 0xf0));
        b->labelfont(FL_FREE_FONT);
        b->labelsize(13);
        b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    }
    Fl_Text_Buffer buffer;
    buffer.text(kArticle);
    Fl_Text_Display text(0, panel + strip, w, h - panel - strip);
    text.box(FL_FLAT_BOX);
    text.color(FL_WHITE);
    text.textfont(FL_FREE_FONT);
    text.textsize(20);
    text.textcolor(FL_BLACK);
    text.buffer(&buffer);
    text.wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    window.resizable(&text);
    window.end();
    window.show();
    return Fl::run();
}
