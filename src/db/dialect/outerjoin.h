// Oracle's comma joins with (+), planned as LEFT JOINs for any engine: each condition
// carrying the marker goes to the ON clause of the table whose columns carry it; inner
// tables come first and every outer table after the tables its conditions name.
#pragma once

#include <vector>

#include "db/export.h"
#include "parser.h"

namespace db {
class Connection;
}

namespace db::dialect {

struct TAVRO_DB_EXPORT OuterJoinPlan {
    struct Table {
        int index = 0;  // in the FROM list
        bool outer = false;
        std::vector<ExprP> on;
    };
    std::vector<Table> order;
    std::vector<ExprP> where;  // the conditions left for WHERE
};

TAVRO_DB_EXPORT bool hasOuterMarker(const Expr& e, int depth = 0);

// `sql` is the source, for messages; the catalog names the columns of unqualified
// references.
TAVRO_DB_EXPORT OuterJoinPlan planOuterJoins(const Core& c, const QString& sql,
                                             Connection* catalog);

}  // namespace db::dialect
