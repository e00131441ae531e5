// The deflate decoder: zlib's streams of every block type decode to their input, and streams
// written bit by bit here reach the edges zlib does not (the farthest distance, sparse codes)
// and each way a stream can be broken.
#include "Inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

bool Inflates(const std::string& stream, std::size_t expected, std::string& out)
{
    return Inflate::Raw(reinterpret_cast<const unsigned char*>(stream.data()), stream.size(), expected, out);
}

// zlib's raw deflate stream of input; with a sync flush (an empty stored block) after the first
// flushAt bytes when flushAt is below input's size.
std::string Deflate(const std::string& input, int level, int strategy, std::size_t flushAt = std::string::npos)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 9, strategy) != Z_OK)
        return {};
    std::string out(deflateBound(&z, input.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    bool ok = true;
    std::size_t rest = input.size();
    if (flushAt < input.size()) {
        z.avail_in = static_cast<uInt>(flushAt);
        ok = deflate(&z, Z_SYNC_FLUSH) == Z_OK && z.avail_in == 0;
        rest -= flushAt;
    }
    z.avail_in = static_cast<uInt>(rest);
    ok = ok && deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    return ok ? out : std::string();
}

// A fixed sequence of pseudo-random numbers.
struct Random {
    std::uint32_t state;
    unsigned Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    }
};

std::string RandomBytes(std::size_t size, std::uint32_t seed)
{
    Random random{seed};
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.Next());
    return bytes;
}

// Sentences of common words, so zlib finds the short matches and skewed literals of a text.
std::string EnglishText(std::size_t size)
{
    static const char* const Words[] = {"the", "of", "and", "a", "to", "in", "is", "you", "that", "it",
                                        "he", "was", "for", "on", "are", "as", "with", "his", "they",
                                        "reader", "window", "article", "title", "chapter", "page",
                                        "always", "between", "morning", "question", "river"};
    Random random{7};
    std::string text;
    while (text.size() < size) {
        const unsigned words = 4 + random.Next() % 12;
        for (unsigned i = 0; i < words; ++i) {
            std::string word = Words[random.Next() % (sizeof Words / sizeof *Words)];
            if (i == 0)
                word[0] = static_cast<char>(word[0] - 'a' + 'A');
            text += word;
            text += i + 1 < words ? " " : random.Next() % 4 ? ". " : ".\r\n";
        }
    }
    text.resize(size);
    return text;
}

// Runs that make distance-1 matches of the longest length, and a two-byte pattern of distance 2.
std::string LongRuns()
{
    std::string runs(5000, 'a');
    for (int i = 0; i < 1000; ++i)
        runs += "ab";
    runs.append(3000, '\0');
    return runs + "end";
}

// Random bytes twice over, so the second copy matches far back: 32500 bytes, near the farthest
// zlib goes (32506, its window less its look-ahead); the farthest of all is hand-made below.
std::string FarRepeat()
{
    const std::string half = RandomBytes(32500, 3);
    return half + half;
}

struct Input {
    const char* name;
    std::string bytes;
};

const Input Inputs[] = {
    {"Empty", ""},
    {"OneByte", "x"},
    {"EnglishText", EnglishText(30000)},
    {"LongRuns", LongRuns()},
    {"Incompressible", RandomBytes(70000, 1)}, // more than a stored block holds
    {"FarRepeat", FarRepeat()},
};

struct Setting {
    const char* name;
    int level;
    int strategy;
    unsigned textBlockType; // of the first block zlib makes of the English text
};

const Setting Settings[] = {
    {"Level0", 0, Z_DEFAULT_STRATEGY, 0}, {"Level1", 1, Z_DEFAULT_STRATEGY, 2},
    {"Level6", 6, Z_DEFAULT_STRATEGY, 2}, {"Level9", 9, Z_DEFAULT_STRATEGY, 2},
    {"Fixed", 6, Z_FIXED, 1},             {"HuffmanOnly", 6, Z_HUFFMAN_ONLY, 2},
    {"Rle", 6, Z_RLE, 2},
};

// Names the cases in failure messages.
void PrintTo(const Input& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Setting& c, std::ostream* os) { *os << c.name; }

class InflateZlibStream : public testing::TestWithParam<std::tuple<Input, Setting>> {};

