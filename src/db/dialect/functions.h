// Oracle's built-in functions as the system writes them, and how an engine writes each.
// Every renderer keeps one table of these.
#pragma once

#include <QHash>
#include <QString>
#include <initializer_list>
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
};

struct TAVRO_DB_EXPORT OracleFunction {
    const char* name;  // upper case
    int minArgs;
    int maxArgs;
    FunctionForm form;
    const char* engine;
};

class TAVRO_DB_EXPORT FunctionTable {
public:
    FunctionTable(std::initializer_list<OracleFunction> functions);
    // Null when the engine has no rule for `name` (upper case).
    const OracleFunction* find(const QString& name) const;

private:
    std::vector<OracleFunction> functions_;
    QHash<QString, size_t> index_;
};

}  // namespace db::dialect
