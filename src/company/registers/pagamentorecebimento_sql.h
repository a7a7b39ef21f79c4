// The statements of the payment and receipt accounts dialog. The dialog sends what these
// return, and the statement corpus test runs the same texts.
#pragma once

#include <QString>
#include <QStringList>

#include "ui/translation.h"

namespace company {

// The accounts offered by the search: any company's active accounts, by number.
inline QString SqlPesquisaContaPagamento() {
    return QStringLiteral(
        "Select distinct(Conta) \"Conta\", Descricao \"Descrição\" from Tavro_Fis.Conta_Contabil "
        "where ativa = 1 order by conta");
}

// The column titles the search above gives by its aliases: the search grid translates them
// from the catalog, which takes them from here.
inline const QStringList kTitulosPesquisaContaPagamento = {ui::tx("Conta"), ui::tx("Descrição")};

// The condition of the accounts' descriptions.
inline QString SqlCondicaoContaPagamento() {
    return QStringLiteral("ativa = 1");
}

// The account typed, of any company (:CONTA).
inline QStringList SqlValidaContaPagamento() {
    return {QStringLiteral("SELECT ATIVA"), QStringLiteral("  FROM TAVRO_FIS.CONTA_CONTABIL"),
            QStringLiteral(" WHERE CONTA = :CONTA")};
}

}  // namespace company
