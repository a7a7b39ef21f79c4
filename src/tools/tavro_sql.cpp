// tavro-sql: runs Oracle-dialect statements on an ERP database through the module's own
// database client. Support staff use it to inspect and mend data.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <iostream>

#include "db/database.h"
#include "db/dialect/translator.h"
#include "db/query.h"
#include "erpdb/erpdb.h"

namespace {

// Prints the help text to standard error; callers exit with 2 after misuse and with 0 after -h or
// --help.
void usage() {
    std::fputs(
        "usage: tavro-sql --database FILE [--demo] [--create-schema] [-c STATEMENT]... "
        "[--bind NAME=VALUE]... "
        "[--csv] [--translate]\n"
        "  Opens the ERP database FILE, creating it (schemas and reference data; --demo adds the\n"
        "  demo companies) when it does not exist or is empty; --demo also adds them to an ERP\n"
        "  database without companies. A file holding other tables is refused unless\n"
        "  --create-schema asks for the ERP schemas to be added to it.\n"
        "  --generate ceps=N,companies=N,accounts=N   adds large generated data sets\n"
        "  Runs each -c statement, or the statements read from standard input (ended by ';',\n"
        "  a PL/SQL block by END; or a line holding only '/').\n"
        "  --bind NAME=VALUE   binds :NAME as text; NAME:n=VALUE as a number, NAME:d=dd/mm/yyyy as "
        "a date\n"
        "  --csv               prints rows as CSV instead of an aligned table\n"
        "  --translate         prints the engine SQL instead of running the statement\n",
        stderr);
}

// Quotes a field only when it holds a comma, a double quote or a newline, doubling each inner
// quote: a"b,c becomes "a""b,c", while plain text passes through unchanged.
QString csvField(const QString& s) {
    if (s.contains(u',') || s.contains(u'"') || s.contains(u'\n'))
        return u'"' + QString(s).replace(u'"', QLatin1String("\"\"")) + u'"';
    return s;
}

// The query must already be open. CSV mode writes each row as it is read. Table mode keeps every
// row in memory first, because each column's width is the longest of its header and its values,
// and only then prints the header, the dash rule, the rows and the row count.
void printRows(db::Query& q, bool csv, QTextStream& out) {
    const int n = q.fieldCount();
    if (csv) {
        QStringList head;
        for (int i = 0; i < n; ++i) head << csvField(q.field(i)->fieldName());
        out << head.join(u',') << '\n';
        // CSV output has no row count, so it can be read straight into another tool.
        for (q.first(); !q.eof(); q.next()) {
            QStringList row;
            for (int i = 0; i < n; ++i) row << csvField(q.field(i)->asString());
            out << row.join(u',') << '\n';
        }
        return;
    }
    std::vector<QStringList> rows;
    std::vector<int> width(size_t(n), 0);
    std::vector<bool> right(size_t(n), false);
    QStringList head;
    for (int i = 0; i < n; ++i) {
        head << q.field(i)->fieldName();
        width[size_t(i)] = int(head.last().size());
        // Only Float columns are right-aligned; every other kind is padded on the right.
        right[size_t(i)] = q.field(i)->kind() == db::FieldKind::Float;
    }
    for (q.first(); !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < n; ++i) {
            // A blob field is shown as its size in bytes rather than its contents, and a null blob
            // as an empty cell.
            QString v =
                q.field(i)->isBlob() && q.field(i)->kind() == db::FieldKind::Blob
                    ? (q.field(i)->isNull()
                           ? QString()
                           : QStringLiteral("(BLOB %1 bytes)").arg(q.field(i)->asBytes().size()))
                    : q.field(i)->asString();
            // Newlines are flattened before the width is measured, so each record stays on one
            // line of the table.
            v.replace(u'\n', u' ');
            width[size_t(i)] = std::max(width[size_t(i)], int(v.size()));
            row << v;
        }
        rows.push_back(row);
    }
    // Pads each cell to its column's width and joins the cells with two spaces. Trailing blanks
    // are then cut, so a left-aligned last column leaves no padding at the end of the line.
    auto line = [&](const QStringList& cells) {
        QStringList padded;
        for (int i = 0; i < n; ++i)
            padded << (right[size_t(i)] ? cells[i].rightJustified(width[size_t(i)])
                                        : cells[i].leftJustified(width[size_t(i)]));
        QString text = padded.join(QLatin1String("  "));
        while (text.endsWith(u' ')) text.chop(1);
        out << text << '\n';
    };
    line(head);
    QStringList rule;
    for (int i = 0; i < n; ++i) rule << QString(width[size_t(i)], u'-');
    out << rule.join(QLatin1String("  ")) << '\n';
    for (const QStringList& r : rows) line(r);
    // Exactly one row takes the singular "linha"; zero and every other count take the plural.
    out << "(" << rows.size() << (rows.size() == 1 ? " linha)" : " linhas)") << '\n';
}

}  // namespace

