#pragma once
// Decoding of raw deflate streams (RFC 1951, no zlib or gzip wrapper): the build stores the
// program's larger texts compressed, and the program unpacks them once at start-up.
#include <cstddef>
#include <string>

namespace Inflate {

// Decodes the raw deflate stream data[0, size) into out, which must come to exactly expected
// bytes. Returns false when the stream is malformed, ends early, is followed by further bytes
// after its final block's last whole byte, or decodes to any other length; out is then
// unspecified. Never reads outside data and never writes past expected bytes.
bool Raw(const unsigned char* data, std::size_t size, std::size_t expected, std::string& out);

} // namespace Inflate
