#pragma once
#include "Article.h"
#include "TitleInfo.h"

#include <array>
#include <string>
#include <vector>

namespace titlec {

constexpr int ArticleCount = 10;
constexpr int EntryCount = 2 * ArticleCount + 3;

// A whole title in its stored form.
struct Title {
    std::array<Article, ArticleCount> articles;
    TitleInfo info;

    // In the content table's order: title 1, text 1, ..., title 10, text 10, sponsor caption,
    // sponsor URL, window title.
    std::vector<std::string> Entries() const;
};

} // namespace titlec
