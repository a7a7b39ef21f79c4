// A dataset's parameters: the values its statement's binds take, by name.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "db/export.h"
#include "field.h"
#include "value.h"

namespace db {

class TAVRO_DB_EXPORT Param {
public:
    Param() = default;
    explicit Param(const QString& name) : name_(name) {}
    QString name() const { return name_; }
    FieldKind dataType() const { return type_; }
    void setDataType(FieldKind k) { type_ = k; }
    Value value() const { return value_; }
    void setValue(const Value& v) { value_ = v; }
    void setAsString(const QString& s) { type_ = FieldKind::String, value_ = Value::fromText(s); }
    void setAsFloat(double v) { type_ = FieldKind::Float, value_ = Value::fromFloat(v); }
    void setAsInteger(qint64 v) { type_ = FieldKind::Integer, value_ = Value::fromInt(v); }
    void setAsDateTime(double v) { type_ = FieldKind::DateTime, value_ = Value::fromDateTime(v); }
    void clear() { value_ = Value(); }
    // The value as bound: converted to the data type when one was set.
    Value boundValue() const;

private:
    QString name_;
    FieldKind type_ = FieldKind::Unknown;
    Value value_;
};

class TAVRO_DB_EXPORT Params {
public:
    int count() const { return int(list_.size()); }
    Param& operator[](int i) { return list_[size_t(i)]; }
    const Param& operator[](int i) const { return list_[size_t(i)]; }
    Param* find(const QString& name);
    const Param* find(const QString& name) const;
    Param& byName(const QString& name);  // raises when missing
    // Rebuilds the list for these names, keeping the values of names already present.
    void rebuild(const QStringList& names);

private:
    std::vector<Param> list_;
};

}  // namespace db