TEST_P(InflateZlibStream, DecodesToTheInputAndOnlyToItsLength)
{
    const Input& input = std::get<0>(GetParam());
    const Setting& setting = std::get<1>(GetParam());
    const std::string stream = Deflate(input.bytes, setting.level, setting.strategy);
    ASSERT_FALSE(stream.empty());

    std::string out = "left over";
    ASSERT_TRUE(Inflates(stream, input.bytes.size(), out));
    EXPECT_TRUE(out == input.bytes); // not EXPECT_EQ: a failure would print 70 KB

    EXPECT_FALSE(Inflates(stream, input.bytes.size() + 1, out));
    if (!input.bytes.empty()) {
        EXPECT_FALSE(Inflates(stream, input.bytes.size() - 1, out));
        // Under AddressSanitizer, also that nothing is written past the expected length: into a
        // string of its own, which has no room beyond it.
        std::string half;
        EXPECT_FALSE(Inflates(stream, input.bytes.size() / 2, half));
    }
    EXPECT_FALSE(Inflates(stream + '\0', input.bytes.size(), out)) << "a byte after the final block";
}

INSTANTIATE_TEST_SUITE_P(Cases, InflateZlibStream, testing::Combine(testing::ValuesIn(Inputs), testing::ValuesIn(Settings)),
                         [](const testing::TestParamInfo<InflateZlibStream::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class InflateZlibSetting : public testing::TestWithParam<Setting> {};

// The round trips above reach stored, fixed and dynamic blocks only if zlib makes them.
TEST_P(InflateZlibSetting, MakesTheBlockTypeItStandsFor)
{
    const std::string stream = Deflate(EnglishText(30000), GetParam().level, GetParam().strategy);
    ASSERT_FALSE(stream.empty());
    EXPECT_EQ(static_cast<unsigned>(static_cast<unsigned char>(stream[0]) >> 1 & 3), GetParam().textBlockType);
}

// Every proper prefix of a stream is cut short, even when what is missing is padding-like zero
// bits of the end-of-block code; the sync flush puts a whole empty stored block mid-stream.
TEST_P(InflateZlibSetting, RejectsEveryPrefix)
{
    const std::string text = EnglishText(700);
    const std::string stream = Deflate(text, GetParam().level, GetParam().strategy, 300);
    ASSERT_FALSE(stream.empty());
    std::string out;
    ASSERT_TRUE(Inflates(stream, text.size(), out));
    for (std::size_t size = 0; size < stream.size(); ++size)
        EXPECT_FALSE(Inflates(stream.substr(0, size), text.size(), out)) << "prefix of " << size << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Cases, InflateZlibSetting, testing::ValuesIn(Settings),
                         [](const testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

// The pieces one after the other, each ending a block (Z_BLOCK), as titlec stores a title.
std::string DeflateInPieces(const std::vector<std::string>& pieces, int level, int strategy)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 9, strategy) != Z_OK)
        return {};
    std::size_t total = 0;
    for (const std::string& piece : pieces)
        total += piece.size();
    std::string out(deflateBound(&z, total) + 64 * pieces.size() + 64, '\0');
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    bool ok = true;
    for (std::size_t i = 0; i < pieces.size() && ok; ++i) {
        const bool final = i + 1 == pieces.size();
        if (!final && pieces[i].empty())
            continue;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pieces[i].data()));
        z.avail_in = static_cast<uInt>(pieces[i].size());
        ok = deflate(&z, final ? Z_FINISH : Z_BLOCK) == (final ? Z_STREAM_END : Z_OK) && z.avail_in == 0;
    }
    out.resize(z.total_out);
    deflateEnd(&z);
    return ok ? out : std::string();
}

class InflatePieces : public testing::TestWithParam<Setting> {};

