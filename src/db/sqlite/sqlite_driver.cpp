#include "sqlite_driver.h"

#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cmath>

#include "db/routines.h"

namespace db {

namespace {

constexpr int kBusyTimeoutMs = 15000;

Value fromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Value::fromInt(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return Value::fromFloat(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return Value::fromText(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
        case SQLITE_BLOB:
            return Value::fromBlob(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)),
                                              sqlite3_value_bytes(v)));
        default:
            return Value();
    }
}

void resultNumber(sqlite3_context* ctx, double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

void resultText(sqlite3_context* ctx, const QString& s) {
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void resultValue(sqlite3_context* ctx, const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            sqlite3_result_null(ctx);
            break;
        case ValueType::Int:
            sqlite3_result_int64(ctx, v.toInt());
            break;
        case ValueType::Float:
            sqlite3_result_double(ctx, v.toFloat());
            break;
        case ValueType::Text:
            resultText(ctx, v.toString());
            break;
        case ValueType::DateTime:
            resultText(ctx, datetime::toIso(v.toDateTime()));
            break;
        case ValueType::Blob: {
            QByteArray b = v.toBlob();
            sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

void resultError(sqlite3_context* ctx, const QString& msg) {
    QByteArray u = msg.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

QString argText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// A stored date: "yyyy-mm-dd hh:mm:ss" (or just the date).
std::optional<double> dateArg(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    return datetime::fromIso(argText(v));
}

std::optional<double> numberArg(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT: {
            bool ok = false;
            double d = argText(v).trimmed().toDouble(&ok);
            if (ok) return d;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Text of a value as Oracle converts it implicitly (numbers without a needless ".0").
QString implicitText(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return numberText(sqlite3_value_double(v));
        case SQLITE_NULL:
            return QString();
        default:
            return argText(v);
    }
}

// ---- date formats of TO_DATE / TO_CHAR ("DD/MM/YYYY HH24:MI:SS" and friends)
struct FmtToken {
    QString code;  // DD, MM, YYYY, YY, HH24, HH, MI, SS, or empty for a literal
    QString literal;
};

std::vector<FmtToken> parseFormat(const QString& fmt) {
    static const char* const codes[] = {"YYYY", "HH24", "HH12", "RRRR", "YY", "RR",
                                        "MM",   "DD",   "HH",   "MI",   "SS"};
    std::vector<FmtToken> out;
    QString f = fmt.toUpper();
    int i = 0;
    while (i < f.size()) {
        bool matched = false;
        for (const char* c : codes) {
            QLatin1String code(c);
            if (f.mid(i, code.size()) == code) {
                out.push_back({QString(code), QString()});
                i += int(code.size());
                matched = true;
                break;
            }
        }
        if (matched) continue;
        if (f[i] == u'"') {
            int end = int(f.indexOf(u'"', i + 1));
            if (end < 0) end = int(f.size());
            out.push_back({QString(), fmt.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (f[i].isLetter()) throw DbError(QStringLiteral("ORA-01821: date format not recognized"));
        out.push_back({QString(), QString(fmt[i])});
        ++i;
    }
    return out;
}

std::optional<double> parseDate(const QString& text, const QString& fmt) {
    std::vector<FmtToken> toks = parseFormat(fmt);
    int y = 1, m = 1, d = 1, hh = 0, mi = 0, ss = 0;
    int i = 0;
    const QString s = text.trimmed();
    for (const FmtToken& t : toks) {
        if (t.code.isEmpty()) {
            // Oracle is lenient about punctuation: any separator matches any other.
            while (i < s.size() && !s[i].isLetterOrNumber()) ++i;
            continue;
        }
        while (i < s.size() && !s[i].isLetterOrNumber()) ++i;
        int maxDigits = t.code == u"YYYY" || t.code == u"RRRR" ? 4 : 2;
        int v = 0, n = 0;
        while (i < s.size() && s[i].isDigit() && n < maxDigits)
            v = v * 10 + s[i++].digitValue(), ++n;
        if (n == 0) return std::nullopt;
        if (t.code == u"YYYY" || t.code == u"RRRR")
            y = (n <= 2 ? (v < 50 ? 2000 + v : 1900 + v) : v);
        else if (t.code == u"YY" || t.code == u"RR")
            y = v < 50 ? 2000 + v : 1900 + v;
        else if (t.code == u"MM")
            m = v;
        else if (t.code == u"DD")
            d = v;
        else if (t.code == u"HH24" || t.code == u"HH" || t.code == u"HH12")
            hh = v;
        else if (t.code == u"MI")
            mi = v;
        else if (t.code == u"SS")
            ss = v;
    }
    while (i < s.size() && s[i].isSpace()) ++i;
    if (i != s.size()) return std::nullopt;
    if (!QDate::isValid(y, m, d) || hh > 23 || mi > 59 || ss > 59) return std::nullopt;
    return datetime::fromDate(y, m, d) + datetime::fromTime(hh, mi, ss);
}

QString formatDate(double days, const QString& fmt) {
    QDateTime dt = datetime::toQDateTime(std::round(days * 86400.0) / 86400.0);
    QString out;
    for (const FmtToken& t : parseFormat(fmt)) {
        if (t.code.isEmpty())
            out += t.literal;
        else if (t.code == u"YYYY" || t.code == u"RRRR")
            out += QString::number(dt.date().year()).rightJustified(4, u'0');
        else if (t.code == u"YY" || t.code == u"RR")
            out += QString::number(dt.date().year() % 100).rightJustified(2, u'0');
        else if (t.code == u"MM")
            out += QString::number(dt.date().month()).rightJustified(2, u'0');
        else if (t.code == u"DD")
            out += QString::number(dt.date().day()).rightJustified(2, u'0');
        else if (t.code == u"HH24")
            out += QString::number(dt.time().hour()).rightJustified(2, u'0');
        else if (t.code == u"HH" || t.code == u"HH12") {
            int h = dt.time().hour() % 12;
            out += QString::number(h ? h : 12).rightJustified(2, u'0');
        } else if (t.code == u"MI")
            out += QString::number(dt.time().minute()).rightJustified(2, u'0');
        else if (t.code == u"SS")
            out += QString::number(dt.time().second()).rightJustified(2, u'0');
    }
    return out;
}

Session& sessionOf(sqlite3_context* ctx) {
    return static_cast<SqliteConnection*>(sqlite3_user_data(ctx))->session();
}

// ---- the Oracle built-ins the translator maps onto

void fnSysdate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Oracle's SYSDATE is fixed for the whole statement: keep it as the argument's aux data.
    if (argc == 1) {
        if (auto* cached = static_cast<QByteArray*>(sqlite3_get_auxdata(ctx, 0))) {
            sqlite3_result_text(ctx, cached->constData(), int(cached->size()), SQLITE_TRANSIENT);
            return;
        }
    }
    double now = datetime::now() + sessionOf(ctx).value(QLatin1String(kSysdateOffset)).toFloat();
    auto* text = new QByteArray(datetime::toIso(now).toUtf8());
    sqlite3_result_text(ctx, text->constData(), int(text->size()), SQLITE_TRANSIENT);
    if (argc == 1)
        sqlite3_set_auxdata(ctx, 0, text, [](void* p) { delete static_cast<QByteArray*>(p); });
    else
        delete text;
}

void fnUser(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, sessionOf(ctx).value(QStringLiteral("USER")).toString());
}

void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString out;
    for (int i = 0; i < argc; ++i) out += implicitText(argv[i]);
    resultText(ctx, out);
}

double truncTo(double v, int digits) {
    double f = std::pow(10.0, digits);
    return std::trunc(v * f) / f;
}

double truncDate(double days, const QString& fmt) {
    QDate d = datetime::toQDateTime(days).date();
    QString f = fmt.toUpper();
    if (f.isEmpty() || f == u"DD" || f == u"DDD" || f == u"J")
        return datetime::fromDate(d.year(), d.month(), d.day());
    if (f == u"MM" || f == u"MON" || f == u"MONTH")
        return datetime::fromDate(d.year(), d.month(), 1);
    if (f == u"YYYY" || f == u"YEAR" || f == u"YY" || f == u"Y")
        return datetime::fromDate(d.year(), 1, 1);
    throw DbError(QStringLiteral("ORA-01898: too many precision specifiers"));
}

void fnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    try {
        if (auto d = dateArg(argv[0])) {
            resultText(ctx,
                       datetime::toIso(truncDate(*d, argc > 1 ? argText(argv[1]) : QString())));
            return;
        }
        auto n = numberArg(argv[0]);
        if (!n) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
        int digits = argc > 1 && !isNull(argv[1]) ? int(sqlite3_value_int(argv[1])) : 0;
        resultNumber(ctx, truncTo(*n, digits));
    } catch (const DbError& e) {
        resultError(ctx, e.message());
    }
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (auto d = dateArg(argv[0])) {
        resultText(ctx, datetime::toIso(std::floor(*d + 0.5)));
        return;
    }
    auto n = numberArg(argv[0]);
    if (!n) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    int digits = argc > 1 && !isNull(argv[1]) ? int(sqlite3_value_int(argv[1])) : 0;
    double f = std::pow(10.0, digits);
    resultNumber(ctx, std::round(*n * f * (1 + 1e-15)) / f);
}

void fnFloor(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto n = numberArg(argv[0]);
    if (!n) return sqlite3_result_null(ctx);
    resultNumber(ctx, std::floor(*n));
}

void fnCeil(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto n = numberArg(argv[0]);
    if (!n) return sqlite3_result_null(ctx);
    resultNumber(ctx, std::ceil(*n));
}

void fnMod(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto a = numberArg(argv[0]), b = numberArg(argv[1]);
    if (!a || !b) return sqlite3_result_null(ctx);
    resultNumber(ctx, *b == 0 ? *a : std::fmod(*a, *b));
}

void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    QString s = implicitText(argv[0]);
    qint64 pos = sqlite3_value_int64(argv[1]);
    if (pos == 0) pos = 1;
    if (pos < 0) pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size()) return sqlite3_result_null(ctx);
    qint64 len = argc > 2 ? qint64(std::trunc(sqlite3_value_double(argv[2]))) : s.size();
    if (len < 1) return sqlite3_result_null(ctx);
    resultText(ctx, s.mid(pos - 1, len));
}

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    QString s = implicitText(argv[0]);
    qint64 n = qint64(std::trunc(sqlite3_value_double(argv[1])));
    QString fill = argc > 2 ? implicitText(argv[2]) : QStringLiteral(" ");
    if (n < 1 || fill.isEmpty()) return sqlite3_result_null(ctx);
    if (s.size() >= n) return resultText(ctx, s.left(n));
    QString padding;
    while (padding.size() < n - s.size()) padding += fill;
    padding.truncate(n - s.size());
    resultText(ctx, left ? padding + s : s + padding);
}
void fnLpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    pad(ctx, argc, argv, true);
}
void fnRpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    pad(ctx, argc, argv, false);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, implicitText(argv[0]).toUpper());
}
void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, implicitText(argv[0]).toLower());
}

