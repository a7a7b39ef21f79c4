// The filter builder, whatever the bytes. The input is cut at \x01 into a value, a typed
// criterion and ordering entries:
// - the ordering's comma text reads back as the entries it was made of;
// - a value compared as the builder quotes it finds the one row that holds it, or is refused
//   with an error: it never becomes part of the statement;
// - a typed criterion and any ordering run as one reading statement or are refused: the
//   table is never changed, and nothing crashes.
#include <cstddef>
#include <cstdint>

#include "db/executor.h"
#include "db/sqlite/sqlite_driver.h"
#include "erpdb/erpdb.h"
#include "forms/commatext.h"
#include "forms/forms_sql.h"

namespace {

const QString kTable = QStringLiteral("select codigo, nome from tavro_fis.fz");

db::SqliteConnection& connection() {
    static std::unique_ptr<db::SqliteConnection> conn = [] {
        erpdb::registerRoutines();
        auto c = db::SqliteConnection::open(QStringLiteral(":memory:"));
        db::Executor(*c).execute(
            QStringLiteral("create table tavro_fis.fz (codigo number, nome varchar2(4000))"));
        return c;
    }();
    return *conn;
}

qint64 count(db::Executor& ex, const QString& select) {
    return ex.queryRow(QStringLiteral("select count(*) from (") + select + u')')[0].toInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\x01');
    const QString value = parts.value(0), criterion = parts.value(1);
    const QStringList entries = parts.mid(2);
    if (forms::fromCommaText(forms::commaText(entries)) != entries) __builtin_trap();

    db::Executor ex(connection());
    // An empty text is null, as in Oracle: the builder asks for no comparison with it.
    ex.execute(QStringLiteral("delete from tavro_fis.fz"));
    try {
        ex.execute(QStringLiteral("insert into tavro_fis.fz values (1, :1)"),
                   {db::Value::fromText(value)});
    } catch (const db::Error&) {
        return 0;  // not a value the column holds
    }
    try {
        const QString found = forms::SqlFiltro(
            kTable, QStringLiteral("( \"NOME\" = ") + db::quotedLiteral(value) + u')', QString(),
            false);
        if (count(ex, found) != (value.isEmpty() ? 0 : 1)) __builtin_trap();
    } catch (const db::Error&) {
        if (!value.contains(QChar(0))) __builtin_trap();
    }
    const QString ordem = entries.isEmpty() ? QString()
                                            : forms::SqlFiltroOrdem(forms::orderByFromCommaText(
                                                  forms::commaText(entries).trimmed()));
    for (const bool testRun : {true, false}) {
        try {
            const QString filtered = forms::SqlFiltro(
                kTable, criterion.trimmed().isEmpty() ? QString() : u'(' + criterion + u')', ordem,
                testRun);
            ex.queryRow(filtered);
        } catch (const db::Error&) {
        }
    }
    if (count(ex, kTable) != 1) __builtin_trap();
    return 0;
}
