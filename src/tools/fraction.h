#pragma once

#include <QString>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "foundation/extended.h"
#include "when_zero.h"

class IntegerFormatter;
class FloatFormatter;

enum FractionType : uint8_t { ftImproperFraction, ftMixedFraction };

// A fraction of two 64-bit integers, copied by value. The numerator carries the sign; the
// denominator is unsigned, and whatever is typed is kept: 6/8 stays 6/8 until Reduce, and a zero
// denominator (typed 3/0, or 0 inverted) fails only when the value is read. A default record is
// null; reading the parts of a null fraction raises "Field is Null". Arithmetic on the parts is
// exact: a result that a 64-bit numerator cannot hold raises "Invalid Value" rather than
// wrapping around into another fraction.
class Fraction {
 public:
  Fraction() = default;
  // An integer n is n/1.
  Fraction(int64_t value) : m_null(false), m_numerator(value), m_denominator(1) {}
  // A decimal value would be cut to its whole part here; fromFloat is the conversion.
  template <std::floating_point f>
  Fraction(f) = delete;
  // A nil pointer gives a null fraction. A template, so that a literal 0 picks the integer.
  template <typename P>
  requires std::same_as<P, std::nullptr_t> Fraction(P) {}

  // Both kept as given: no reduction, no sign moved.
  static Fraction create(int64_t vNumerator, uint64_t vDenominator);
  // Whole part and a fraction of the same sign: -1, 1, 2 gives -3/2.
  static Fraction createMixed(int64_t vWholePart, uint64_t vNumerator, uint64_t vDenominator);
  // Only a nil pointer converts: it gives a null fraction; any other raises "Pointer must be nil".
  static Fraction fromPointer(const void* pointer);
  // The fraction of a decimal value (see setAsFloat).
  static Fraction fromFloat(Extended value);

  bool isNull() const { return m_null; }

  int64_t numerator() const;
  // On a null fraction the denominator becomes 1.
  void setNumerator(int64_t value);
  uint64_t denominator() const;
  // On a null fraction the numerator becomes 1.
  void setDenominator(uint64_t value);
  // Numerator divided by denominator, truncated toward zero.
  int64_t wholePart() const;
  // Keeps the numerator part: setting the whole to 2 turns 3/4 into 11/4, to -2 into -11/4.
  void setWholePart(int64_t value);
  // The magnitude of what is left after the whole part: 3 for both 7/4 and -7/4.
  int64_t numeratorPart() const;
  void setNumeratorPart(int64_t value);

  // Raises "Field is Null" when null and "Division by Zero" for a zero denominator.
  Extended asFloat() const;
  // Exact to eight decimal places: 0.75 is 3/4, 0.333333333 is 33333333/100000000, 1E10 is
  // 10000000000/1. The eighth place is rounded from the exact binary value, halves to even.
  // Writing back the fraction's own value changes nothing, so 1/3 stays 1/3. When the fraction
  // with eight places cannot be held in 64 bits (a large whole part beside a fine fraction:
  // 1E12 + 0.12345678), the places are cut until it can; a value whose whole part leaves the
  // 64-bit range (2^63 and beyond), and infinity or naN, raise "Invalid Value".
  void setAsFloat(Extended value);

  // Smallest numerator and denominator; 0/d becomes 0/1. Nothing when null or d is 0.
  void reduce();
  // Swaps numerator and denominator, keeping the sign on the numerator; 0/d gives d/0. A
  // denominator beyond the signed 64-bit range cannot become a numerator: "Invalid Value".
  void invert();
  // -1, 0 or 1; 0 for a null fraction.
  int sign() const;

  // Plain integer text. Null gives "<empty>", a zero numerator "0" (or "" when blank), a
  // denominator of 1 the numerator alone; the mixed form of 7/4 is "1 3/4", of -3/4 "-3/4".
  QString toString(FractionType fractionType, WhenZero blankWhenZero) const;
  // The integer formatter's text (grouping, plus sign, blank when zero); the plus sign goes on
  // the leading number only. Without a formatter, the plain text that shows zero.
  QString toString(const IntegerFormatter* formatter, FractionType fractionType) const;

  // Reads "7/4", "-7/4", "1 3/4", "3" (and "" as 0/1) with the regional thousands separator,
  // forgiving a blank before or after the slash ("3 /4" and "3/ 4" are 3/4). Like every reader
  // it raises nothing: numbers beyond the 64-bit range, and a mixed number whose numerator
  // would leave it, are clamped to it.
  void parse(const QString& s);
  // The same with the formatter's thousands separator and integer reading; every blank here
  // separates a whole part, so "3 /4" is 3 and 0/4 (12/4). Without a formatter, as above.
  void parse(const QString& s, const IntegerFormatter* formatter);

  // Typed text as the fraction field reads it: a text with the decimal separator is a decimal
  // value (setAsFloat), any other a fraction text (Parse). Each formatter is used for its part
  // when given, the regional settings otherwise.
  void readText(const QString& s, const FloatFormatter* floatFormatter,
                const IntegerFormatter* integerFormatter);

  friend bool operator<(const Fraction& a, const Fraction& b);

 private:
  void store(int64_t numerator, uint64_t denominator);
  void checkNotNull() const;

  bool m_null = true;
  int64_t m_numerator = 0;
  uint64_t m_denominator = 1;
};

// A fraction from text as typed into the fraction field ("0.75", "7/4", "1 3/4"), read with
// the display formatter's separators when one is given, the regional ones otherwise.
Fraction fractionFromText(const QString& text, const FloatFormatter* formatter = nullptr);
