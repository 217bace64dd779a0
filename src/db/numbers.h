#pragma once
// Numbers as the operator reads and types them: the Turkish way, a dot between thousands and a
// comma before the decimals (1.234,50). Every grid, editor and report shows decimals through
// formatNumber, and every typed decimal is read through parseNumber.
#include <QString>

namespace db {

// 1234.5 -> "1.234,50" (decimals places after the comma; a minus sign in front when negative).
QString formatNumber(double value, int decimals = 2);

// Reads a typed number: "25,50", "25.50", "1.234,50", "1,234.50", "1.234" (thousands),
// "1.234.567", "-3", " 7 ". With both marks, the last one is the decimal mark; a single comma
// or a single dot is the decimal mark (a keypad's decimal key types a dot); several dots are
// thousands marks when every group after them has three digits. ok is false for anything else
// (letters, "1,2,3"); the result is then 0.
double parseNumber(const QString& text, bool* ok = nullptr);

} // namespace db
