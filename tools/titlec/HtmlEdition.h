#pragma once
// The title as one web page that needs nothing else (no file, font or script from elsewhere):
// the title panel with the ten links in two columns, the sky-blue strip with the sponsor link
// and the About link, the page below. Pages are sections shown by their fragment (:target), the
// first article when none is named, so it works with scripts off; the chosen link is yellow.
// On a narrow screen the columns become one and the text reflows.
#include "Title.h"

#include <string>

namespace titlec {

class HtmlEdition {
public:
    static std::string Make(const Title& title);
};

} // namespace titlec