// Decoded a piece at a time, each piece ends where its blocks end, the bytes are the input's,
// and nothing past the piece asked for is decoded; a stream cut short fails only at the piece
// that needs what is missing.
TEST_P(InflatePieces, DecodesPieceByPieceAndStopsWhereEachEnds)
{
    const std::vector<std::string> pieces = {EnglishText(300),  EnglishText(30000), "",
                                             RandomBytes(70000, 5), LongRuns(), EnglishText(5000)};
    std::string whole;
    for (const std::string& piece : pieces)
        whole += piece;
    const std::string stream = DeflateInPieces(pieces, GetParam().level, GetParam().strategy);
    ASSERT_FALSE(stream.empty());

    std::string out(whole.size(), '\0');
    Inflate::Stream parts(reinterpret_cast<const unsigned char*>(stream.data()), stream.size(), &out[0], out.size());
    std::size_t end = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        end += pieces[i].size();
        ASSERT_TRUE(parts.DecodeTo(end)) << "piece " << i;
        EXPECT_EQ(parts.Decoded(), end) << "piece " << i;
        EXPECT_TRUE(out.compare(0, end, whole, 0, end) == 0) << "piece " << i;
        EXPECT_TRUE(parts.DecodeTo(end - pieces[i].size())) << "piece " << i << ": a part already decoded";
        EXPECT_EQ(parts.Decoded(), end) << "piece " << i;
    }
    EXPECT_TRUE(parts.Finished());
    EXPECT_FALSE(parts.DecodeTo(whole.size() + 1));

    // Cut in the fourth piece: the first three still decode.
    const std::string cut = stream.substr(0, stream.size() * 3 / 4);
    std::string partial(whole.size(), '\0');
    Inflate::Stream short_(reinterpret_cast<const unsigned char*>(cut.data()), cut.size(), &partial[0], partial.size());
    const std::size_t three = pieces[0].size() + pieces[1].size() + pieces[2].size();
    ASSERT_TRUE(short_.DecodeTo(three));
    EXPECT_TRUE(partial.compare(0, three, whole, 0, three) == 0);
    EXPECT_FALSE(short_.DecodeTo(whole.size()));
    EXPECT_FALSE(short_.Finished());
}

