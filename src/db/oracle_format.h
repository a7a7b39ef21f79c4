// Oracle's format models, the same on every engine: dates written and read by TO_CHAR
// and TO_DATE, dates truncated and rounded by a unit, numbers written by TO_CHAR and read
// by TO_NUMBER, and the text Oracle gives a number it converts on its own. Dates are day
// counts (value.h); the session's date language is Oracle's default (English names) and
// its numeric characters are ".," (a dot for the decimals, a comma between thousands).
// Errors are Oracle's (DbError "ORA-nnnnn: ..."); what Oracle has and this does not is
// refused in Portuguese.
#pragma once

#include <QDate>
#include <QString>

#include "db/export.h"

namespace db::oracle {

// A number as Oracle writes it when it converts it to text: up to 15 significant digits,
// no trailing zeros, no zero before the point (".5", "-.5"), never an exponent below
// 1e15.
TAVRO_DB_EXPORT QString numberText(double value);
// The value with 15 significant digits, as many as a double holds exactly: the decimal
// Oracle's arithmetic gives, where a double's sum of 0.1 and 0.2 is 0.30000000000000004.
TAVRO_DB_EXPORT double significant(double value);

TAVRO_DB_EXPORT QString formatDate(double days, const QString& format);
// `today` gives what the format does not: the year (and for YY, RR its century) and the
// month.
TAVRO_DB_EXPORT double parseDate(const QString& text, const QString& format, QDate today);
// Checks a date format as TO_CHAR (input = false) or TO_DATE takes it.
TAVRO_DB_EXPORT void checkDateFormat(const QString& format, bool input);
// `format` written as the server's own to_char takes it, giving the same text.
TAVRO_DB_EXPORT QString serverDateFormat(const QString& format);

TAVRO_DB_EXPORT double truncDate(double days, const QString& unit);
TAVRO_DB_EXPORT double roundDate(double days, const QString& unit);

// Whether TO_CHAR's format is one for numbers (it has digits 9 or 0), not for dates.
TAVRO_DB_EXPORT bool isNumberFormat(const QString& format);
TAVRO_DB_EXPORT QString formatNumber(double value, const QString& format);
TAVRO_DB_EXPORT double parseNumber(const QString& text, const QString& format);
// Checks a number format: what formatNumber and the server's own to_char both write the
// same way.
TAVRO_DB_EXPORT void checkNumberFormat(const QString& format);

}  // namespace db::oracle
