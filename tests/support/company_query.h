// The company list query as the company window sends it: a 33-table comma join with
// Oracle's outer-join markers. Shared by the client's tests and benchmarks.
#pragma once

#include "company/list/empresa_sql.h"

namespace sqlcorpus {

inline QString companyQuery() {
    return company::SqlEmpresa();
}

}  // namespace sqlcorpus