INSTANTIATE_TEST_SUITE_P(Cases, InflatePieces, testing::ValuesIn(Settings),
                         [](const testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

// Hand-made streams.

// The codes RFC 1951 (3.2.2) gives to a set of code lengths; a length of 0 has no code.
struct Codebook {
    std::vector<int> lengths;
    std::vector<unsigned> codes;

    explicit Codebook(std::vector<int> lengthsOfSymbols) : lengths(std::move(lengthsOfSymbols)), codes(lengths.size())
    {
        int countOfLength[16] = {};
        for (int length : lengths)
            ++countOfLength[length];
        countOfLength[0] = 0;
        unsigned next[16] = {};
        unsigned code = 0;
        for (int bits = 1; bits < 16; ++bits) {
            code = (code + countOfLength[bits - 1]) << 1;
            next[bits] = code;
        }
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
            if (lengths[symbol])
                codes[symbol] = next[lengths[symbol]]++;
    }
};

class StreamWriter {
public:
    StreamWriter& Bits(unsigned value, int count) // least significant bit first
    {
        for (int i = 0; i < count; ++i)
            Bit(value >> i & 1);
        return *this;
    }
    StreamWriter& Symbol(const Codebook& book, int symbol) // the code's first bit first
    {
        for (int i = book.lengths[symbol] - 1; i >= 0; --i)
            Bit(book.codes[symbol] >> i & 1);
        return *this;
    }
    StreamWriter& Align()
    {
        used_ = 0;
        return *this;
    }
    StreamWriter& Bytes(const std::string& bytes) // after Align
    {
        bytes_ += bytes;
        return *this;
    }
    StreamWriter& StoredBlock(bool final, const std::string& bytes, unsigned complement = 0xFFFF)
    {
        const unsigned length = static_cast<unsigned>(bytes.size());
        return Bits(final, 1).Bits(0, 2).Align().Bits(length, 16).Bits(length ^ complement, 16).Bytes(bytes);
    }
    const std::string& Stream() const { return bytes_; }

private:
    void Bit(unsigned bit)
    {
        if (used_ == 0)
            bytes_ += '\0';
        bytes_.back() = static_cast<char>(bytes_.back() | bit << used_);
        used_ = (used_ + 1) % 8;
    }

    std::string bytes_;
    int used_ = 0;
};

const Codebook& FixedLiterals()
{
    static const Codebook book = [] {
        std::vector<int> lengths(288, 8);
        for (int i = 144; i < 256; ++i)
            lengths[i] = 9;
        for (int i = 256; i < 280; ++i)
            lengths[i] = 7;
        return Codebook(lengths);
    }();
    return book;
}

const Codebook& FixedDistances()
{
    static const Codebook book(std::vector<int>(32, 5));
    return book;
}

// One symbol of the code length code, with the value of its extra bits for 16, 17 and 18.
struct LengthItem {
    int symbol;
    unsigned extra = 0;
};

using LengthItems = std::vector<LengthItem>;

LengthItems operator+(LengthItems a, const LengthItems& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

LengthItems Zeros(int count)
{
    LengthItems items;
    for (; count >= 11; count -= count < 138 ? count : 138)
        items.push_back({18, static_cast<unsigned>((count < 138 ? count : 138) - 11)});
    if (count >= 3)
        items.push_back({17, static_cast<unsigned>(count - 3)});
    else
        for (; count > 0; --count)
            items.push_back({0});
    return items;
}

// A complete code length code with a code for each of the 19 symbols.
const std::vector<int> AllLengthCodes = {5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5};

struct DynamicCodes {
    Codebook literals;
    Codebook distances;
};

// Writes a dynamic block's header and returns the codes it sets up. The lengths are expanded
// leniently (a repeat with nothing before it repeats 0, a repeat past the end is cut), so that a
// broken header still comes with data a lenient decoder would take.
DynamicCodes DynamicHeader(StreamWriter& w, bool final, int literalCount, int distanceCount, const LengthItems& items,
                           const std::vector<int>& lengthCodeLengths = AllLengthCodes)
{
    static const int Order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    w.Bits(final, 1).Bits(2, 2).Bits(literalCount - 257, 5).Bits(distanceCount - 1, 5).Bits(19 - 4, 4);
    for (int symbol : Order)
        w.Bits(lengthCodeLengths[symbol], 3);
    const Codebook lengthCode(lengthCodeLengths);
    std::vector<int> lengths;
    for (const LengthItem& item : items) {
        w.Symbol(lengthCode, item.symbol);
        if (item.symbol < 16) {
            lengths.push_back(item.symbol);
            continue;
        }
        const int extraBits = item.symbol == 16 ? 2 : item.symbol == 17 ? 3 : 7;
        w.Bits(item.extra, extraBits);
        const int value = item.symbol == 16 && !lengths.empty() ? lengths.back() : 0;
        lengths.insert(lengths.end(), (item.symbol == 18 ? 11 : 3) + item.extra, value);
    }
    lengths.resize(literalCount + distanceCount);
    return {Codebook(std::vector<int>(lengths.begin(), lengths.begin() + literalCount)),
            Codebook(std::vector<int>(lengths.begin() + literalCount, lengths.end()))};
}

// A dynamic block of "a" alone, 'a' and the end of the block with one-bit codes: lead gives the
// lengths of symbols 0-96, distances those of the distance codes.
std::string LiteralOnly(int literalCount, int distanceCount, const LengthItems& distances = {{0}},
                        const LengthItems& lead = Zeros(97),
                        const std::vector<int>& lengthCodeLengths = AllLengthCodes)
{
    StreamWriter w;
    const LengthItems items =
        lead + LengthItems{{1}} + Zeros(158) + LengthItems{{1}} + Zeros(literalCount - 257) + distances;
    const DynamicCodes codes = DynamicHeader(w, true, literalCount, distanceCount, items, lengthCodeLengths);
    w.Symbol(codes.literals, 'a').Symbol(codes.literals, 256);
    return w.Stream();
}

// "ab", then a match of length 3 with the given distance code (of no extra bits).
std::string FixedMatch(int distanceCode)
{
    StreamWriter w;
    w.Bits(1, 1).Bits(1, 2).Symbol(FixedLiterals(), 'a').Symbol(FixedLiterals(), 'b').Symbol(FixedLiterals(), 257);
    w.Symbol(FixedDistances(), distanceCode).Symbol(FixedLiterals(), 256);
    return w.Stream();
}

// 'a', then the literal/length symbol given, a match of distance 1 if it is a length, and the end.
std::string FixedSymbol(int symbol)
{
    StreamWriter w;
    w.Bits(1, 1).Bits(1, 2).Symbol(FixedLiterals(), 'a').Symbol(FixedLiterals(), symbol);
    if (symbol > 256)
        w.Symbol(FixedDistances(), 0);
    w.Symbol(FixedLiterals(), 256);
    return w.Stream();
}

std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i ^ i >> 8);
    return bytes;
}

// A stored block of `before` bytes, then a match of 258 bytes with distance code 29 (or one past
// it) and its 13 (14) extra bits.
std::string FarMatch(std::size_t before, int distanceCode, unsigned extra)
{
    StreamWriter w;
    w.StoredBlock(false, Pattern(before));
    w.Bits(1, 1).Bits(1, 2).Symbol(FixedLiterals(), 285).Symbol(FixedDistances(), distanceCode);
    w.Bits(extra, distanceCode < 30 ? 13 : 14);
    w.Symbol(FixedLiterals(), 256);
    return w.Stream();
}

// A dynamic block of "abcd" and a match of "cdc", its lengths sent with each repeat code: 16 for
// 'b' to 'd', 18 and 17 for the zeros, and 17 again from the literal/length lengths across into
// the distance lengths.
std::string RepeatCodes()
{
    StreamWriter w;
    // 'a' to 'd' have length 3; 256 and 257, 2; 258 to 261 and distance code 0, none; distance
    // codes 1 and 2, 1.
    const LengthItems items = Zeros(97) + LengthItems{{3}, {16, 0}, {18, 127}, {17, 7}, {17, 4}, {2}, {2}, {17, 2}} +
                              LengthItems{{1}, {1}};
    const DynamicCodes codes = DynamicHeader(w, true, 262, 3, items);
    for (int symbol : {int{'a'}, int{'b'}, int{'c'}, int{'d'}, 257})
        w.Symbol(codes.literals, symbol);
    w.Symbol(codes.distances, 1).Symbol(codes.literals, 256);
    return w.Stream();
}

struct Accepted {
    const char* name;
    std::string stream;
    std::string decoded;
};

// Each stream is whole but for one fault; expected is the length it would come to without it.
struct Rejected {
    const char* name;
    std::string stream;
    std::size_t expected;
};

void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Rejected& c, std::ostream* os) { *os << c.name; }