// Parses the arguments first and exits with 2 on any misuse before touching a database. Then it
// gathers the statements, opens or creates the database and runs the statements in order, stopping
// at the first failure.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString file;
    QStringList statements;
    QList<QPair<QString, QString>> binds;
    bool csv = false, translate = false, demo = false, createSchema = false;
    erpdb::LargeData generate;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the argument after the option. When there is none, it prints the usage and exits
        // the process with 2 at once.
        auto value = [&]() -> QString {
            if (i + 1 >= args.size()) {
                usage();
                std::exit(2);
            }
            return args[++i];
        };
        if (a == u"--database")
            file = value();
        else if (a == u"-c")
            statements << value();
        else if (a == u"--bind") {
            QString b = value();
            // The spec is split at the first '=', so the value may be empty or hold more '='
            // signs. "id:n=42" gives the spec "id:n" and the value "42". A missing '=' or an empty
            // spec (eq <= 0) is refused.
            int eq = int(b.indexOf(u'='));
            if (eq <= 0) {
                usage();
                return 2;
            }
            binds << qMakePair(b.left(eq), b.mid(eq + 1));
        } else if (a == u"--csv")
            csv = true;
        else if (a == u"--translate")
            translate = true;
        else if (a == u"--demo")
            demo = true;
        else if (a == u"--create-schema")
            createSchema = true;
        else if (a == u"--generate") {
            // Each comma-separated part is key=number. A value that is not a number becomes 0,
            // which leaves that set ungenerated. "ceps=100,accounts=5" sets two counts, and any
            // unknown key is a usage error.
            for (const QString& part : value().split(u',')) {
                const QString key = part.section(u'=', 0, 0).trimmed();
                const int n = part.section(u'=', 1).trimmed().toInt();
                if (key == u"ceps")
                    generate.ceps = n;
                else if (key == u"companies")
                    generate.companies = n;
                else if (key == u"accounts")
                    generate.accounts = n;
                else {
                    usage();
                    return 2;
                }
            }
        } else if (a == u"-h" || a == u"--help") {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }
    if (file.isEmpty()) {
        usage();
        return 2;
    }
    QTextStream out(stdout);
    try {
        const bool generating =
            generate.ceps > 0 || generate.companies > 0 || generate.accounts > 0;
        // Standard input is read only when there is no -c and nothing to generate, so --generate
        // alone runs no statements.
        if (statements.isEmpty() && !generating) {
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly))
                throw db::Error(QStringLiteral("Não foi possível ler a entrada"));
            statements = db::splitStatements(QString::fromUtf8(in.readAll()));
        }
        // The database is opened only after the arguments and the input have been read, so a usage
        // error never creates a file.
        auto conn = erpdb::open(file, demo, createSchema);
        // The session's USER is the login name in upper case; it is empty when the environment has
        // no USER.
        conn->session().setValue(QStringLiteral("USER"),
                                 db::Value::fromText(qEnvironmentVariable("USER").toUpper()));
        if (generating) erpdb::generateLargeData(*conn, generate);
        // Queries reach the connection through this database by name, so the name set on each
        // query at 216 must match the one given here.
        db::Database database(QStringLiteral("TAVRO_SQL"));
        database.attach(conn.get());
        for (const QString& text : statements) {
            db::Query q;
            q.setDatabaseName(database.name());
            q.setSqlText(text);
            // The same binds are tried on every statement. A bind naming a parameter that the
            // statement lacks is skipped, and the type after ':' is lower-cased, so "N" works like
            // "n".
            for (const auto& [nameSpec, v] : binds) {
                QString name = nameSpec.section(u':', 0, 0);
                QString type = nameSpec.section(u':', 1, 1).toLower();
                db::Param* p = q.params().find(name);
                if (!p) continue;
                if (type == u"n") {
                    auto d = db::textToFloat(v);
                    if (!d)
                        throw db::Error(
                            QStringLiteral("--bind %1: '%2' não é um número").arg(name, v));
                    p->setAsFloat(*d);
                } else if (type == u"d") {
                    auto d = db::datetime::fromText(v);
                    if (!d)
                        throw db::Error(
                            QStringLiteral("--bind %1: '%2' não é uma data (dd/mm/aaaa)")
                                .arg(name, v));
                    p->setAsDateTime(*d);
                } else if (type.isEmpty()) {
                    p->setAsString(v);
                } else {
                    throw db::Error(QStringLiteral("--bind %1: tipo '%2' desconhecido (use :n para "
                                                   "número, :d para data ou nada para texto)")
                                        .arg(name, type));
                }
            }
            // The translation serves two purposes: it gives the --translate output, and it decides
            // whether the statement returns rows.
            auto tr = database.connection().translate(q.sqlText());
            if (translate) {
                out << tr->engineText() << '\n';
                // With --translate no statement is executed.
                continue;
            }
            // A row-returning statement is opened and printed. Any other statement is executed,
            // and its affected-row count is printed only outside CSV mode.
            if (tr->returnsRows()) {
                q.open();
                printRows(q, csv, out);
                q.close();
            } else {
                qint64 n = q.execSql();
                if (!csv)
                    out << "(" << n << (n == 1 ? " linha afetada)" : " linhas afetadas)") << '\n';
            }
            // Flushing after each statement puts the output of the earlier statements ahead of any
            // later error message.
            out.flush();
        }
    } catch (const std::exception& e) {
        out.flush();
        std::cerr << "tavro-sql: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