void trim(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    QString s = implicitText(argv[0]);
    QString set = argc > 1 ? implicitText(argv[1]) : QStringLiteral(" ");
    int b = 0, e = int(s.size());
    if (left)
        while (b < e && set.contains(s[b])) ++b;
    if (right)
        while (e > b && set.contains(s[e - 1])) --e;
    resultText(ctx, s.mid(b, e - b));
}
void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trim(ctx, argc, argv, true, true);
}
void fnLtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trim(ctx, argc, argv, true, false);
}
void fnRtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trim(ctx, argc, argv, false, true);
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    QString s = implicitText(argv[0]);
    if (isNull(argv[1])) return resultText(ctx, s);
    resultText(ctx, s.replace(implicitText(argv[1]), argc > 2 ? implicitText(argv[2]) : QString()));
}

QString nlsDateFormat(sqlite3_context* ctx) {
    QString f = sessionOf(ctx).value(QStringLiteral("NLS_DATE_FORMAT")).toString();
    return f.isEmpty() ? QStringLiteral("DD/MM/YYYY") : f;
}

void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (auto d = dateArg(argv[0])) return resultText(ctx, datetime::toIso(*d));
    try {
        QString text = implicitText(argv[0]);
        std::optional<double> d;
        if (argc > 1 && !isNull(argv[1])) {
            d = parseDate(text, argText(argv[1]));
        } else {
            d = parseDate(text, nlsDateFormat(ctx));
            if (!d) d = parseDate(text, nlsDateFormat(ctx) + QStringLiteral(" HH24:MI:SS"));
        }
        if (!d)
            return resultError(ctx,
                               QStringLiteral("ORA-01861: literal does not match format string"));
        resultText(ctx, datetime::toIso(*d));
    } catch (const DbError& e) {
        resultError(ctx, e.message());
    }
}

