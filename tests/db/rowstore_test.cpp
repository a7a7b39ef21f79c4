// The fetched-rows store: every value comes back as the engine gave it, whatever its size,
// in whatever order the rows are read.
#include "db/rowstore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <limits>

#include "db/sqlite/sqlite_driver.h"

namespace {

// Writes 6,000 rows through SQLite, copies each fetched row into a RowStore, and reads every value
// back in three orders, the last one after trim.
TEST(RowStore, ValuesComeBackAsStoredAcrossBlocksInAnyOrder) {
    QTemporaryDir dir;
    auto conn = db::SqliteConnection::open(dir.filePath("rows.db"));
    conn->execute("CREATE TABLE t (i, x)");
    // Row r gets ints[r % 16], so these 16 values repeat every 16 rows. They are the edges of the
    // 8-, 16-, 32- and 64-bit signed ranges, plus the values just beyond the first three.
    const qint64 ints[] = {0,
                           -1,
                           127,
                           -128,
                           128,
                           -129,
                           32767,
                           -32768,
                           32768,
                           -32769,
                           std::numeric_limits<qint32>::max(),
                           std::numeric_limits<qint32>::min(),
                           qint64(std::numeric_limits<qint32>::max()) + 1,
                           qint64(std::numeric_limits<qint32>::min()) - 1,
                           std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min()};
    // Enough rows for many blocks, some rows larger than a block, and a value of each kind.
    QList<db::Value> expected;
    auto insert = conn->prepare("INSERT INTO t VALUES (?1, ?2)");
    conn->begin();  // one commit, not 6,000 syncs
    for (int r = 0; r < 6000; ++r) {
        const db::Value i = db::Value::fromInt(ints[r % std::size(ints)]);
        db::Value x;
        // Rows 0, 997, 1994 and so on up to 5982, seven in all, get a text of 70,000 + r
        // characters. For the other rows, r % 3 picks a float (r = 3 gives 0.375), a short text,
        // or a default-constructed value.
        if (r % 997 == 0)
            x = db::Value::fromText(QString(70000 + r, QChar(u'ç')));
        else if (r % 3 == 0)
            x = db::Value::fromFloat(r / 8.0);
        else if (r % 3 == 1)
            x = db::Value::fromText(QStringLiteral("Rua %1").arg(r));
        // reset lets the one prepared statement be bound and stepped again. expected gets two
        // entries per row, so row r, column c sits at r * 2 + c.
        insert->reset();
        insert->bind(1, i);
        insert->bind(2, x);
        insert->step();
        expected << i << x;
    }
    conn->commit();
    db::RowStore store;
    auto read = conn->prepare("SELECT i, x FROM t ORDER BY rowid");
    while (read->step()) store.append(*read, 2);
    ASSERT_EQ(store.size(), 6000u);
    auto check = [&](size_t r) {
        for (int c = 0; c < 2; ++c) {
            const db::Value& want = expected[qsizetype(r * 2 + size_t(c))];
            const db::Value got = store.value(r, c);
            // Types are compared first because Value equality holds between an Int and an equal
            // Float; integers are then compared through toInt.
            ASSERT_EQ(got.type(), want.type()) << r << ':' << c;
            if (want.type() == db::ValueType::Int)
                ASSERT_EQ(got.toInt(), want.toInt()) << r;
            else
                ASSERT_TRUE(got == want) << r << ':' << c << ' ' << qPrintable(got.toString());
        }
    };
    // r-- > 0 tests before decrementing, so the unsigned index runs from size - 1 down to 0
    // without wrapping.
    for (size_t r = store.size(); r-- > 0;) check(r);
    // Every seventh r is mapped through r * 7919 % size to jump around the store: r = 7 reads row
    // 1433, and r = 14 reads row 2866.
    for (size_t r = 0; r < store.size(); r += 7) check((r * 7919) % store.size());
    // After trim, every row must still read back unchanged.
    store.trim();
    for (size_t r = 0; r < store.size(); ++r) check(r);
}

}  // namespace