const Accepted AcceptedStreams[] = {
    {"FixedOverlappingMatch", FixedMatch(1), "ababa"},
    {"FarthestDistance", FarMatch(32768, 29, 8191), Pattern(32768) + Pattern(258)},
    {"StoredAfterFixedStartsOnTheNextByte",
     StreamWriter().Bits(0, 1).Bits(1, 2).Symbol(FixedLiterals(), 'a').Symbol(FixedLiterals(), 256)
         .StoredBlock(true, "bc").Stream(),
     "abc"},
    {"EmptyStoredBlocks", StreamWriter().StoredBlock(false, "").StoredBlock(true, "").Stream(), ""},
    {"RepeatCodes", RepeatCodes(), "abcdcdc"},
    {"NoDistanceCodes", LiteralOnly(257, 1), "a"},
    {"SingleOneBitDistanceCode",
     [] {
         StreamWriter w;
         const DynamicCodes codes =
             DynamicHeader(w, true, 258, 1, Zeros(97) + LengthItems{{1}} + Zeros(158) + LengthItems{{2}, {2}, {1}});
         w.Symbol(codes.literals, 'a').Symbol(codes.literals, 257).Symbol(codes.distances, 0);
         w.Symbol(codes.literals, 256);
         return w.Stream();
     }(),
     "aaaa"},
    {"RepeatFillsTheLengthsExactly", LiteralOnly(257, 3, {{17, 0}}), "a"},
    {"MostLiteralLengthCodes", LiteralOnly(286, 1), "a"},
    {"MostDistanceCodes", LiteralOnly(257, 30, Zeros(30)), "a"},
};

