/*
 * Settles NaN, the infinities and zero by hand, then reworks the C-style text of other values: the
 * mantissa gets the locale's separator, the exponent is rewritten.
 */
#include "drawing/number_text.h"

#include <cmath>

namespace wt {

QString DecimalText(double value, const QLocale& locale) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    // Negative zero compares equal too, so it loses its sign here.
    if (value == 0) {
        return QStringLiteral("0");
    }
    // QString::number writes like printf's %.15g, whatever the locale: "12.5", "1e-05", "1e+15".
    const QString general = QString::number(value, 'g', 15);
    const qsizetype e = general.indexOf(QLatin1Char('e'));
    QString mantissa = e < 0 ? general : general.left(e);
    mantissa.replace(QLatin1Char('.'), locale.decimalPoint());
    if (e < 0) {
        return mantissa;
    }
    // The number conversion drops the plus sign and leading zeros: "-05" gives "1E-5", "+15" gives
    // "1E15".
    const int exponent = general.mid(e + 1).toInt();
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}

}  // namespace wt
