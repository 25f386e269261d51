#include "numbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace pm {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> ConvertNumber(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return std::nullopt;

    // Syntax: [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    std::size_t intDigits = 0, fracDigits = 0;
    // Decimal position of the first non-zero digit (0 for the units digit),
    // used to tell an overflow from an underflow.
    long long firstNonZero = 0;
    bool seenNonZero = false;
    while (i < s.size() && IsDigit(s[i])) {
        if (!seenNonZero && s[i] != '0') seenNonZero = true;
        if (seenNonZero) ++firstNonZero;
        ++i;
        ++intDigits;
    }
    if (seenNonZero) --firstNonZero;  // digits after the first non-zero one, so its power of ten
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++fracDigits;
            if (!seenNonZero && s[i] != '0') {
                seenNonZero = true;
                firstNonZero = -static_cast<long long>(fracDigits);
            }
            ++i;
        }
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        if (i >= s.size() || !IsDigit(s[i])) return std::nullopt;
        while (i < s.size() && IsDigit(s[i])) {
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    // from_chars takes no '+', and its general format reads the syntax checked above.
    double value = 0;
    const char* first = s.data() + mantissa;
    const char* last = s.data() + s.size();
    auto r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small to hold reads as zero; too large fails.
        if (seenNonZero && firstNonZero + exponent < 0) return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string GeneralText(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? " Inf" : "-Inf";
    if (value == 0) value = 0;  // no sign on a negative zero

    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string t(buf, r.ptr);

    // Next to the largest double the rounded digits would overflow on reading:
    // drop the last shown digit by one so that the text reads back.
    if (!ConvertNumber(t)) {
        std::size_t k = t.find('e');
        while (k > 0) {
            --k;
            if (t[k] == '.') continue;
            if (t[k] != '0') {
                --t[k];
                break;
            }
            t[k] = '9';
        }
    }

    // Exponent form (magnitudes from 1E+15 up and below 1E-04): capital E.
    for (char& c : t)
        if (c == 'e') c = 'E';

    const bool negative = !t.empty() && t[0] == '-';
    std::string digits = negative ? t.substr(1) : t;
    if (digits.size() >= 2 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return (negative ? "-" : " ") + digits;
}

std::string FixedText(double value, int decimals)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;

    const bool negative = std::signbit(value);
    const double mag = std::fabs(value);
    std::string t;

    // A value exactly half way between two shown values rounds away from zero.
    double scale = 1;
    for (int k = 0; k <= decimals; ++k) scale *= 10;
    const double p = mag * scale;
    bool tie = false;
    if (p < 9007199254740992.0 && std::fma(mag, scale, -p) == 0 && p == std::floor(p)) {
        const auto k = static_cast<std::uint64_t>(p);
        tie = k % 10 == 5;
        if (tie) {
            std::uint64_t q = (k + 5) / 10;
            std::string d = std::to_string(q);
            if (static_cast<int>(d.size()) <= decimals)
                d.insert(0, static_cast<std::size_t>(decimals + 1) - d.size(), '0');
            t = d.substr(0, d.size() - static_cast<std::size_t>(decimals));
            if (decimals > 0) t += "." + d.substr(d.size() - static_cast<std::size_t>(decimals));
        }
    }
    if (!tie) {
        char buf[400];
        auto r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::fixed, decimals);
        t.assign(buf, r.ptr);
    }

    // A value that shows as zero carries no minus sign.
    bool allZero = true;
    for (char c : t)
        if (c != '0' && c != '.') allZero = false;
    return (negative && !allZero ? "-" : "") + t;
}