const Rejected RejectedStreams[] = {
    {"StoredLengthsDisagree", StreamWriter().StoredBlock(true, "abc", 0xFEFF).Stream(), 3},
    {"BlockType3", [] { std::string s = LiteralOnly(257, 1); s[0] |= 2; return s; }(), 1},
    {"DistanceBeforeTheStart", FixedMatch(2), 5},
    {"FarthestDistanceBeforeTheStart", FarMatch(32767, 29, 8191), 32767 + 258},
    // Past 32768 bytes of output, where their distances would reach.
    {"DistanceCode30", FarMatch(50000, 30, 0), 50000 + 258},
    {"DistanceCode31", FarMatch(50000, 31, 0), 50000 + 258},
    // As were they 285.
    {"LiteralLength286", FixedSymbol(286), 1 + 258},
    {"LiteralLength287", FixedSymbol(287), 1 + 258},
    // The stream sends lengths with 0, 1 and 18 only, whose codes these leave whole.
    {"OversubscribedLengthCode",
     LiteralOnly(257, 1, {{0}}, Zeros(97), {2, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2}), 1},
    {"IncompleteLengthCode",
     LiteralOnly(257, 1, {{0}}, Zeros(97), {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2}), 1},
    {"OversubscribedLiteralLengths", // 'a', 256 and 257 with one-bit codes
     [] {
         StreamWriter w;
         const DynamicCodes codes =
             DynamicHeader(w, true, 258, 1, Zeros(97) + LengthItems{{1}} + Zeros(158) + LengthItems{{1}, {1}, {0}});
         w.Symbol(codes.literals, 'a').Symbol(codes.literals, 256);
         return w.Stream();
     }(),
     1},
    {"IncompleteLiteralLengths",
     [] {
         StreamWriter w;
         const DynamicCodes codes =
             DynamicHeader(w, true, 257, 1, Zeros(97) + LengthItems{{1}} + Zeros(158) + LengthItems{{2}, {0}});
         w.Symbol(codes.literals, 'a').Symbol(codes.literals, 256);
         return w.Stream();
     }(),
     1},
    {"IncompleteDistances",
     [] {
         StreamWriter w;
         const DynamicCodes codes = DynamicHeader(
             w, true, 258, 2, Zeros(97) + LengthItems{{2}} + Zeros(158) + LengthItems{{2}, {1}, {1}, {2}});
         w.Symbol(codes.literals, 'a').Symbol(codes.literals, 257).Symbol(codes.distances, 0);
         w.Symbol(codes.literals, 256);
         return w.Stream();
     }(),
     4},
    {"UnusedCodeOfASingleDistanceCode",
     [] {
         StreamWriter w;
         const DynamicCodes codes =
             DynamicHeader(w, true, 258, 1, Zeros(97) + LengthItems{{1}} + Zeros(158) + LengthItems{{2}, {2}, {1}});
         w.Symbol(codes.literals, 'a').Symbol(codes.literals, 257).Bits(1, 1); // distance code 1
         w.Symbol(codes.literals, 256);
         return w.Stream();
     }(),
     4},
    {"RepeatWithNoLengthBefore", LiteralOnly(257, 1, {{0}}, LengthItems{{16, 0}} + Zeros(94)), 1},
    {"RepeatPastTheEnd", LiteralOnly(257, 2, {{17, 0}}), 1},
    {"TooManyLiteralLengthCodes", LiteralOnly(287, 1), 1},
    {"TooManyDistanceCodes", LiteralOnly(257, 31, Zeros(31)), 1},
    {"ByteAfterTheFinalBlock", FixedMatch(1) + '\0', 5},
    {"NoFinalBlock", StreamWriter().StoredBlock(false, "abc").Stream(), 3},
};

class InflateAccepted : public testing::TestWithParam<Accepted> {};

TEST_P(InflateAccepted, Decodes)
{
    std::string out;
    ASSERT_TRUE(Inflates(GetParam().stream, GetParam().decoded.size(), out));
    EXPECT_TRUE(out == GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Cases, InflateAccepted, testing::ValuesIn(AcceptedStreams),
                         [](const testing::TestParamInfo<Accepted>& info) { return std::string(info.param.name); });

class InflateRejected : public testing::TestWithParam<Rejected> {};

TEST_P(InflateRejected, Fails)
{
    std::string out;
    EXPECT_FALSE(Inflates(GetParam().stream, GetParam().expected, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, InflateRejected, testing::ValuesIn(RejectedStreams),
                         [](const testing::TestParamInfo<Rejected>& info) { return std::string(info.param.name); });

} // namespace
