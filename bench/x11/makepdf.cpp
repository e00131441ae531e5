// Writes the title's ten articles as a PDF for the mupdf baseline: A4 pages, Helvetica 11 pt
// (a standard font, not embedded) in WinAnsiEncoding, each article from a new page, its title
// in Helvetica-Bold 14 pt. Lines are wrapped at a character count, which is near enough for a
// page that only has to look like the article.
//   makepdf TITLE_DIR OUT.pdf
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// UTF-8 to Windows-1252 for the characters the articles use; others become '?'.
std::string ToAnsi(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = c;
        // The lead byte gives the number of continuation bytes, and 0x3f >> extra keeps just its
        // payload bits. The bytes E2 80 99 have extra 2 and payload 2, and the two steps below
        // make 0x2019, which the map turns into 0x92.
        int extra = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
        if (extra)
            cp = c & (0x3f >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        // This can step past the end when the last sequence is cut short; the loop condition then
        // ends the loop.
        i += 1 + extra;
        static const struct { unsigned cp; char ansi; } map[] = {
            {0x2018, '\x91'}, {0x2019, '\x92'}, {0x201c, '\x93'}, {0x201d, '\x94'},
            {0x2013, '\x96'}, {0x2014, '\x97'}, {0x2026, '\x85'}, {0x20ac, '\x80'}};
        char a = '?';
        // 0x80 to 0x9f are control codes in Unicode but mostly punctuation in Windows-1252, so
        // they are not copied as they are.
        if (cp < 0x80 || (cp >= 0xa0 && cp < 0x100))
            a = static_cast<char>(cp);
        for (const auto& m : map)
            if (m.cp == cp)
                a = m.ansi;
        // std::getline leaves the CR of a CR LF line break in the line; it is dropped here.
        if (cp != '\r')
            out += a;
    }
    return out;
}

// Parentheses delimit a PDF string and the backslash escapes in it. This runs after wrapping, so
// the added backslashes do not count as columns.
std::string Escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// Splitting at white space folds runs of blanks into one and drops indentation. An empty paragraph
// gives one empty line, which keeps its height on the page.
std::vector<std::string> Wrap(const std::string& paragraph, size_t columns)
{
    std::vector<std::string> lines;
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
        // The 1 is the joining blank: with 95 columns, a line of 90 takes a word of 4 (95) but not
        // one of 5 (96). A longer word than columns gets a line of its own, uncut.
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: makepdf TITLE_DIR OUT.pdf\n", stderr);
        return 2;
    }
    // PDF units are points with the origin at the bottom left, so y falls down the page.
    const double top = 842 - 40, bottom = 40, left = 40, lead = 14;
    std::vector<std::string> pages; // content streams
    for (int n = 1; n <= 10; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "/%02d.txt", n);
        std::ifstream in(std::string(argv[1]) + name);
        if (!in) {
            std::fprintf(stderr, "makepdf: cannot read %s%s\n", argv[1], name);
            return 1;
        }
        std::string title, line;
        std::getline(in, title);
        // Each line is a text object of its own (BT to ET), so Td counts from the page's corner
        // and not from the line before.
        std::string page = "BT /F2 14 Tf " + std::to_string(left) + " " + std::to_string(top - 14) + " Td (" +
                           Escape(ToAnsi(title)) + ") Tj ET\n";
        // 802 - 14 - 28 = 760, which leaves one line free under the title.
        double y = top - 14 - 2 * lead;
        while (std::getline(in, line)) {
            for (const std::string& l : Wrap(ToAnsi(line), 95)) {
                // Tested before drawing, so no baseline lies below 40: a title page holds 52 lines
                // (760 down to 46), a continued page 54 (791 down to 49).
                if (y < bottom) {
                    pages.push_back(page);
                    page.clear();
                    y = top - 11;
                }
                if (!l.empty())
                    page += "BT /F1 11 Tf " + std::to_string(left) + " " + std::to_string(y) + " Td (" + Escape(l) +
                            ") Tj ET\n";
                y -= lead;
            }
        }
        pages.push_back(page);
    }

    // Objects: 1 catalog, 2 pages, 3 and 4 fonts, then a page and its content for each page.
    std::vector<std::string> objects(4);
    std::string kids;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Object numbers start at 1 and four are taken, so the first page is 5 with content 6, the
        // next 7 and 8. The two push_back calls must keep this order.
        size_t page = 5 + 2 * i, content = page + 1;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R "
                          "/F2 4 0 R >> >> /Contents " +
                          std::to_string(content) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(pages[i].size()) + " >>\nstream\n" + pages[i] +
                          "endstream");
    }
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    objects[2] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>";

    std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended: the xref table needs the byte where "N 0 obj"
        // begins.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    size_t xref = pdf.size();
    // Entry 0 is the head of the free list, hence the count of one more than the objects.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char entry[24];
        // An xref entry must be exactly 20 bytes, as readers seek into the table; the blank before
        // the newline makes up the length.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", off);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    // Binary mode, because translated line ends would shift the offsets and stream lengths.
    std::ofstream out(argv[2], std::ios::binary);
    out << pdf;
    return out.good() ? 0 : 1;
}
