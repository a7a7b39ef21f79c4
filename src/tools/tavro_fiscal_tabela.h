// The table of ICMS benefit codes that tavro-fiscal serves: one line per code, read from
// the file it ships or from a file of the caller's.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace fiscal {

struct Beneficio {
    QString uf, cst, codigo, operacao;  // operacao: "I", "F", "A" or empty (both)
    QString inicio, fim, atualizacao;   // "yyyy-MM-dd HH:mm:ss", or empty
};

class Tabela {
public:
    // Lines "UF;CST;code;operation;start;end;last update[;description]", dates as
    // yyyy-MM-dd, or as days from `hoje` ("today", "today-30", "today+400"), with an
    // optional " HH:mm:ss", blank when there is none; "#" starts a comment. Throws
    // std::runtime_error naming the line of a fault.
    static Tabela le(const QString& caminho, const QDate& hoje);

    // The service's answer for a state: {"result":[[{...}, ...]]}, or, for a state without
    // codes, a "result" whose element is not a list.
    QByteArray resposta(const QString& uf) const;

    const QList<Beneficio>& beneficios() const { return beneficios_; }

private:
    QList<Beneficio> beneficios_;
};

}  // namespace fiscal