void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    try {
        if (auto d = dateArg(argv[0])) {
            QString fmt = argc > 1 && !isNull(argv[1]) ? argText(argv[1]) : nlsDateFormat(ctx);
            return resultText(ctx, formatDate(*d, fmt));
        }
        resultText(ctx, implicitText(argv[0]));
    } catch (const DbError& e) {
        resultError(ctx, e.message());
    }
}

void fnToNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    auto n = numberArg(argv[0]);
    if (!n) return resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    resultNumber(ctx, *n);
}

void fnAddMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto d = dateArg(argv[0]);
    auto n = numberArg(argv[1]);
    if (!d || !n) return sqlite3_result_null(ctx);
    QDateTime dt = datetime::toQDateTime(*d);
    QDate date = dt.date();
    bool lastDay = date.day() == date.daysInMonth();
    QDate moved = date.addMonths(int(*n));
    if (lastDay) moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    resultText(ctx, datetime::toIso(datetime::fromQDateTime(QDateTime(moved, dt.time(), Qt::UTC))));
}

void fnLastDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto d = dateArg(argv[0]);
    if (!d) return sqlite3_result_null(ctx);
    QDateTime dt = datetime::toQDateTime(*d);
    QDate date(dt.date().year(), dt.date().month(), dt.date().daysInMonth());
    resultText(ctx, datetime::toIso(datetime::fromQDateTime(QDateTime(date, dt.time(), Qt::UTC))));
}

