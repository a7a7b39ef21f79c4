// How many rounds the soak and fault loops run: a default that keeps every run of the
// suite short, and the full length when TAVRO_TEST_FULL=1 (a nightly-style run, or a
// developer chasing a rare interleaving).
#pragma once

#include <QtGlobal>

namespace testsupport {

inline int loopLength(int byDefault, int full) {
    return qEnvironmentVariableIntValue("TAVRO_TEST_FULL") ? full : byDefault;
}

}  // namespace testsupport
