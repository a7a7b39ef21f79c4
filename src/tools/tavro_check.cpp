// tavro-check: checks partner lists before an import, with the same answers as the windows.
// Lines "ie;NUMBER;UF", "cpf;NUMBER" or "cnpj;NUMBER" on standard input (or one check as
// arguments) come back followed by ";0" (valid) or ";1" (invalid).
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <iostream>
#include <memory>

#include "db/database.h"
#include "erpdb/erpdb.h"
#include "routines/checkcpf.h"
#include "routines/inscricao.h"

namespace {

// 0 valid, 1 invalid; a line that is not a check is invalid and explained on stderr.
int checkLine(const QString& line, int number) {
    const QStringList parts = line.split(u';');
    const QString kind = parts.value(0).trimmed().toLower();
    auto malformed = [&](const char* why) {
        std::cerr << "tavro-check: linha " << number << ": " << why << std::endl;
        return 1;
    };
    if (kind == u"ie") {
        if (parts.size() != 3) return malformed("esperado ie;NUMERO;UF");
        return ValidaInscricaoEstadual(parts[1], parts[2].trimmed());
    }
    if (kind == u"cpf") {
        if (parts.size() != 2) return malformed("esperado cpf;NUMERO");
        return TCheckCPF::IsValid(parts[1]) ? 0 : 1;
    }
    if (kind == u"cnpj") {
        if (parts.size() != 2) return malformed("esperado cnpj;NUMERO");
        try {
            return ValidaCNPJ(parts[1]) ? 0 : 1;
        } catch (const std::exception& e) {
            std::cerr << "tavro-check: linha " << number << ": " << e.what() << std::endl;
            return 1;
        }
    }
    return malformed("tipo desconhecido (use ie, cpf ou cnpj)");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString file;
    if (args.size() >= 2 && args[0] == u"--database") {
        file = args[1];
        args = args.mid(2);
    }
    if (!args.isEmpty() && (args[0] == u"-h" || args[0] == u"--help")) {
        std::cout
            << "usage: tavro-check [--database FILE] [ie NUMERO UF | cpf NUMERO | cnpj NUMERO]\n"
               "  without a check as arguments, reads lines ie;NUMERO;UF, cpf;NUMERO or "
               "cnpj;NUMERO\n"
               "  and prints each followed by ;0 (valid) or ;1 (invalid).\n";
        return 0;
    }
    try {
        // The CNPJ is the database's own check: on the file given, or on a scratch one.
        QTemporaryDir scratch;
        std::unique_ptr<db::Connection> conn =
            file.isEmpty() ? [&]() -> std::unique_ptr<db::Connection> {
            erpdb::registerRoutines();
            return db::SqliteConnection::open(scratch.filePath(QStringLiteral("check.db")));
        }()
            : erpdb::open(file);
        db::Database database(QStringLiteral("Data_Base"));
        database.attach(conn.get());
        QTextStream out(stdout);
        if (!args.isEmpty()) {
            const QString line = args.join(u';');
            out << line << ';' << checkLine(line, 1) << '\n';
            return 0;
        }
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            throw db::Error(QStringLiteral("Não foi possível ler a entrada"));
        int number = 0;
        while (!in.atEnd()) {
            QString line = QString::fromUtf8(in.readLine());
            while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
            ++number;
            if (line.trimmed().isEmpty()) continue;
            out << line << ';' << checkLine(line, number) << '\n';
        }
    } catch (const std::exception& e) {
        std::cerr << "tavro-check: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
