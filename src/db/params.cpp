/*
 * Turns a parameter's value into its set data type when bound, and finds parameters by name,
 * ignoring case. Rebuilding the list for new names carries over the type and value of each name
 * already present.
 */
#include "params.h"

namespace db {

// A null stays null whatever the type. A number bound as String or Memo is written as numberText
// writes it, so 0.5 binds as ".5". Unknown passes the value as it is.
Value Param::boundValue() const {
    if (value_.isNull()) return value_;
    switch (type_) {
        case FieldKind::String:
        case FieldKind::Memo:
            return Value::fromText(value_.isNumber() ? numberText(value_) : value_.toString());
        case FieldKind::Float:
            return Value::fromFloat(value_.toFloat());
        case FieldKind::Integer:
            return Value::fromInt(value_.toInt());
        case FieldKind::DateTime:
            return Value::fromDateTime(value_.toDateTime());
        case FieldKind::Blob:
            return Value::fromBlob(value_.toBlob());
        case FieldKind::Unknown:
            break;
    }
    return value_;
}

Param* Params::find(const QString& name) {
    for (Param& p : list_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const Param* Params::find(const QString& name) const {
    for (const Param& p : list_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

Param& Params::byName(const QString& name) {
    Param* p = find(name);
    if (!p) throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
    return *p;
}

// Old entries are looked up, ignoring case, before the list is replaced, so a name that now
// differs only in case keeps its type and value.
void Params::rebuild(const QStringList& names) {
    std::vector<Param> next;
    for (const QString& n : names) {
        Param p(n);
        if (const Param* old = find(n)) {
            p.setDataType(old->dataType());
            p.setValue(old->value());
        }
        next.push_back(p);
    }
    list_ = std::move(next);
}

}  // namespace db
