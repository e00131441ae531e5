// article: writes articles of the title as the title compiler made them (Windows-1252, CR LF), as
// a C header for the baseline programs, so that they show the same bytes the reader does. Each
// article N is written as NAME[] and NAMELength; with no arguments, article 1 as kArticle.
//
//   article [N NAME]... > article.h     (built on the build machine with the content table's sources)
#include "ContentTable.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc % 2 == 0) {
        std::fputs("usage: article [N NAME]...\n", stderr);
        return 2;
    }
    std::printf("/* Articles of the title, generated from the title folder by bench/win32/article.cpp. */\n");
    for (int i = 1; i < argc || i == 1; i += 2) {
        const int n = argc > 1 ? std::atoi(argv[i]) : 1;
        const char* name = argc > 1 ? argv[i + 1] : "kArticle";
        if (n < 1 || n > 10) {
            std::fprintf(stderr, "article: no article %s (1 to 10)\n", argv[i]);
            return 2;
        }
        const std::string& text = ContentTable::ArticleText(n);
        std::printf("static const unsigned char %s[] = {", name);
        for (size_t k = 0; k < text.size(); ++k)
            std::printf("%s0x%02x,", k % 16 ? "" : "\n   ", static_cast<unsigned char>(text[k]));
        std::printf("\n};\nstatic const unsigned %sLength = %zu;\n", name, text.size());
    }
    return std::ferror(stdout) ? 1 : 0;
}
