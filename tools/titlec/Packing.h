#pragma once
// How the build stores texts in the program: compressed as one raw deflate stream, written out
// as the bytes of a C array. The program unpacks them with its own decoder (content/Inflate.h).
#include <cstddef>
#include <string>
#include <vector>

namespace packing {

// data as one raw deflate stream (no zlib or gzip wrapper), at zlib's best compression: the same
// bytes for the same data, so builds stay reproducible. Throws std::runtime_error if zlib fails.
std::string RawDeflate(const std::string& data);
// The pieces one after the other as one such stream, with a block ending where each piece ends,
// so that a decoder can stop after any piece and go on later.
std::string RawDeflate(const std::vector<std::string>& pieces);

// bytes as the lines of a C array's initialiser: 16 per line, each line indented by four blanks
// and ending in a comma and a newline.
std::string ArrayLines(const std::string& bytes);

} // namespace packing
