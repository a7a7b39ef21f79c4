// A dataset's field: one column of its current record, typed as the windows see it, with
// the display settings a window gives it.
#pragma once

#include <QString>
#include <functional>

#include "db/export.h"
#include "value.h"

namespace db {

class Query;

// The field kinds of the data the windows see (the filter builder decides by them).
enum class FieldKind { Unknown, String, Memo, Integer, Float, DateTime, Blob };

class TAVRO_DB_EXPORT Field {
public:
    Field(Query* ds, int index, const QString& name, FieldKind kind, int size);

    Query* dataSet() const { return ds_; }
    int index() const { return index_; }
    QString fieldName() const { return name_; }
    FieldKind kind() const { return kind_; }
    // The class the field would have in the original component set ("TStringField").
    QString className() const;
    int size() const { return size_; }
    // Digits after the decimal separator a number field holds; -1 when the column does not
    // say (a plain NUMBER, a computed column).
    int decimals() const { return decimals_; }
    // Digits in all a number field holds (NUMBER(p,s): p); -1 when the column does not say.
    int precision() const { return precision_; }
    bool isBlob() const { return kind_ == FieldKind::Blob || kind_ == FieldKind::Memo; }

    Value value() const;
    Value oldValue() const;
    bool isNull() const { return value().isNull(); }
    QString asString() const;
    double asFloat() const;
    qint64 asInteger() const;
    double asDateTime() const;
    QByteArray asBytes() const;

    // Setting requires the dataset in edit or insert state; an empty text sets null.
    void setValue(const Value& v);
    void setAsString(const QString& s);
    void setAsFloat(double v) { setValue(Value::fromFloat(v)); }
    void setAsInteger(qint64 v) { setValue(Value::fromFloat(double(v))); }
    void setAsDateTime(double v) { setValue(Value::fromDateTime(v)); }
    void setAsBytes(const QByteArray& b) { setValue(Value::fromBlob(b)); }
    void clear() { setValue(Value()); }

    // The text shown: display format for numbers and dates ("###,###,##0.00").
    QString displayText() const { return format(value()); }
    // The same for a value of this field in any record (grids).
    QString format(const Value& v) const;
    QString displayFormat;
    QString editMask;
    QString displayLabel;
    int displayWidth = 0;
    bool visible = true;
    // A binary field assigned since the record was last posted, cancelled or left.
    bool modified() const { return modified_; }
    // Runs after the field's value was set.
    std::function<void(Field&)> onChange;

private:
    friend class Query;
    Value convert(const Value& v) const;
    double fitted(double d) const;
    Query* ds_ = nullptr;
    int index_;
    QString name_;
    FieldKind kind_;
    int size_;
    int decimals_ = -1;
    int precision_ = -1;
    bool modified_ = false;
};

}  // namespace db
