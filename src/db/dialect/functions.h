// Oracle's built-in functions as the system writes them, and how an engine writes each:
// the list of them and the arguments each takes are the dialect's (functions.cpp); every
// renderer keeps one table of them, made of what its engine says (EngineFunctions).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "db/export.h"

namespace db::dialect {

enum class FunctionForm {
    Call,       // the engine function `engine`, same arguments
    Aggregate,  // COUNT, SUM ...: DISTINCT kept; COUNT(*) too
    Nvl2,       // a CASE on the first argument being null
    Decode,     // a CASE in which a null searched value matches a null
    Bare,       // written without parentheses (SYSDATE, USER): the engine text `engine`
    Strict,     // null when any argument is null, else the engine function `engine`
    Analytic,   // only with OVER (...): ROW_NUMBER, RANK, LAG ...
    Listagg,    // LISTAGG(value, separator) WITHIN GROUP (ORDER BY ...)
};

struct TAVRO_DB_EXPORT OracleFunction {
    const char* name;  // upper case
    int minArgs;
    int maxArgs;
    FunctionForm form;
    QString engine;
};

// What an engine writes for Oracle's functions. Any other is the engine's function of
// Oracle's name.
struct TAVRO_DB_EXPORT EngineFunctions {
    // The name of the engine's own version of a function whose standard one differs from
    // Oracle's (how '' and nulls, texts and numbers, dates behave).
    QString (*own)(const char* oracleName) = nullptr;
    // The functions of which this engine needs its own version, besides those every
    // engine needs.
    QStringList alsoOwn;
    // Oracle's functions the engine writes otherwise: its function of another name, or
    // the text of a function written without parentheses.
    QHash<QString, QString> spelled;
    // The engine's functions that skip nulls where Oracle's are null when any argument is.
    QStringList skipNulls;
};

class TAVRO_DB_EXPORT FunctionTable {
public:
    explicit FunctionTable(const EngineFunctions& engine);
    // Null when the engine has no rule for `name` (upper case).
    const OracleFunction* find(const QString& name) const;

private:
    std::vector<OracleFunction> functions_;
    QHash<QString, size_t> index_;
};

}  // namespace db::dialect
