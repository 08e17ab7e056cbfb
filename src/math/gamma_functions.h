#pragma once

// Gamma functions in double precision. Zero and the negative integers raise
// "Not Defined for that Value".
double LnGamma(double X);
double ReciprocalGamma(double X);
double Gamma(double X);
