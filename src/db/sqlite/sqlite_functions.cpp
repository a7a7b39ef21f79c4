// Oracle's built-in functions on SQLite: what the engine writes for each of the dialect's
// list (functions.cpp). The ORA_* functions are the driver's (sqlite_builtins.cpp), where
// Oracle's semantics differ from the engine's.
#include "sqlite_renderer.h"

namespace db::dialect {

namespace {

const FunctionTable& sqliteTable() {
    static const FunctionTable table({
        .own = [](const char* name) -> QString {
            return QLatin1String("ORA_") + QLatin1String(name);
        },
        // Not every build of the engine has FLOOR and CEIL.
        .alsoOwn = {"FLOOR", "CEIL"},
        // With more than one argument, MAX and MIN are the engine's GREATEST and LEAST.
        .spelled = {{"SYSDATE", "ORA_SYSDATE(0)"},
                    {"CURRENT_DATE", "ORA_SYSDATE(0)"},
                    {"SYSTIMESTAMP", "ORA_SYSDATE(0)"},
                    {"USER", "ORA_USER()"},
                    {"ROWNUM", "ROW_NUMBER() OVER ()"},
                    {"NVL", "IFNULL"},
                    {"GREATEST", "MAX"},
                    {"LEAST", "MIN"}},
        .skipNulls = {},
    });
    return table;
}

}  // namespace

const FunctionTable& SqliteRenderer::functions() const {
    return sqliteTable();
}

}  // namespace db::dialect
