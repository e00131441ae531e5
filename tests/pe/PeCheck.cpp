// Checks the facts of the Windows program file that no unit test sees: a 32-bit x86 GUI program,
// one 32x32 256-colour program icon, version information naming the title, a manifest asking for
// the version 6 common controls and system DPI awareness, imports from system DLLs only, and the
// protections Windows gives a program that asks: loaded at a random address (with the relocations
// that needs) and no data run as code, no section both writable and executable, read-only data
// (.rdata: constants, vtables) not writable.
//
//   pecheck EXE --title-from TITLE_TXT --version VERSION --allow DLL...
//
// The title is read from the title folder's title.txt here, apart from the build's own reading.
//
// Each fact is reported on a line of its own; a failed one says what was found instead.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Decodes a 32-bit PE image held in memory and compares what it finds with values from the command
// line. The PeFile constructor does all the parsing, leaving headers, section flags, import names
// and copied resource bytes in public members that main and the Check functions read. A structure
// that cannot be decoded throws Malformed, which ends the run with status 1. A fact that merely
// differs goes through Report, which adds to the shared failure count and lets later checks run.
// Bad arguments give status 2.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PeFile {
public:
    // The order of steps matters: sections_ must be filled before ReadImports and ReadResources,
    // because both turn addresses into file offsets through Offset, which searches it.
    explicit PeFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes))
    {
        if (U16(0) != 0x5A4D)
            throw Malformed("no MZ header");
        // The DOS header stores the signature's file offset at 0x3C. A wild value is caught by the
        // bounds check in the next read.
        pe_ = U32(0x3C);
        if (U32(pe_) != 0x00004550)
            throw Malformed("no PE signature at " + std::to_string(pe_));
        machine = U16(pe_ + 4);
        const unsigned sections = U16(pe_ + 6);
        const size_t optSize = U16(pe_ + 20);
        // The optional header follows the 4-byte signature and the 20-byte file header, hence 24.
        opt_ = pe_ + 24;
        magic = U16(opt_);
        // This must come before the reads at 92 and 96 below: the directory count and table sit at
        // those offsets only in PE32, and PE32+ moves them.
        if (magic != 0x10B)
            throw Malformed("optional header magic " + Hex(magic) + ", not PE32's 0x10b");
        subsystem = U16(opt_ + 68);
        dllCharacteristics = U16(opt_ + 70);
        const unsigned dirs = U32(opt_ + 92);
        for (unsigned i = 0; i < sections; ++i) {
            // The section table starts where the optional header's declared size ends, so that
            // size is used rather than a fixed one. Each entry takes 40 bytes.
            const size_t s = opt_ + optSize + 40 * size_t(i);
            sections_.push_back({U32(s + 12), std::max(U32(s + 8), U32(s + 16)), U32(s + 20),
                                 U32(s + 16)});
            // The name is read straight from bytes_, not through U16 or U32, so it needs its own
            // bounds check.
            Need(s, 8);
            std::string name(reinterpret_cast<const char*>(&bytes_[s]), 8);
            // Names are padded with NULs to 8 bytes, and a full 8-character name has none.
            // ".rdata" is cut to 6 characters here, which lets main compare it with ==.
            name.resize(name.find('\0') == std::string::npos ? 8 : name.find('\0'));
            sectionFlags.push_back({name, U32(s + 36)});
        }
        // Directory entries are 8 bytes, an address and then a size. Entry 5 holds the
        // relocations, so its size is at 96 + 40 + 4. If the table is shorter, the size stays 0
        // and main reports a failure.
        if (dirs > 5)
            relocationsSize = U32(opt_ + 96 + 5 * 8 + 4);
        if (dirs > 1)
            ReadImports(U32(opt_ + 96 + 8));
        // Entry 2 is the resource directory. With none, the map stays empty and the icon, version
        // and manifest checks each report what is absent.
        if (dirs > 2 && U32(opt_ + 96 + 16) != 0)
            ReadResources(Offset(U32(opt_ + 96 + 16)), 0, {});
    }

    unsigned machine = 0, magic = 0, subsystem = 0, dllCharacteristics = 0, relocationsSize = 0;
    // Each section's name and characteristics (IMAGE_SCN_*), in the file's order.
    std::vector<std::pair<std::string, uint32_t>> sectionFlags;
    std::vector<std::string> imports;
    // Resources by "type/name" ("#14/MAINICON", "#16/#1"); the language level is flattened.
    std::map<std::string, std::vector<uint8_t>> resources;

    static std::string Hex(unsigned v)
    {
        static const char digits[] = "0123456789abcdef";
        std::string s;
        // A do-while, so that 0 still yields a digit: "0x0". Digits come lowest first and are
        // inserted at the front, so 267 gives b, 0, 1 and reads "0x10b".
        do {
            s.insert(s.begin(), digits[v % 16]);
            v /= 16;
        } while (v);
        return "0x" + s;
    }

    uint16_t U16(size_t at) const
    {
        Need(at, 2);
        return uint16_t(bytes_[at] | bytes_[at + 1] << 8);
    }
    // The upper half is widened before the shift; as a plain int, a half of 0x8000 or more would
    // overflow.
    uint32_t U32(size_t at) const { return U16(at) | uint32_t(U16(at + 2)) << 16; }

