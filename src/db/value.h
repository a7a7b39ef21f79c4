// Values that travel between the database and the windows: a tagged variant,
// the day-count date-time and the module's text conversions.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>
#include <variant>

#include "db/export.h"

namespace db {

// Base of every error the client raises; the error window shows what().
class TAVRO_DB_EXPORT Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The silent abort: ends an action quietly (a refused rule after its message).
class TAVRO_DB_EXPORT Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operação abortada"; }
};

// A text that cannot become the value asked of it ("'x' não é uma data válida").
class TAVRO_DB_EXPORT ConversionError : public Error {
public:
    using Error::Error;
};

// Text conversions done by the module: Brazilian separators, dd/mm/yyyy dates.
struct TAVRO_DB_EXPORT FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
};
TAVRO_DB_EXPORT FormatSettings& formatSettings();

// Date-time as a day count since 30 December 1899, the time of day as the fraction.
namespace datetime {
TAVRO_DB_EXPORT double fromDate(int year, int month, int day);
TAVRO_DB_EXPORT double fromTime(int hour, int minute, int second, int msec = 0);
TAVRO_DB_EXPORT double fromQDateTime(const QDateTime& dt);
TAVRO_DB_EXPORT QDateTime toQDateTime(double days);
TAVRO_DB_EXPORT double now();
// "yyyy-mm-dd hh:mm:ss", the stored form: compares and sorts as the dates do.
TAVRO_DB_EXPORT QString toIso(double days);
TAVRO_DB_EXPORT std::optional<double> fromIso(QStringView text);
// The short date format, with " hh:nn:ss" when the time is not midnight.
TAVRO_DB_EXPORT QString toText(double days);
TAVRO_DB_EXPORT QString dateToText(double days);
TAVRO_DB_EXPORT std::optional<double> fromText(QStringView text);
}  // namespace datetime

// Delphi-style FormatFloat with the module's separators ("###,###,##0.00").
TAVRO_DB_EXPORT QString formatFloat(const QString& pattern, double value);
// Shortest text of a number (15 significant digits), with the module's decimal separator.
TAVRO_DB_EXPORT QString floatToText(double value);
TAVRO_DB_EXPORT std::optional<double> textToFloat(QStringView text);
// A number as the database turns it into text: "12", "1.5" (no needless ".0").
TAVRO_DB_EXPORT QString numberText(double value);

enum class ValueType : quint8 { Null, Int, Float, Text, DateTime, Blob };

class TAVRO_DB_EXPORT Value {
public:
    Value() = default;
    static Value fromInt(qint64 v) { return Value(Data(std::in_place_index<1>, v)); }
    static Value fromFloat(double v) { return Value(Data(std::in_place_index<2>, v)); }
    // An empty text is null, as on Oracle.
    static Value fromText(const QString& v);
    static Value fromText(QString&& v);
    static Value fromDateTime(double days) { return Value(Data(std::in_place_index<4>, DT{days})); }
    static Value fromBlob(const QByteArray& v);

    ValueType type() const { return ValueType(data_.index()); }
    bool isNull() const { return data_.index() == 0; }
    bool isNumber() const { return type() == ValueType::Int || type() == ValueType::Float; }

    // Conversions raise ConversionError when the value cannot become the type asked.
    qint64 toInt() const;
    double toFloat() const;
    QString toString() const;  // null gives the empty text
    double toDateTime() const;
    QByteArray toBlob() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    struct DT {
        double days;
        bool operator==(const DT& o) const { return days == o.days; }
    };
    using Data = std::variant<std::monostate, qint64, double, QString, DT, QByteArray>;
    explicit Value(Data d) : data_(std::move(d)) {}
    Data data_;
};

TAVRO_DB_EXPORT QString typeName(ValueType t);
// A number value as the database turns it into text; an integer exactly.
TAVRO_DB_EXPORT QString numberText(const Value& v);

}  // namespace db