namespace {

// 5^k for k = 0..21.
constexpr std::uint64_t PowersOfFive[] = {1ull,
                                          5ull,
                                          25ull,
                                          125ull,
                                          625ull,
                                          3125ull,
                                          15625ull,
                                          78125ull,
                                          390625ull,
                                          1953125ull,
                                          9765625ull,
                                          48828125ull,
                                          244140625ull,
                                          1220703125ull,
                                          6103515625ull,
                                          30517578125ull,
                                          152587890625ull,
                                          762939453125ull,
                                          3814697265625ull,
                                          19073486328125ull,
                                          95367431640625ull,
                                          476837158203125ull};

constexpr std::uint64_t Ten16 = 10000000000000000ull, Ten17 = 100000000000000000ull;

// m * 2^e2 * 10^k (m below 2^53, k = 0..21) in whole numbers: below, the whole part; nearest,
// rounded to the nearest with ties to even. The product m * 5^k takes at most 102 bits; a
// value of 2^64 or more comes back as UINT64_MAX in both.
struct Scaled {
    std::uint64_t below, nearest;
};

Scaled ScaleByPowerOfTen(std::uint64_t m, int e2, int k)
{
    constexpr std::uint64_t Huge = UINT64_MAX;
    const unsigned __int128 p = static_cast<unsigned __int128>(m) * PowersOfFive[k];
    const int s = e2 + k;  // the power of two left over
    if (s >= 0) {
        if (s >= 64 || (p >> (64 - s)) != 0) return {Huge, Huge};
        const auto v = static_cast<std::uint64_t>(p << s);
        return {v, v};
    }
    const int r = -s;
    if (r >= 128) return {0, 0};
    const unsigned __int128 q = p >> r;
    if ((q >> 64) != 0) return {Huge, Huge};
    const unsigned __int128 rest = p - (q << r);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (r - 1);
    const auto below = static_cast<std::uint64_t>(q);
    const bool up = rest > half || (rest == half && (below & 1) != 0);
    return {below, below + (up ? 1 : 0)};
}

void AppendReal17ByLibrary(std::string& out, double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
    out.append(buf, r.ptr);
}

}  // namespace

void AppendReal17(std::string& out, double value)
{
    const double mag = std::fabs(value);
    if (!(mag >= 1e-4 && mag < 1e17)) {
        AppendReal17ByLibrary(out, value);
        return;
    }
    // mag = m * 2^e2 with m of 53 bits (a normal number in this range).
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(mag);
    const int e2 = static_cast<int>(bits >> 52) - 1075;
    const std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    // The decimal exponent X of mag: 10^X <= mag < 10^(X + 1), so that mag * 10^(16 - X)
    // has 17 digits before the point. First guessed from the binary exponent (within one).
    int X = ((e2 + 52) * 78913) >> 18;  // floor((e2 + 52) log10 2), the shift rounding down
    Scaled n{0, 0};
    bool found = false;
    for (int pass = 0; pass < 3 && !found; ++pass) {
        const int k = 16 - X;
        if (k < 0 || k > 21) break;
        n = ScaleByPowerOfTen(m, e2, k);
        if (n.below < Ten16)
            --X;
        else if (n.below >= Ten17)
            ++X;
        else
            found = true;
    }
    if (!found) {
        AppendReal17ByLibrary(out, value);
        return;
    }
    std::uint64_t digits17 = n.nearest;
    if (digits17 == Ten17) {  // rounded up to the next power of ten
        digits17 = Ten16;
        ++X;
    }
    // The fixed form holds from 10^-4 up to below 10^17; beyond, the exponent form.
    if (X < -4 || X > 16) {
        AppendReal17ByLibrary(out, value);
        return;
    }
    // The 17 digits, two at a time, in two halves of 32-bit arithmetic.
    static constexpr char Pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char d[17];
    auto put = [&d](std::uint32_t v, int end, int count) {  // count digits of v ending at d[end]
        for (; count >= 2; count -= 2, end -= 2, v /= 100) std::memcpy(d + end - 1, Pairs + 2 * (v % 100), 2);
        if (count == 1) d[end] = static_cast<char>('0' + v);
    };
    put(static_cast<std::uint32_t>(digits17 % 100000000), 16, 8);
    put(static_cast<std::uint32_t>(digits17 / 100000000), 8, 9);
    int last = 16;  // the last digit shown: trailing zeros are dropped
    while (last > 0 && d[last] == '0') --last;
    char text[32];
    std::size_t len = 0;
    if (std::signbit(value)) text[len++] = '-';
    if (X >= 0) {
        std::memcpy(text + len, d, static_cast<std::size_t>(X) + 1);
        len += static_cast<std::size_t>(X) + 1;
        if (last > X) {
            text[len++] = '.';
            std::memcpy(text + len, d + X + 1, static_cast<std::size_t>(last - X));
            len += static_cast<std::size_t>(last - X);
        }
    } else {
        text[len++] = '0';
        text[len++] = '.';
        for (int z = -X - 1; z > 0; --z) text[len++] = '0';
        std::memcpy(text + len, d, static_cast<std::size_t>(last) + 1);
        len += static_cast<std::size_t>(last) + 1;
    }
    out.append(text, len);
}

double Log10(double x) { return std::log(x) / std::log(10.0); }

}  // namespace pm