private:
    // The first pair describes the section in memory, the second its bytes in the file.
    struct Section {
        uint32_t rva, size, raw, rawSize;
    };

    void Need(size_t at, size_t n) const
    {
        // Testing the offset first keeps the subtraction from wrapping, and subtracting avoids an
        // overflow in at + n. With 10 bytes, at 8 and n 4, only 2 remain, so it throws.
        if (at > bytes_.size() || bytes_.size() - at < n)
            throw Malformed("truncated: " + std::to_string(n) + " bytes wanted at offset " +
                            std::to_string(at) + " of " + std::to_string(bytes_.size()));
    }
    // Maps a memory address to a file offset. With a section at 0x1000 stored from 0x400, address
    // 0x1234 gives 0x634. An address beyond the section's stored bytes has nothing in the file to
    // read and throws.
    size_t Offset(uint32_t rva) const
    {
        for (const Section& s : sections_)
            if (rva >= s.rva && rva - s.rva < s.size && rva - s.rva < s.rawSize)
                return s.raw + (rva - s.rva);
        throw Malformed("address " + Hex(rva) + " lies in no section");
    }
    std::string CString(size_t at) const
    {
        std::string s;
        for (;; ++at) {
            // Checked for each byte, so a string without its NUL ends in Malformed at the end of
            // the file.
            Need(at, 1);
            if (!bytes_[at])
                return s;
            s += char(bytes_[at]);
        }
    }
    void ReadImports(uint32_t rva)
    {
        if (!rva)
            return;
        for (size_t d = Offset(rva);; d += 20) {
            // Import descriptors are 20 bytes each, and a blank one ends the list. Offset 12 holds
            // the address of the DLL's name.
            if (U32(d) == 0 && U32(d + 12) == 0 && U32(d + 16) == 0)
                return;
            imports.push_back(CString(Offset(U32(d + 12))));
        }
    }
    std::string EntryName(size_t root, uint32_t name) const
    {
        // A clear high bit means a numeric id, so 14 becomes "#14". A set one means the remaining
        // bits are an offset, from the resource root, to a name.
        if (!(name & 0x80000000u))
            return "#" + std::to_string(name);
        const size_t at = root + (name & 0x7FFFFFFFu);
        std::string s;
        // The name is a 16-bit length followed by that many UTF-16 units, with no NUL needed. Only
        // the low byte of each unit is kept, which suits ASCII names such as MAINICON.
        for (unsigned i = 0, n = U16(at); i < n; ++i)
            s += char(U16(at + 2 + 2 * i));
        return s;
    }
    // Walks the tree depth first. The path gathers one name per level and is copied for each
    // entry, so siblings do not see each other's names. Directory offsets count from root, not
    // from the parent.
    void ReadResources(size_t root, size_t dir, std::vector<std::string> path)
    {
        // The depth limit also stops a directory that points back to itself from recursing without
        // end.
        if (path.size() > 3)
            throw Malformed("resource tree deeper than type/name/language");
        const size_t at = root + dir;
        // Named entries and numbered entries are counted separately but stored in one run after
        // the 16-byte header.
        const unsigned n = U16(at + 12) + U16(at + 14);
        for (unsigned i = 0; i < n; ++i) {
            const size_t e = at + 16 + 8 * size_t(i);
            std::vector<std::string> p = path;
            p.push_back(EntryName(root, U32(e)));
            const uint32_t to = U32(e + 4);
            if (to & 0x80000000u) {
                ReadResources(root, to & 0x7FFFFFFFu, p);
                continue;
            }
            const size_t leaf = root + to;
            // The leaf itself is found relative to root, but the address inside it is relative to
            // the loaded image, so it has to go through Offset.
            const size_t data = Offset(U32(leaf));
            const size_t size = U32(leaf + 4);
            // Offset vouches only for the first byte; the whole range must be checked before it is
            // copied.
            Need(data, size);
            if (p.size() < 2)
                throw Malformed("resource data without a type and a name");
            // When a resource exists in several languages, the last one read replaces the others.
            resources[p[0] + "/" + p[1]].assign(bytes_.begin() + data, bytes_.begin() + data + size);
        }
    }

    std::vector<uint8_t> bytes_;
    size_t pe_ = 0, opt_ = 0;
    std::vector<Section> sections_;
};

