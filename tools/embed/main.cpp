// embed: writes a C++ source that holds a file's bytes compressed, for the program to unpack.
//
//   embed SYMBOL INPUT OUTPUT [SOURCE]
//
// OUTPUT defines SYMBOL (unsigned char[], one raw deflate stream), SYMBOL_packed_size (its
// bytes) and SYMBOL_size (the bytes of INPUT). Its first line names SOURCE, or INPUT. OUTPUT is
// replaced only once it is complete.
#include "Packing.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

bool IsIdentifier(const std::string& s)
{
    if (s.empty() || (s[0] >= '0' && s[0] <= '9'))
        return false;
    for (char c : s)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5 || !IsIdentifier(argv[1])) {
        std::cerr << "usage: embed SYMBOL INPUT OUTPUT [SOURCE]\n";
        return 2;
    }
    const std::string symbol = argv[1], input = argv[2], output = argv[3];
    const std::string source = argc == 5 ? argv[4] : input;
    try {
        std::ifstream in(input, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in) {
            std::cerr << "embed: " << input << ": cannot read\n";
            return 1;
        }
        const std::string data = bytes.str();
        const std::string packed = packing::RawDeflate(data);
        std::string text = "// Generated from " + source + " by embed; do not edit.\n";
        text += "extern const unsigned char " + symbol + "[];\n";
        text += "extern const unsigned " + symbol + "_packed_size;\n";
        text += "extern const unsigned " + symbol + "_size;\n";
        text += "const unsigned " + symbol + "_size = " + std::to_string(data.size()) + ";\n";
        text += "const unsigned " + symbol + "_packed_size = " + std::to_string(packed.size()) + ";\n";
        text += "const unsigned char " + symbol + "[] = {\n" + packing::ArrayLines(packed) + "};\n";
        const std::string partial = output + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << text;
            out.close();
            if (!out) {
                std::remove(partial.c_str());
                std::cerr << "embed: " << output << ": cannot write\n";
                return 1;
            }
        }
        if (std::rename(partial.c_str(), output.c_str()) != 0) {
            std::remove(partial.c_str());
            std::cerr << "embed: " << output << ": cannot write\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "embed: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
