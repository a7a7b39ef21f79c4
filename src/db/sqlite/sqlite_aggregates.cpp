// Oracle's aggregates on SQLite where the engine's differ: a subquery read as one value,
// LISTAGG.
#include <sqlite3.h>

#include <QString>
#include <algorithm>
#include <vector>

#include "sqlite_builtins.h"
#include "sqlite_driver.h"

namespace db::sqlite {

namespace {

// Passes the message as UTF-8 with its byte length. SQLite copies the message, so the temporary
// array may go away afterwards.
void resultError(sqlite3_context* ctx, const QString& msg) {
    const QByteArray u = msg.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

// The value of a subquery that Oracle reads as one value: its only row's, null without
// rows, refused with more than one (ORA-01427), where the engine would take the first.
struct ScalarRows {
    // sqlite3_aggregate_context zero-fills its memory on first use, so rows starts at 0 and first
    // at null.
    qint64 rows;
    sqlite3_value* first;
};

void scalarStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Only the first row's value is duplicated and kept; each later row just raises the count.
    auto* s = static_cast<ScalarRows*>(sqlite3_aggregate_context(ctx, sizeof(ScalarRows)));
    if (!s) return sqlite3_result_error_nomem(ctx);
    if (s->rows++ == 0) s->first = sqlite3_value_dup(argv[0]);
}

void scalarFinal(sqlite3_context* ctx) {
    // Size 0 fetches the context without allocating it. With no rows at all it is null, and the
    // result is null.
    auto* s = static_cast<ScalarRows*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->rows == 0) return sqlite3_result_null(ctx);
    if (s->rows > 1)
        resultError(ctx,
                    QStringLiteral("ORA-01427: single-row subquery returns more than one row"));
    else
        sqlite3_result_value(ctx, s->first);
    // The kept duplicate is freed on both paths. With more than one row, the error is returned in
    // place of the value.
    sqlite3_value_free(s->first);
}

// LISTAGG(text, separator, directions, key...): the texts that are not null, in the
// order of their keys ("A"/"D" and "F"/"L" for nulls, per key), joined.
struct ListaggRow {
    QString text;
    std::vector<sqlite3_value*> keys;
};

struct Listagg {
    std::vector<ListaggRow> rows;
    QString separator;
    QByteArray directions;
};

// The aggregate context holds only a pointer, because Listagg needs construction that zeroed
// memory does not give. The state is built on the first row and deleted in listaggFinal.
void listaggStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto** state = static_cast<Listagg**>(sqlite3_aggregate_context(ctx, sizeof(Listagg*)));
    if (!state) return sqlite3_result_error_nomem(ctx);
    if (!*state) {
        *state = new Listagg;
        // Separator and directions are read from the first row only. A null separator stays empty,
        // so texts are joined directly.
        if (sqlite3_value_type(argv[1]) != SQLITE_NULL)
            (*state)->separator =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
        (*state)->directions = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
    }
    // Null texts are left out entirely, keys and all.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    ListaggRow row{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))),
                   {}};
    // Keys are duplicated so that they outlive this step call; listaggFinal frees them.
    for (int i = 3; i < argc; ++i) row.keys.push_back(sqlite3_value_dup(argv[i]));
    (*state)->rows.push_back(std::move(row));
}

// The engine's order of two values: numbers, then texts, then blobs.
int compareValues(sqlite3_value* a, sqlite3_value* b) {
    // Integers and floats compare as doubles, so 2 equals 2.0, and any number sorts before any
    // text or blob. Texts and blobs compare bytewise, with a shorter prefix first: "ab" comes
    // before "abc". Nulls are handled by the caller.
    const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    const bool na = ta == SQLITE_INTEGER || ta == SQLITE_FLOAT;
    const bool nb = tb == SQLITE_INTEGER || tb == SQLITE_FLOAT;
    if (na && nb) {
        const double x = sqlite3_value_double(a), y = sqlite3_value_double(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (na != nb) return na ? -1 : 1;
    const int la = sqlite3_value_bytes(a), lb = sqlite3_value_bytes(b);
    const int c = memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), size_t(std::min(la, lb)));
    return c ? c : (la < lb ? -1 : (la > lb ? 1 : 0));
}

// directions holds two letters per key: "DF" makes key 0 descending with nulls first, and a
// missing letter means ascending with nulls last. A null comes before a non-null exactly when
// nulls are first, whatever the direction. Keys that tie fall through to the next key.
bool before(const ListaggRow& x, const ListaggRow& y, const QByteArray& directions) {
    for (size_t k = 0; k < x.keys.size(); ++k) {
        const bool desc = directions.size() > qsizetype(2 * k) && directions[2 * k] == 'D';
        const bool nullsFirst =
            directions.size() > qsizetype(2 * k + 1) && directions[2 * k + 1] == 'F';
        const bool xn = sqlite3_value_type(x.keys[k]) == SQLITE_NULL;
        const bool yn = sqlite3_value_type(y.keys[k]) == SQLITE_NULL;
        if (xn || yn) {
            if (xn == yn) continue;
            return xn == nullsFirst;
        }
        const int c = compareValues(x.keys[k], y.keys[k]);
        if (c) return desc ? c > 0 : c < 0;
    }
    return false;
}

void listaggFinal(sqlite3_context* ctx) {
    auto** state = static_cast<Listagg**>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !*state) return sqlite3_result_null(ctx);
    Listagg* l = *state;
    // stable_sort keeps rows with equal keys in the order they arrived.
    std::stable_sort(l->rows.begin(), l->rows.end(), [&](const ListaggRow& x, const ListaggRow& y) {
        return before(x, y, l->directions);
    });
    QString out;
    for (size_t i = 0; i < l->rows.size(); ++i) {
        if (i) out += l->separator;
        out += l->rows[i].text;
    }
    const QByteArray u = out.toUtf8();
    // A result over 4000 UTF-8 bytes is refused. An empty result, as when every text was null,
    // gives null.
    if (u.size() > 4000)
        resultError(ctx, QStringLiteral("ORA-01489: result of string concatenation is too long"));
    else if (u.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    // Keys and the state are freed on every path, after the result has been set.
    for (ListaggRow& r : l->rows)
        for (sqlite3_value* v : r.keys) sqlite3_value_free(v);
    delete l;
}

}  // namespace

// ORA_SCALAR takes one argument. ORA_LISTAGG takes any count (-1), though listaggStep reads
// argv[2], so it needs at least three.
void registerAggregates(SqliteConnection* conn) {
    sqlite3_create_function_v2(conn->handle(), "ORA_SCALAR", 1, SQLITE_UTF8, conn, nullptr,
                               scalarStep, scalarFinal, nullptr);
    sqlite3_create_function_v2(conn->handle(), "ORA_LISTAGG", -1, SQLITE_UTF8, conn, nullptr,
                               listaggStep, listaggFinal, nullptr);
}

}  // namespace db::sqlite