uint16_t Get16(const std::vector<uint8_t>& b, size_t at)
{
    if (at + 2 > b.size())
        throw Malformed("resource truncated at " + std::to_string(at));
    return uint16_t(b[at] | b[at + 1] << 8);
}

std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A version block: wLength, wValueLength, wType, key (UTF-16, NUL-ended), value, children, each
// part aligned to 4 bytes. Collects the String entries' key/value pairs.
void ReadVersionBlock(const std::vector<uint8_t>& b, size_t at, size_t end,
                      std::map<std::string, std::string>& strings)
{
    const size_t length = Get16(b, at);
    const size_t valueLength = Get16(b, at + 2);
    const unsigned type = Get16(b, at + 4);
    // The length must cover at least the three 16-bit header fields, and a child may not reach
    // past its parent.
    if (length < 6 || at + length > end)
        throw Malformed("version block at " + std::to_string(at) + " overruns its parent");
    const size_t blockEnd = at + length;
    std::u16string key;
    size_t p = at + 6;
    for (uint16_t c; (c = Get16(b, p)) != 0; p += 2)
        key += char16_t(c);
    // Skips the key's NUL, then rounds up to 4. For the root key VS_VERSION_INFO the NUL is at 36,
    // so the value starts at 40.
    p = (p + 2 + 3) & ~size_t(3);
    if (type == 1 && valueLength > 0 && blockEnd - p >= 2) {
        std::u16string value;
        for (size_t i = 0; i < valueLength && p + 2 * i + 2 <= blockEnd; ++i) {
            const uint16_t c = Get16(b, p + 2 * i);
            if (!c)
                break;
            value += char16_t(c);
        }
        strings[Utf8(key)] = Utf8(value);
        return;
    }
    // The value's length counts UTF-16 units for text blocks and bytes for binary ones.
    p += valueLength * (type == 1 ? 2 : 1);
    p = (p + 3) & ~size_t(3);
    while (p + 6 <= blockEnd) {
        const size_t child = Get16(b, p);
        // A zero length is treated as padding after the last child, not as a malformed block.
        if (child == 0)
            break;
        ReadVersionBlock(b, p, blockEnd, strings);
        // A child's length leaves out the padding after it, so the next start is rounded up.
        p = (p + child + 3) & ~size_t(3);
    }
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int failures = 0;

void Report(bool ok, const std::string& fact, const std::string& found = "")
{
    if (ok) {
        std::cout << "ok: " << fact << "\n";
    } else {
        std::cout << "FAILED: " << fact << (found.empty() ? "" : ": " + found) << "\n";
        ++failures;
    }
}

void CheckIcon(const PeFile& pe)
{
    const auto group = pe.resources.find("#14/MAINICON");
    if (group == pe.resources.end()) {
        Report(false, "the program icon MAINICON", "no icon group of that name");
        return;
    }
    const std::vector<uint8_t>& g = group->second;
    const unsigned count = Get16(g, 4);
    Report(count == 1, "MAINICON holds exactly one image", std::to_string(count) + " images");
    // One complete entry, 14 bytes after the 6-byte header, is needed below. The count has already
    // been reported.
    if (count < 1 || g.size() < 6 + 14)
        return;
    // A size byte of 0 stands for 256, which does not fit in a byte.
    const unsigned width = g[6] ? g[6] : 256, height = g[7] ? g[7] : 256;
    const unsigned bits = Get16(g, 6 + 6);
    const unsigned id = Get16(g, 6 + 12);
    Report(width == 32 && height == 32, "the icon image is 32x32",
           std::to_string(width) + "x" + std::to_string(height));
    Report(bits == 8, "the icon's directory says 8 bits per pixel", std::to_string(bits) + " bits");
    const auto image = pe.resources.find("#3/#" + std::to_string(id));
    if (image == pe.resources.end()) {
        Report(false, "the icon's image is in the file", "no RT_ICON " + std::to_string(id));
        return;
    }
    const std::vector<uint8_t>& d = image->second;
    if (d.size() >= 8 && d[0] == 0x89 && d[1] == 'P') {
        Report(false, "the icon image is a 256-colour bitmap", "it is a PNG");
        return;
    }
    const unsigned header = Get16(d, 0), imageBits = Get16(d, 14);
    const unsigned imageWidth = Get16(d, 4), imageHeight = Get16(d, 8);
    // An icon bitmap's height covers the colour rows and the mask rows, so a 32-pixel icon says
    // 64. The message halves it again.
    Report(header == 40 && imageBits == 8 && imageWidth == 32 && imageHeight == 64,
           "the icon image is a 32x32 bitmap of 8 bits per pixel",
           "header " + std::to_string(header) + ", " + std::to_string(imageWidth) + "x" +
               std::to_string(imageHeight / 2) + ", " + std::to_string(imageBits) + " bits");
}

void CheckVersion(const PeFile& pe, const std::string& title, const std::string& version)
{
    const auto v = pe.resources.find("#16/#1");
    if (v == pe.resources.end()) {
        Report(false, "a version resource", "none");
        return;
    }
    std::map<std::string, std::string> strings;
    ReadVersionBlock(v->second, 0, v->second.size(), strings);
    // Indexing the map gives an empty string for an absent key, so the failure then reads: it is
    // "".
    for (const char* key : {"ProductName", "FileDescription"})
        Report(strings[key] == title, std::string("the version's ") + key + " is \"" + title + "\"",
               "it is \"" + strings[key] + "\"");
    for (const char* key : {"FileVersion", "ProductVersion"})
        Report(strings[key] == version,
               std::string("the version's ") + key + " is \"" + version + "\"",
               "it is \"" + strings[key] + "\"");
}

void CheckManifest(const PeFile& pe)
{
    const auto m = pe.resources.find("#24/#1");
    if (m == pe.resources.end()) {
        Report(false, "a manifest (RT_MANIFEST 1)", "none");
        return;
    }
    const std::string text(m->second.begin(), m->second.end());
    const std::regex dpi(R"(<dpiAware(\s[^>]*)?>\s*true\s*</dpiAware>)", std::regex::icase);
    // The version attribute must directly follow the name, with double quotes and this exact case.
    const std::regex controls(R"(name="Microsoft\.Windows\.Common-Controls"\s+version="6\.0\.0\.0")");
    Report(std::regex_search(text, dpi), "the manifest says dpiAware true");
    Report(std::regex_search(text, controls), "the manifest asks for common controls 6.0.0.0");
}

}  // namespace

