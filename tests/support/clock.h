// The database clock of a test: SYSDATE (and so DataHoraServidor) reads `when` now and runs
// on from there, on either engine, so that no outcome depends on the day the test runs.
#pragma once

#include "db/connection.h"
#include "db/value.h"

namespace testsupport {

inline void setDatabaseClock(db::Connection& c, double when) {
    c.session().setValue(QLatin1String(db::kSysdateOffset),
                         db::Value::fromFloat(when - db::datetime::now()));
}

}  // namespace testsupport
