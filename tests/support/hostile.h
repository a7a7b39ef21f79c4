// Texts that try to change what a statement does, or to break what reads them: quotes,
// comments, a second statement, an always-true condition, a NUL, invalid UTF-8, a text
// of 100,000 characters and numbers at their limits. Every path where typed or received
// text reaches SQL is tried with each of them.
#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

inline QStringList hostileTexts() {
    return {QStringLiteral("'"),
            QStringLiteral("O'Brien"),
            QStringLiteral("MS'--"),
            QStringLiteral("MS' /*"),
            QStringLiteral("*/ OR 1=1 /*"),
            QStringLiteral("MS'; DROP TABLE TAVRO_MAT.ESTADO; --"),
            QStringLiteral("x') OR 1=1 --"),
            QStringLiteral("MS') OR ('1'='1"),
            QStringLiteral("\" OR \"\"=\""),
            QStringLiteral("MS") + QChar(0) + QStringLiteral("; DELETE FROM TAVRO_MAT.ESTADO"),
            QString::fromUtf8("\xff\xfe\xc3\x28"),
            QString(100000, u'A'),
            QStringLiteral("1e308"),
            QStringLiteral("-9223372036854775809"),
            QStringLiteral("99999999999999999999999999999999999999999"),
            QStringLiteral("NaN")};
}

}  // namespace testsupport