// The WindowTitle value of a title.txt: "Key: value" lines, '#' comments, a value in double quotes
// kept as it is inside them, otherwise trimmed.
bool ReadWindowTitle(const std::string& path, std::string& title)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // A byte order mark would otherwise keep a key on the first line from matching.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        first = false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string key = "WindowTitle";
        if (line.compare(0, key.size(), key) != 0)
            continue;
        size_t p = key.size();
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
        // Rejects longer keys that merely begin with WindowTitle.
        if (p == line.size() || line[p] != ':')
            continue;
        std::string v = line.substr(p + 1);
        const size_t b = v.find_first_not_of(" \t"), e = v.find_last_not_of(" \t");
        v = b == std::string::npos ? "" : v.substr(b, e - b + 1);
        // Trimming came first, so blanks inside the quotes survive. The length test keeps a lone
        // quote from counting as both ends.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        title = v;
        return true;
    }
    return false;
}

int main(int argc, char** argv)
{
    std::string exe, title, version;
    std::set<std::string> allowed;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--title" && i + 1 < argc) {
            title = argv[++i];
        } else if (a == "--title-from" && i + 1 < argc) {
            if (!ReadWindowTitle(argv[++i], title)) {
                std::cout << "FAILED: " << argv[i] << " has no WindowTitle line\n";
                return 1;
            }
            if (title.empty())
                title = "Reader";
        } else if (a == "--version" && i + 1 < argc) {
            version = argv[++i];
        } else if (a == "--allow") {
            // Takes every argument up to the next one starting with a dash, so EXE must not
            // directly follow the DLL names. Names are upper-cased here and again at lookup,
            // making the comparison ignore case.
            while (i + 1 < argc && argv[i + 1][0] != '-')
                allowed.insert(Upper(argv[++i]));
        } else if (exe.empty() && a[0] != '-') {
            exe = a;
        } else {
            std::cerr << "usage: pecheck EXE --title TITLE | --title-from TITLE_TXT --version VERSION"
                         " --allow DLL...\n";
            return 2;
        }
    }
    if (exe.empty() || allowed.empty()) {
        std::cerr << "usage: pecheck EXE --title TITLE | --title-from TITLE_TXT --version VERSION"
                         " --allow DLL...\n";
        return 2;
    }
    std::ifstream in(exe, std::ios::binary);
    if (!in) {
        std::cout << "FAILED: " << exe << ": cannot be read\n";
        return 1;
    }
    try {
        const PeFile pe(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
        Report(pe.machine == 0x14C, "machine i386", "machine " + PeFile::Hex(pe.machine));
        Report(pe.subsystem == 2, "GUI subsystem", "subsystem " + std::to_string(pe.subsystem));
        Report(!pe.imports.empty(), "an import table");
        for (const std::string& dll : pe.imports)
            Report(allowed.count(Upper(dll)) == 1, "imports " + dll + ", a system DLL",
                   "not on the allow-list");
        Report((pe.dllCharacteristics & 0x0040) != 0, "loaded at a random address (DYNAMIC_BASE)",
               "DllCharacteristics " + PeFile::Hex(pe.dllCharacteristics));
        Report((pe.dllCharacteristics & 0x0100) != 0, "no data run as code (NX_COMPAT)",
               "DllCharacteristics " + PeFile::Hex(pe.dllCharacteristics));
        Report(pe.relocationsSize != 0, "a relocation table, so it can move", "none");
        const uint32_t kExecute = 0x20000000, kWrite = 0x80000000;
        // Both strings hold the failure text, and empty means the fact holds. Starting rdata with
        // a message makes a file without that section fail.
        std::string writableCode, rdata = "no .rdata section";
        for (const auto& [name, flags] : pe.sectionFlags) {
            if ((flags & kExecute) && (flags & kWrite))
                writableCode += (writableCode.empty() ? "" : ", ") + name + " " + PeFile::Hex(flags);
            if (name == ".rdata")
                rdata = (flags & kWrite) ? ".rdata is writable, " + PeFile::Hex(flags) : "";
        }
        Report(writableCode.empty(), "no section both writable and executable", writableCode);
        Report(rdata.empty(), "read-only data (.rdata) is not writable", rdata);
        CheckIcon(pe);
        CheckVersion(pe, title, version);
        CheckManifest(pe);
    } catch (const Malformed& e) {
        std::cout << "FAILED: " << exe << " is a well-formed PE32 file: " << e.what() << "\n";
        return 1;
    }
    std::cout << (failures ? std::to_string(failures) + " facts failed\n" : "all facts hold\n");
    return failures ? 1 : 0;
}
