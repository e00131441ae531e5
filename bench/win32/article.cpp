// article: writes article 1's text, as the title compiler made it (Windows-1252, CR LF), as a C
// header for the baseline program, so that the baseline shows the same bytes the reader does.
//
//   article > article.h     (built on the build machine with the content table's sources)
#include "ContentTable.h"

#include <cstdio>

int main()
{
    const std::string& text = ContentTable::ArticleText(1);
    std::printf("/* Article 1's text, generated from the title folder by bench/win32/article.cpp. */\n"
                "static const unsigned char kArticle[] = {");
    for (size_t i = 0; i < text.size(); ++i)
        std::printf("%s0x%02x,", i % 16 ? "" : "\n   ", static_cast<unsigned char>(text[i]));
    std::printf("\n};\nstatic const unsigned kArticleLength = %zu;\n", text.size());
    return std::ferror(stdout) ? 1 : 0;
}