struct Builtin {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

const Builtin kBuiltins[] = {
    {"ORA_SYSDATE", 1, fnSysdate, false},
    {"ORA_SYSDATE", 0, fnSysdate, false},
    {"ORA_USER", 0, fnUser, false},
    {"ORA_CONCAT", -1, fnConcat, true},
    {"ORA_TRUNC", 1, fnTrunc, true},
    {"ORA_TRUNC", 2, fnTrunc, true},
    {"ORA_ROUND", 1, fnRound, true},
    {"ORA_ROUND", 2, fnRound, true},
    {"ORA_FLOOR", 1, fnFloor, true},
    {"ORA_CEIL", 1, fnCeil, true},
    {"ORA_MOD", 2, fnMod, true},
    {"ORA_SUBSTR", 2, fnSubstr, true},
    {"ORA_SUBSTR", 3, fnSubstr, true},
    {"ORA_LPAD", 2, fnLpad, true},
    {"ORA_LPAD", 3, fnLpad, true},
    {"ORA_RPAD", 2, fnRpad, true},
    {"ORA_RPAD", 3, fnRpad, true},
    {"ORA_UPPER", 1, fnUpper, true},
    {"ORA_LOWER", 1, fnLower, true},
    {"ORA_TRIM", 1, fnTrim, true},
    {"ORA_LTRIM", 1, fnLtrim, true},
    {"ORA_LTRIM", 2, fnLtrim, true},
    {"ORA_RTRIM", 1, fnRtrim, true},
    {"ORA_RTRIM", 2, fnRtrim, true},
    {"ORA_REPLACE", 2, fnReplace, true},
    {"ORA_REPLACE", 3, fnReplace, true},
    {"ORA_TO_DATE", 1, fnToDate, false},
    {"ORA_TO_DATE", 2, fnToDate, true},
    {"ORA_TO_CHAR", 1, fnToChar, false},
    {"ORA_TO_CHAR", 2, fnToChar, true},
    {"ORA_TO_NUMBER", 1, fnToNumber, true},
    {"ORA_ADD_MONTHS", 2, fnAddMonths, true},
    {"ORA_LAST_DAY", 1, fnLastDay, true},
};

// ---- statements

}  // namespace

// The windows run the same statements again and again (a save's checks, its update over
// hundreds of columns): compiling them costs more than running them, so the last ones
// used stay prepared. A statement in use is out of the cache; a second user of the same
// text gets a statement of its own.
class SqliteStatementCache {
public:
    ~SqliteStatementCache() { clear(); }

