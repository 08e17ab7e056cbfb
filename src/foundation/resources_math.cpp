/*
 * Supplies the mathematics texts in international English: error messages for statistics,
 * matrices, vectors, base conversion and angles, plus compass and coordinate words. The
 * constructor loads the array into a single table, which the first Instance() call creates.
 * GetMathStr then looks texts up there, in the language given or in DefaultLanguage.
 */
#include "resources_math.h"

namespace {

// International English, in identifier order.
const char* const English[] = {
    "Angle Magnitude Too Large",
    "Must have at Least 4 Values",
    "Must have at Least 1 Value",
    "Must have at Least 3 Values",
    "Must have at Least 2 Values",
    "Invalid character found during Base Conversion",
    "Base must be in the range of 2 to 36",
    "Invalid Binomial Distribution",
    "Invalid Binomial Coefficient",
    "Binomial Coefficient Overflowed",
    "Cannot have more than ",
    "Complex Division by Zero",
    " Decimal Places",
    "Degrees of Freedom must be > 0",
    "Division by Zero",
    "Does Not Converge",
    "Invalid Exponential Distribution",
    "Factorial Calculation cannot exceed 1754",
    "Invalid HyperGeometric Distribution",
    "Invalid Angle",
    "Invalid Equation",
    "Invalid Value",
    "Invalid XtoY",
    "IP Address Components must be between 0 and 255",
    "Your entered Value is below the acceptable limit of ",
    "Median Not Found",
    "Not Defined for 1",
    "Not Defined for that Value",
    "Invalid Permutation",
    "Permutation Overflowed",
    "Invalid Poisson Distribution",
    "Power would cause Int64 overflow",
    "Quartiles Not Found",
    "Cannot have Same Value",
    "Square Root of Negative",
    "Error with Social Security No",
    "Standard Deviation must be > 0",
    "Your entered Value is above the acceptable limit of ",
    "Value must be strictly between 0 and 1",
    "Value must be between 0 and 1 inclusive",
    "Value must be strictly between 0.000002 and 0.999998",
    "Value must be >= 0",
    "Value must be > 0",
    "Value must be <= 1",
    "Value must be <= 0",
    "Value must be < 0",
    "Value must not be 0",
    "Cannot Raise 0 to a Negative Power",
    "Denominator cannot be 0",
    "Angle must be less than or equal to Pi",
    "Invalid Sides",
    "Length must not be Negative",
    "Invalid Column Number",
    "Invalid Row Number",
    "Cannot find Angle when Magnitude is Zero",
    "Matrix is Empty",
    "Number of Columns in X does not equal' + #13 + 'the Number of Rows in Y",
    "Matrix contains Negatives",
    "Matrix contains values <= 0",
    "Rectangular Matrix Required",
    "Square Matrix Required",
    "Matrix contains Zeroes",
    "Unable to Invert the Matrix",
    "Must have the Same Dimensions",
    "Vector must have more than 1 Element",
    "Vector must have more than 2 Elements",
    "Vector must have more than 3 Elements",
    "Vector is Empty",
    "Vector contains Negatives",
    "Vector contains values <= 0",
    "Vector contains Zeroes",
    "East",
    "E",
    "Invalid Latitude",
    "Invalid Longitude",
    "Latitude",
    "Longitude",
    "North",
    "N",
    "South",
    "S",
    "West",
    "W",
    "Mean must be Positive",
    "Invalid Shape",
    "Standard Deviation must be Positive",
    "Shape Too Small",
    "Vector Empty",
    "Vector Too Small",
};
// Keeps the array and the identifiers aligned, since a text's position is its identifier. For
// example, the fifteenth entry, Division by Zero, answers ordinal 14; a dropped entry would move
// it and every text after it.
static_assert(std::size(English) == TQorResMathCount);

}  // namespace

// The array is loaded as written. The spaces at the start or end of some texts, such as the one
// after Cannot have more than, are part of the text that a lookup returns.
TQorMathStrings::TQorMathStrings() {
  AddEnglish(English);
}

// Constructed only on the first call, even when threads reach it together, and shared by all later
// lookups.
TQorMathStrings& TQorMathStrings::Instance() {
  static TQorMathStrings Table;
  return Table;
}

// Every lookup, whatever the language, goes through this one table.
QString GetMathStr(TQorLanguage Language, TQorResMath Id) { return TQorMathStrings::Instance().GetName(Language, Id); }

// DefaultLanguage is read at each call.
QString GetMathStr(TQorResMath Id) { return GetMathStr(DefaultLanguage, Id); }
