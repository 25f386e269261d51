#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pm {

// The number entry rule of the forms: the whole text is one decimal number
// (optional sign, digits with optional point and fraction, optional exponent,
// blanks before and after ignored). Empty text, anything else and values that
// are not finite give nullopt. Independent of the locale.
std::optional<double> ConvertNumber(std::string_view text);

// General text form: up to 15 significant digits, a leading blank for values
// not below 0, no 0 before the point below magnitude 1, no trailing zeros
// (0.013 -> " .013", -2.5 -> "-2.5", 100 -> " 100"). Magnitudes from 1E+15 up and
// below 1E-04 take the exponent form (" 1E+20", "-1.5E-05"). Every text reads back
// through ConvertNumber to the value it shows. A negative zero shows as " 0".
std::string GeneralText(double value);

// Fixed form with `decimals` places (1..5): rounded, at least one digit before
// the point, a minus sign for negative values ("0.000" -> FixedText(v, 3)).
// An exact half rounds away from zero; a value that rounds to zero shows no sign
// (-0.0001 -> "0.000").
std::string FixedText(double value, int decimals);

// Appends a finite value with 17 significant digits, exactly as
// std::to_chars(..., std::chars_format::general, 17) and printf's "%.17g" write it
// (0.1 -> "0.10000000000000001", 2.5 -> "2.5", 1e20 -> "1e+20"): correctly rounded, ties
// to even, trailing zeros and a bare point dropped. The fixed form of magnitudes from 1E-04
// to below 1E+17 is built here from the binary digits in integer arithmetic; the rest goes
// through std::to_chars.
void AppendReal17(std::string& out, double value);

// Common logarithm as ln x / ln 10, the form the station and axis rules compute with
// (it can differ from std::log10 in the last bit, which moves a rounding at a power of ten).
double Log10(double x);

}  // namespace pm