    // The statement kept for this text, if the tables are as they were when it was
    // prepared (schemaVersion): the engine would only notice a change at the first step,
    // after the statement's columns were read.
    sqlite3_stmt* take(const QByteArray& sql, int schemaVersion) {
        if (schemaVersion != schemaVersion_) {
            clear();
            schemaVersion_ = schemaVersion;
            return nullptr;
        }
        auto it = kept_.find(sql);
        if (it == kept_.end()) return nullptr;
        sqlite3_stmt* st = it->st;
        kept_.erase(it);
        return st;
    }
    void giveBack(sqlite3_stmt* st, int schemaVersion) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        const QByteArray sql(sqlite3_sql(st));
        if (schemaVersion != schemaVersion_ || kept_.contains(sql)) {
            sqlite3_finalize(st);
            return;
        }
        if (kept_.size() >= kCapacity) evictOldest();
        kept_.insert(sql, {st, ++clock_});
    }
    void clear() {
        for (const Kept& k : std::as_const(kept_)) sqlite3_finalize(k.st);
        kept_.clear();
    }

private:
    static constexpr qsizetype kCapacity = 96;
    struct Kept {
        sqlite3_stmt* st;
        quint64 lastUse;
    };
    void evictOldest() {
        auto oldest = kept_.begin();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        sqlite3_finalize(oldest->st);
        kept_.erase(oldest);
    }
    QHash<QByteArray, Kept> kept_;
    quint64 clock_ = 0;
    int schemaVersion_ = -1;
};

namespace {

class SqliteStatement : public Statement {
public:
    SqliteStatement(SqliteConnection* conn, sqlite3_stmt* st,
                    std::weak_ptr<SqliteStatementCache> cache, int schemaVersion)
        : conn_(conn), st_(st), cache_(std::move(cache)), schemaVersion_(schemaVersion) {
        // Only INSERT, UPDATE and DELETE report rows changed (the engine keeps the last count).
        const char* sql = sqlite3_sql(st);
        while (sql && *sql && (*sql == ' ' || *sql == '\n' || *sql == '\t')) ++sql;
        dml_ = sql &&
               (sqlite3_strnicmp(sql, "INSERT", 6) == 0 ||
                sqlite3_strnicmp(sql, "UPDATE", 6) == 0 || sqlite3_strnicmp(sql, "DELETE", 6) == 0);
    }
    ~SqliteStatement() override {
        if (auto cache = cache_.lock())
            cache->giveBack(st_, schemaVersion_);
        else
            sqlite3_finalize(st_);
    }

