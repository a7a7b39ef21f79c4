// The small database questions every window asks: company name and logo, a value looked
// up by key, a configuration value, the current company, the next value of a sequence,
// the server clock, and whether a record being edited holds changes. Each runs one
// statement on "Data_Base" and keeps nothing between calls.
#pragma once

#include <QImage>
#include <QString>
#include <exception>
#include <optional>

#include "db/value.h"
#include "routines/export.h"

namespace db {
class Query;
}

// The company's name in capitals; "<Todas>" (all companies) for a code of 0 or less.
TAVRO_ROUTINES_EXPORT QString NomeEmpresa(double codigo);
// The current company's logo; none when there is none or it is not a picture. Never raises.
TAVRO_ROUTINES_EXPORT std::optional<QImage> LogotipoEmpresa();
// The value of `campo` in the first row of `tabela` whose `chave` equals `valor` (bound as
// text), with the extra `condicao` when given; null when no row has it. The table, column,
// key and condition are texts of the program, never typed by the user.
TAVRO_ROUTINES_EXPORT db::Value BuscaCampo(const QString& tabela, const QString& campo,
                                           const QString& chave, const QString& condicao,
                                           const db::Value& valor);
// A column of the ERP's configuration row; null when there is no row.
TAVRO_ROUTINES_EXPORT db::Value ValorConfig(const QString& coluna);
// The current company of the database session, as an integer.
TAVRO_ROUTINES_EXPORT db::Value EmpresaAtual();
// The next value of a sequence; "Sequence NAME não existe!" when it cannot be had.
TAVRO_ROUTINES_EXPORT double ProximoSequencial(const QString& sequencia);
// The database server's date and time.
TAVRO_ROUTINES_EXPORT double DataHoraServidor();
// Whether the record being inserted or edited holds a change.
TAVRO_ROUTINES_EXPORT bool DataSetAlterado(const db::Query* dataset);
// The technical message of an error, as support reads it and the database translates it:
// an engine's error headed by the engine's code ("SQLITE-2067: ...", "SQLSTATE-23505:
// ..."), any other as raised.
TAVRO_ROUTINES_EXPORT QString MensagemTecnica(const std::exception& e);
// The database's wording of a technical message for the user (tavro.pkg_erro.mensagem_erro),
// which tells the kind of error by that code.
TAVRO_ROUTINES_EXPORT QString MensagemErro(const QString& tecnica);
