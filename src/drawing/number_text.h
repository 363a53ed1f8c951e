#pragma once

#include <QLocale>
#include <QString>

namespace wt {

// A number in the general format: at most 15 significant digits, no trailing zeros, the decimal
// separator of the locale (the user's, QLocale::system(), unless told) and no group separators;
// an exponent where the number needs one, as "1E-5".
QString DecimalText(double value, const QLocale& locale = QLocale::system());

}  // namespace wt