    int parameterCount() const override { return sqlite3_bind_parameter_count(st_); }
    void bind(int i, const Value& v) override {
        refuseNonFinite(v);
        int rc = SQLITE_OK;
        switch (v.type()) {
            case ValueType::Null:
                rc = sqlite3_bind_null(st_, i);
                break;
            case ValueType::Int:
                rc = sqlite3_bind_int64(st_, i, v.toInt());
                break;
            case ValueType::Float:
                rc = sqlite3_bind_double(st_, i, v.toFloat());
                break;
            case ValueType::Text: {
                QByteArray u = v.toString().toUtf8();
                rc = sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                break;
            }
            case ValueType::DateTime: {
                QByteArray u = datetime::toIso(v.toDateTime()).toUtf8();
                rc = sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                break;
            }
            case ValueType::Blob: {
                QByteArray b = v.toBlob();
                rc = sqlite3_bind_blob(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        if (rc != SQLITE_OK) conn_->raise(rc);
    }

    bool step() override {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) {
            stepped_ = true;
            return true;
        }
        if (rc == SQLITE_DONE) {
            changes_ = dml_ ? sqlite3_changes64(conn_->handle()) : 0;
            return false;
        }
        // A writer that meets a stale snapshot held by open readers of this connection:
        // let the readers go and try once more (the busy timeout then waits for others).
        if ((rc & 0xff) == SQLITE_BUSY && !stepped_ && !conn_->inTransaction() &&
            conn_->hasCursors()) {
            sqlite3_reset(st_);
            conn_->suspendCursors();
            rc = sqlite3_step(st_);
            if (rc == SQLITE_ROW) {
                stepped_ = true;
                return true;
            }
            if (rc == SQLITE_DONE) {
                changes_ = dml_ ? sqlite3_changes64(conn_->handle()) : 0;
                return false;
            }
        }
        QString msg = QString::fromUtf8(sqlite3_errmsg(conn_->handle()));
        int code = sqlite3_extended_errcode(conn_->handle());
        sqlite3_reset(st_);
        throw DbError(msg, code ? code : rc, DbError::Engine::Sqlite);
    }
    void reset() override {
        sqlite3_reset(st_);
        stepped_ = false;
    }
    int columnCount() const override { return sqlite3_column_count(st_); }
    QString columnName(int i) const override {
        return QString::fromUtf8(sqlite3_column_name(st_, i));
    }
    QString columnDeclType(int i) const override {
        const char* t = sqlite3_column_decltype(st_, i);
        return t ? QString::fromUtf8(t) : QString();
    }
    Value columnValue(int i) const override {
        switch (sqlite3_column_type(st_, i)) {
            case SQLITE_INTEGER:
                return Value::fromInt(sqlite3_column_int64(st_, i));
            case SQLITE_FLOAT:
                return Value::fromFloat(sqlite3_column_double(st_, i));
            case SQLITE_TEXT:
                return Value::fromText(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                      sqlite3_column_bytes(st_, i)));
            case SQLITE_BLOB: {
                const void* p = sqlite3_column_blob(st_, i);
                return Value::fromBlob(
                    QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st_, i)));
            }
            default:
                return Value();
        }
    }
    RawValue columnRaw(int i) const override {
        RawValue r;
        switch (sqlite3_column_type(st_, i)) {
            case SQLITE_INTEGER:
                r.type = ValueType::Int, r.i = sqlite3_column_int64(st_, i);
                break;
            case SQLITE_FLOAT:
                r.type = ValueType::Float, r.d = sqlite3_column_double(st_, i);
                break;
            case SQLITE_TEXT:
                r.type = ValueType::Text;
                r.data = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
                r.size = sqlite3_column_bytes(st_, i);
                break;
            case SQLITE_BLOB:
                r.type = ValueType::Blob;
                r.data = static_cast<const char*>(sqlite3_column_blob(st_, i));
                r.size = sqlite3_column_bytes(st_, i);
                break;
            default:
                break;
        }
        return r;
    }
    qint64 changes() const override { return changes_; }

private:
    SqliteConnection* conn_;
    sqlite3_stmt* st_;
    std::weak_ptr<SqliteStatementCache> cache_;
    int schemaVersion_;
    qint64 changes_ = 0;
    bool stepped_ = false;
    bool dml_ = false;
};

void routineCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* slot = static_cast<std::pair<SqliteConnection*, const Routine*>*>(sqlite3_user_data(ctx));
    QVector<Value> args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) args << fromSqlite(argv[i]);
    try {
        RoutineContext rc(*slot->first);
        resultValue(ctx, slot->second->body(rc, args));
    } catch (const Error& e) {
        resultError(ctx, e.message());
    } catch (const std::exception& e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

}  // namespace

SqliteConnection::SqliteConnection(sqlite3* db, bool owned)
    : db_(db), owned_(owned), statementCache_(std::make_shared<SqliteStatementCache>()) {}

SqliteConnection::~SqliteConnection() {
    // A lent handle goes back to its owner with nothing of ours left prepared on it.
    statementCache_.reset();
    sqlite3_finalize(schemaVersionStatement_);
    if (owned_ && db_) sqlite3_close_v2(db_);
}

namespace {

// Whether the file's tables can be read as it was opened; false when reading would need to
// write (the log's shared memory of a database in a read-only folder).
bool readable(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    sqlite3_finalize(st);
    const int primary = rc & 0xff;
    return primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN;
}

}  // namespace

// The module runs on one thread: the connection needs no lock of its own.
sqlite3* SqliteConnection::openHandle(const QString& path, int flags) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    const bool plainPath = !path.isEmpty() && path != u":memory:" && !path.startsWith(u"file:");
    if (rc == SQLITE_OK && plainPath && !readable(db)) {
        // In a folder this program may not write to, the engine has no room for its log and
        // shared memory: the file is read as it stands and every write is refused.
        sqlite3_close_v2(db);
        db = nullptr;
        const QByteArray uri =
            "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") +
            "?immutable=1";
        rc = sqlite3_open_v2(uri.constData(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) {
        const QString msg =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        if (db) sqlite3_close_v2(db);
        throw DbError(QStringLiteral("%1: %2").arg(msg, path), rc, DbError::Engine::Sqlite);
    }
    return db;
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path) {
    // The file holds passwords that other programs of the ERP read as typed: a new one is
    // its owner's alone, and the engine gives its log and shared-memory files the same
    // permissions.
    const bool plainPath = !path.isEmpty() && path != u":memory:" && !path.startsWith(u"file:");
    if (plainPath && !QFileInfo::exists(path)) {
        QFile created(path);
        created.open(QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
    }
    sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
    std::unique_ptr<SqliteConnection> c(new SqliteConnection(db, true));
    c->setUp();
    return c;
}

std::unique_ptr<SqliteConnection> SqliteConnection::adopt(sqlite3* handle) {
    std::unique_ptr<SqliteConnection> c(new SqliteConnection(handle, false));
    c->setUp();
    return c;
}

void SqliteConnection::raise(int rc) const {
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)),
                  sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : rc,
                  DbError::Engine::Sqlite);
}

