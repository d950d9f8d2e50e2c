#pragma once
// The one rounding rule of the game: to the nearest integer, halves to the even neighbour.
// Not-a-number reads as 0, and values outside the int range (infinities included) saturate
// to the nearest end of it, so a bad float can never turn into undefined behaviour.

/// x rounded half to even; NaN -> 0; values beyond the int range -> INT_MIN or INT_MAX.
int RoundToInt(double x);
