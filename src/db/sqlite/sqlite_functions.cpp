// Oracle's built-in functions on SQLite: what each becomes (the ORA_* functions are the
// driver's, where Oracle's semantics differ from the engine's).
#include <limits>

#include "sqlite_renderer.h"

namespace db::dialect {

namespace {

constexpr int kMany = 99;
constexpr int kAny = std::numeric_limits<int>::max();

const FunctionTable& sqliteTable() {
    using F = FunctionForm;
    static const FunctionTable table = {
        {"SYSDATE", 0, 0, F::Bare, "ORA_SYSDATE(0)"},
        {"CURRENT_DATE", 0, 0, F::Bare, "ORA_SYSDATE(0)"},
        {"SYSTIMESTAMP", 0, 0, F::Bare, "ORA_SYSDATE(0)"},
        {"USER", 0, 0, F::Bare, "ORA_USER()"},
        {"COUNT", 1, 1, F::Aggregate, "COUNT"},
        {"SUM", 1, 1, F::Aggregate, "SUM"},
        {"AVG", 1, 1, F::Aggregate, "AVG"},
        {"MIN", 1, 1, F::Aggregate, "MIN"},
        {"MAX", 1, 1, F::Aggregate, "MAX"},
        {"NVL", 2, 2, F::Call, "IFNULL"},
        {"NVL2", 3, 3, F::Nvl2, ""},
        {"DECODE", 3, kAny, F::Decode, ""},
        {"COALESCE", 2, kMany, F::Call, "COALESCE"},
        {"NULLIF", 2, 2, F::Call, "NULLIF"},
        {"ABS", 1, 1, F::Call, "ABS"},
        {"LENGTH", 1, 1, F::Call, "LENGTH"},
        {"INSTR", 2, 2, F::Call, "INSTR"},
        {"REPLACE", 2, 3, F::Call, "ORA_REPLACE"},
        {"ROUND", 1, 2, F::Call, "ORA_ROUND"},
        {"TRUNC", 1, 2, F::Call, "ORA_TRUNC"},
        {"SUBSTR", 2, 3, F::Call, "ORA_SUBSTR"},
        {"LPAD", 2, 3, F::Call, "ORA_LPAD"},
        {"RPAD", 2, 3, F::Call, "ORA_RPAD"},
        {"UPPER", 1, 1, F::Call, "ORA_UPPER"},
        {"LOWER", 1, 1, F::Call, "ORA_LOWER"},
        {"TRIM", 1, 1, F::Call, "ORA_TRIM"},
        {"LTRIM", 1, 2, F::Call, "ORA_LTRIM"},
        {"RTRIM", 1, 2, F::Call, "ORA_RTRIM"},
        {"TO_DATE", 1, 2, F::Call, "ORA_TO_DATE"},
        {"TO_CHAR", 1, 2, F::Call, "ORA_TO_CHAR"},
        {"TO_NUMBER", 1, 1, F::Call, "ORA_TO_NUMBER"},
        {"MOD", 2, 2, F::Call, "ORA_MOD"},
        {"ADD_MONTHS", 2, 2, F::Call, "ORA_ADD_MONTHS"},
        {"LAST_DAY", 1, 1, F::Call, "ORA_LAST_DAY"},
        {"GREATEST", 2, kMany, F::Call, "MAX"},
        {"LEAST", 2, kMany, F::Call, "MIN"},
        {"FLOOR", 1, 1, F::Call, "ORA_FLOOR"},
        {"CEIL", 1, 1, F::Call, "ORA_CEIL"},
        {"SIGN", 1, 1, F::Call, "SIGN"},
    };
    return table;
}

}  // namespace

const FunctionTable& SqliteRenderer::functions() const {
    return sqliteTable();
}

}  // namespace db::dialect