void SqliteConnection::execOrRaise(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DbError(msg, sqlite3_extended_errcode(db_), DbError::Engine::Sqlite);
    }
}

void SqliteConnection::setUp() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A double-quoted name is a name, never a text literal (as on Oracle).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    execOrRaise("PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;");
    if (owned_) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &st, nullptr) == SQLITE_OK)
            sqlite3_step(st);
        sqlite3_finalize(st);
    }
    for (const Builtin& b : kBuiltins) {
        int flags = SQLITE_UTF8 | (b.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db_, b.name, b.args, flags, this, b.fn, nullptr, nullptr,
                                   nullptr);
    }
    // Every database the client opens has DUAL (one row, DUMMY = 'X') and the sequences.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_,
                       "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                       "('DUAL', 'ORA_SEQUENCES')",
                       -1, &st, nullptr);
    int present = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    if (present < 2) {
        execOrRaise(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS \"DUAL\" (\"DUMMY\" VARCHAR2(1));"
            "INSERT INTO \"DUAL\" SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM \"DUAL\");"
            "CREATE TRIGGER IF NOT EXISTS \"DUAL_NO_INSERT\" BEFORE INSERT ON \"DUAL\" "
            "BEGIN SELECT RAISE(ABORT, 'DUAL has exactly one row'); END;"
            "CREATE TRIGGER IF NOT EXISTS \"DUAL_NO_DELETE\" BEFORE DELETE ON \"DUAL\" "
            "BEGIN SELECT RAISE(ABORT, 'DUAL has exactly one row'); END;"
            "CREATE TABLE IF NOT EXISTS \"ORA_SEQUENCES\" (\"NAME\" VARCHAR2(128) PRIMARY KEY, "
            "\"LAST_VALUE\" NUMBER NOT NULL, \"INCREMENT_BY\" NUMBER NOT NULL);"
            "COMMIT;");
    }
    registerRoutines();
}

void SqliteConnection::registerRoutines() {
    RoutineRegistry& reg = RoutineRegistry::instance();
    if (routinesVersion_ == reg.version()) return;
    routineSlots_.clear();
    for (const auto& r : reg.all()) {
        if (r->kind != Routine::Kind::Function) continue;
        auto slot = std::make_unique<std::pair<SqliteConnection*, const Routine*>>(this, r.get());
        QByteArray name = r->engineName().toUtf8();
        sqlite3_create_function_v2(db_, name.constData(), -1, SQLITE_UTF8, slot.get(), routineCall,
                                   nullptr, nullptr, nullptr);
        routineSlots_.push_back(std::move(slot));
    }
    routinesVersion_ = reg.version();
}

std::unique_ptr<Statement> SqliteConnection::prepare(const QString& engineSql) {
    registerRoutines();
    countStatement();
    QByteArray sql = engineSql.toUtf8();
    const int version = schemaVersion();
    sqlite3_stmt* st = statementCache_->take(sql, version);
    if (!st) {
        int rc = sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) raise(rc);
        if (!st) throw DbError(QStringLiteral("Comando vazio"));
    }
    return std::make_unique<SqliteStatement>(this, st, statementCache_, version);
}

// The engine's count of changes to the tables' definitions, read from the database itself.
int SqliteConnection::schemaVersion() {
    if (!schemaVersionStatement_ &&
        sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                           &schemaVersionStatement_, nullptr) != SQLITE_OK)
        raise(sqlite3_errcode(db_));
    const int rc = sqlite3_step(schemaVersionStatement_);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(schemaVersionStatement_, 0) : -1;
    sqlite3_reset(schemaVersionStatement_);
    return version;
}

