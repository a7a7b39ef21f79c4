/*
 * Reads and writes one column of its Query's current record. When the query is browsing a record
 * with a negative delta, a read goes straight to the stored cell; otherwise it goes through the
 * query. A write runs through `convert`, and through `fitted` for numbers, then `setCurrentValue`,
 * then `onChange`, and finally the query's `fieldChanged` signal. `format` turns any value of the
 * column into display text using `displayFormat`.
 */
#include "field.h"

#include <cmath>

#include "query.h"

namespace db {

namespace {

QString formatDateTime(const QString& fmt, double days) {
    // Delphi's date tokens: dd mm yyyy yy hh nn ss.
    QDateTime dt = datetime::toQDateTime(std::round(days * 86400.0) / 86400.0);
    QString out;
    const QString f = fmt;
    // Tokens are matched case-insensitively and the longer one first, so `yyyy` is tried before
    // `yy`. `mm` is always the month and `nn` the minutes, and any other character is copied as it
    // is. For example, "hh:nn" with hour 9 and minute 5 gives "09:05".
    for (int i = 0; i < f.size();) {
        auto at = [&](const char* tok) {
            return f.mid(i, int(qstrlen(tok))).compare(QLatin1String(tok), Qt::CaseInsensitive) ==
                   0;
        };
        if (at("yyyy"))
            out += QString::number(dt.date().year()).rightJustified(4, u'0'), i += 4;
        else if (at("yy"))
            out += QString::number(dt.date().year() % 100).rightJustified(2, u'0'), i += 2;
        else if (at("dd"))
            out += QString::number(dt.date().day()).rightJustified(2, u'0'), i += 2;
        else if (at("mm"))
            out += QString::number(dt.date().month()).rightJustified(2, u'0'), i += 2;
        else if (at("hh"))
            out += QString::number(dt.time().hour()).rightJustified(2, u'0'), i += 2;
        else if (at("nn"))
            out += QString::number(dt.time().minute()).rightJustified(2, u'0'), i += 2;
        else if (at("ss"))
            out += QString::number(dt.time().second()).rightJustified(2, u'0'), i += 2;
        else
            out += f[i++];
    }
    return out;
}

}  // namespace

Field::Field(Query* ds, int index, const QString& name, FieldKind kind, int size)
    : ds_(ds), index_(index), name_(name), kind_(kind), size_(size) {
    // `fitted` names the field by `displayLabel` and falls back to the column name when the label
    // has been emptied.
    displayLabel = name;
}

QString Field::className() const {
    switch (kind_) {
        case FieldKind::String:
            return QStringLiteral("TStringField");
        case FieldKind::Memo:
            return QStringLiteral("TMemoField");
        case FieldKind::Integer:
            return QStringLiteral("TIntegerField");
        case FieldKind::Float:
            return QStringLiteral("TFloatField");
        case FieldKind::DateTime:
            return QStringLiteral("TDateTimeField");
        case FieldKind::Blob:
            return QStringLiteral("TBlobField");
        case FieldKind::Unknown:
            break;
    }
    return QStringLiteral("TField");
}

Value Field::value() const {
    // The hot path of every scan: straight to the stored row.
    const Query& q = *ds_;
    // The direct read applies only in Browse state with `cur_` in range and a record whose delta
    // is negative. The raw cell is converted by the query. Any other state, position or record
    // goes through `currentValue`.
    if (q.state_ == Query::State::Browse && q.cur_ >= 0 && q.cur_ < int(q.recs_.size())) {
        const Query::Rec& r = q.recs_[size_t(q.cur_)];
        if (r.delta < 0) return q.convertStored(q.store_.raw(size_t(r.store), index_), index_);
    }
    return q.currentValue(index_);
}
Value Field::oldValue() const {
    return ds_->currentOldValue(index_);
}
QString Field::asString() const {
    return value().toString();
}
double Field::asFloat() const {
    return value().toFloat();
}
qint64 Field::asInteger() const {
    return value().toInt();
}
double Field::asDateTime() const {
    return value().toDateTime();
}
QByteArray Field::asBytes() const {
    return value().toBlob();
}

Value Field::convert(const Value& v) const {
    // A null value passes through unchanged for every kind.
    if (v.isNull()) return v;
    switch (kind_) {
        case FieldKind::String:
        case FieldKind::Memo:
            if (v.isNumber()) return Value::fromText(numberText(v));
            return Value::fromText(v.toString());
        case FieldKind::Float:
            return Value::fromFloat(fitted(v.toFloat()));
        case FieldKind::Integer:
            // Integer fields also store a float: `toInt` drops the fraction, and then `fitted`
            // checks the precision.
            return Value::fromFloat(fitted(double(v.toInt())));
        case FieldKind::DateTime:
            return Value::fromDateTime(v.toDateTime());
        case FieldKind::Blob:
            return Value::fromBlob(v.toBlob());
        case FieldKind::Unknown:
            break;
    }
    return v;
}

// A number as its column keeps it: rounded to the column's decimals, as the engine rounds
// it on storing, and refused when its whole part has more digits than the column holds.
double Field::fitted(double d) const {
    const QString label = displayLabel.isEmpty() ? name_ : displayLabel;
    if (!std::isfinite(d))
        throw ConversionError(
            QStringLiteral("Valor numérico inválido para o campo %1.").arg(label));
    if (decimals_ >= 0 && decimals_ <= 15) {
        const double scale = std::pow(10.0, decimals_);
        // On the digits the value was typed with: 1,005 is 1.00499999... in binary.
        d = std::round(QString::number(d * scale, 'g', 15).toDouble()) / scale;
    }
    // With precision 5 and 2 decimals the limit is 10^3. So 999.99 passes, while 1000 fails with
    // "at most 3 digits".
    if (precision_ > 0 && decimals_ >= 0 && std::fabs(d) >= std::pow(10.0, precision_ - decimals_))
        throw ConversionError(QStringLiteral("Valor maior que a precisão permitida para o campo "
                                             "%1: no máximo %2 dígitos antes da vírgula.")
                                  .arg(label)
                                  .arg(precision_ - decimals_));
    return d;
}

void Field::setValue(const Value& v) {
    Value converted = convert(v);
    ds_->setCurrentValue(index_, converted);
    // Only binary and memo fields mark themselves and the query's `blobsModified_` as modified.
    if (isBlob()) modified_ = ds_->blobsModified_ = true;
    if (onChange) onChange(*this);
    emit ds_->fieldChanged(this);
}

void Field::setAsString(const QString& s) {
    if (s.isEmpty()) {
        setValue(Value());
        return;
    }
    switch (kind_) {
        case FieldKind::Float:
        case FieldKind::Integer: {
            // Both numeric kinds are set from a float, and `convert` later truncates it for
            // Integer. If the text fails to parse, a ConversionError is raised before anything is
            // set.
            auto d = textToFloat(s);
            if (!d)
                throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
            setValue(Value::fromFloat(*d));
            return;
        }
        case FieldKind::DateTime: {
            auto d = datetime::fromText(s);
            if (!d) throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(s));
            setValue(Value::fromDateTime(*d));
            return;
        }
        default:
            setValue(Value::fromText(s));
    }
}

QString Field::format(const Value& v) const {
    if (v.isNull()) return QString();
    switch (kind_) {
        case FieldKind::Float:
        case FieldKind::Integer:
            // The display format applies only to a numeric value. Text held in a numeric field
            // shows through `toString`.
            if (!displayFormat.isEmpty() && v.isNumber())
                return formatFloat(displayFormat, v.toFloat());
            return v.toString();
        case FieldKind::DateTime:
            if (!displayFormat.isEmpty() && v.type() == ValueType::DateTime)
                return formatDateTime(displayFormat, v.toDateTime());
            return v.toString();
        case FieldKind::Blob:
            // A binary field never shows its content, only the fixed marker.
            return QStringLiteral("(BLOB)");
        default:
            return v.toString();
    }
}

}  // namespace db
