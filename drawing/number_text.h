#pragma once

#include <QLocale>
#include <QString>

namespace wt {

QString IntToStr(long long value);
// General format: at most 15 significant digits, no trailing zeros, the decimal separator of
// the user's locale (QLocale::system()); an exponent where the number needs one, as "1E-5".
QString FloatToStr(double value);
// The same with the decimal separator of the given locale.
QString FloatToStr(double value, const QLocale& locale);

}  // namespace wt