void SqliteConnection::execute(const QString& engineSql) {
    registerRoutines();
    countStatement();
    QByteArray sql = engineSql.toUtf8();
    execOrRaise(sql.constData());
}

void SqliteConnection::setQueryOnly(bool on) {
    execOrRaise(on ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0");
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::begin() {
    // Saves always write: take the write lock now, waiting for other programs.
    char* err = nullptr;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &err);
    if ((rc & 0xff) == SQLITE_BUSY && hasCursors()) {
        sqlite3_free(err);
        err = nullptr;
        suspendCursors();
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &err);
    }
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DbError(msg, rc, DbError::Engine::Sqlite);
    }
}

void SqliteConnection::commit() {
    if (inTransaction()) execOrRaise("COMMIT");
}

void SqliteConnection::rollback() {
    if (inTransaction()) execOrRaise("ROLLBACK");
}

void SqliteConnection::savepoint(const QString& name) {
    execute(QStringLiteral("SAVEPOINT \"%1\"").arg(name));
}

void SqliteConnection::releaseSavepoint(const QString& name) {
    execute(QStringLiteral("RELEASE SAVEPOINT \"%1\"").arg(name));
}

void SqliteConnection::rollbackToSavepoint(const QString& name) {
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT \"%1\"").arg(name));
}

// A transaction here holds the database's write lock from its BEGIN IMMEDIATE: whoever
// else would take this lock is already waiting for the whole database.
void SqliteConnection::lockForTransaction(const QString&) {
    if (!inTransaction())
        throw DbError(QStringLiteral("a transaction's lock outside a transaction"));
}

double SqliteConnection::nextSequenceValue(const QString& name) {
    // Sequences do not follow the caller's fate: outside a transaction the increment
    // commits at once, so two programs never get the same value.
    const bool own = !inTransaction();
    if (own) begin();
    try {
        auto st = prepare(QStringLiteral(
            "UPDATE \"ORA_SEQUENCES\" SET \"LAST_VALUE\" = \"LAST_VALUE\" + \"INCREMENT_BY\" "
            "WHERE \"NAME\" = ?1 RETURNING \"LAST_VALUE\""));
        st->bind(1, Value::fromText(name.toUpper()));
        if (!st->step())
            throw DbError(
                QStringLiteral("ORA-02289: sequence %1 does not exist").arg(name.toUpper()), 2289);
        double v = st->columnValue(0).toFloat();
        while (st->step()) {
        }
        st.reset();
        if (own) commit();
        return v;
    } catch (...) {
        if (own) rollback();
        throw;
    }
}

void SqliteConnection::createSequence(const QString& name, double start, double increment) {
    auto st = prepare(QStringLiteral("INSERT INTO \"ORA_SEQUENCES\" VALUES (?1, ?2, ?3)"));
    st->bind(1, Value::fromText(name.toUpper()));
    st->bind(2, Value::fromFloat(start - increment));
    st->bind(3, Value::fromFloat(increment));
    try {
        st->step();
    } catch (const DbError& e) {
        if ((e.code() & 0xff) == SQLITE_CONSTRAINT)
            throw DbError(
                QStringLiteral("ORA-00955: name is already used by an existing object (%1)")
                    .arg(name.toUpper()),
                955);
        throw;
    }
}

void SqliteConnection::dropSequence(const QString& name) {
    auto st = prepare(QStringLiteral("DELETE FROM \"ORA_SEQUENCES\" WHERE \"NAME\" = ?1"));
    st->bind(1, Value::fromText(name.toUpper()));
    st->step();
    if (st->changes() == 0)
        throw DbError(QStringLiteral("ORA-02289: sequence %1 does not exist").arg(name.toUpper()),
                      2289);
}

QStringList SqliteConnection::tableColumns(const QString& engineTable) {
    auto it = columnsCache_.constFind(engineTable.toUpper());
    if (it != columnsCache_.constEnd()) return *it;
    QStringList cols;
    auto st = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    st->bind(1, Value::fromText(engineTable));
    while (st->step()) cols << st->columnValue(0).toString();
    if (!cols.isEmpty()) columnsCache_.insert(engineTable.toUpper(), cols);
    return cols;
}

Translator& SqliteConnection::translator() {
    return translator_;
}

}  // namespace db
