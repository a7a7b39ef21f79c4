// The identifier checks, whatever the bytes: a state registration for every unit code
// (and a few that are not), a CPF, and the database's CNPJ function.
#include <cstddef>
#include <cstdint>

#include "db/executor.h"
#include "db/sqlite/sqlite_driver.h"
#include "erpdb/erpdb.h"
#include "routines/checkcpf.h"
#include "routines/inscricao.h"

// Each input is read as UTF-8 and sent, unchanged, to the registration check under every code in
// the list, to the CPF check and to the database's cnpj routine. A result outside the expected set
// stops the run with a trap.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList ufs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                    "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                    "RS", "RO", "RR", "SC", "SP", "SE", "TO", "sp", "",   "XX"};
    // Built once per process. The routines are registered before the in-memory database opens, so
    // tavro_mat.cnpj can be called on this connection.
    static std::unique_ptr<db::SqliteConnection> conn = [] {
        erpdb::registerRoutines();
        return db::SqliteConnection::open(QStringLiteral(":memory:"));
    }();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& uf : ufs) {
        const int r = ValidaInscricaoEstadual(text, uf);
        // The check must answer 0 or 1 for every code, including the lower-case, empty and unknown
        // ones at the end of the list.
        if (r != 0 && r != 1) __builtin_trap();
    }
    // The result is not checked: only a crash or undefined behaviour counts here.
    TCheckCPF::IsValid(text);
    const QString answer = db::Executor(*conn)
                               .queryRow(QStringLiteral("select tavro_mat.cnpj(:1) from dual"),
                                         {db::Value::fromText(text)})[0]
                               .toString();
    // The routine must answer with exactly the text S or N, whatever it is given.
    if (answer != u"S" && answer != u"N") __builtin_trap();
    return 0;
}
