/*
 * Helpers each read one value from a query whose SQL comes from the routines_sql builders. The
 * Statement wrapper points the query at the connection named Data_Base before the SQL is set.
 * Missing rows become null values or empty strings. Database errors pass to the caller, except
 * where LogotipoEmpresa and ProximoSequencial catch them.
 */
#include "dbroutines.h"

#include "db/query.h"
#include "routines_sql.h"
#include "ui/translation.h"

namespace {

// A statement on the module's database, freed when the routine returns.
struct Statement {
    db::Query q;
    explicit Statement(const QStringList& lines) {
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(lines);
    }
};

}  // namespace

QString NomeEmpresa(double codigo) {
    // Codes of 0 or less never reach the database; an unknown positive code gives an empty string,
    // not <Todas>.
    if (codigo <= 0) return ui::translated(ui::tx("<Todas>"));
    Statement s(routines::SqlNomeEmpresa());
    s.q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo);
    s.q.open();
    if (s.q.isEmpty()) return QString();
    return s.q.fieldByName(QStringLiteral("NOME"))->asString().toUpper();
}

std::optional<QImage> LogotipoEmpresa() {
    try {
        Statement s(routines::SqlLogotipoEmpresa());
        s.q.open();
        if (s.q.isEmpty()) return std::nullopt;
        db::Field* f = s.q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (f->isNull()) return std::nullopt;
        QImage image;
        if (!image.loadFromData(f->asBytes())) return std::nullopt;
        return image;
    } catch (...) {
        // A logo is decoration: whatever went wrong, there is just none.
        return std::nullopt;
    }
}

db::Value BuscaCampo(const QString& tabela, const QString& campo, const QString& chave,
                     const QString& condicao, const db::Value& valor) {
    Statement s(routines::SqlBuscaCampo(tabela, campo, chave, condicao));
    // Numbers travel in the database's own text form, so that the engine compares them as numbers.
    const QString text = valor.isNumber() ? db::numberText(valor.toFloat()) : valor.toString();
    // A numeric key goes through db::numberText and a text key through toString; either way
    // parameter 1 is bound as a string.
    s.q.paramByName(QStringLiteral("1")).setAsString(text);
    s.q.open();
    if (s.q.isEmpty()) return db::Value();
    return s.q.field(0)->value();
}

db::Value ValorConfig(const QString& coluna) {
    Statement s(routines::SqlValorConfig(coluna));
    s.q.open();
    if (s.q.isEmpty()) return db::Value();
    return s.q.fieldByName(coluna)->value();
}

db::Value EmpresaAtual() {
    Statement s(routines::SqlEmpresaAtual());
    s.q.open();
    return db::Value::fromInt(s.q.fieldByName(QStringLiteral("EMPRESA"))->asInteger());
}

double ProximoSequencial(const QString& sequencia) {
    const QString name = sequencia.trimmed();
    // Every standard exception from preparing or opening the statement, not only a missing
    // sequence, is reported as that sequence not existing. The trimmed name is used both in the
    // SQL and in the message.
    try {
        Statement s(routines::SqlProximoSequencial(name));
        s.q.open();
        return s.q.fieldByName(QStringLiteral("SEQUENCIAL"))->asFloat();
    } catch (const std::exception&) {
        throw db::Error(ui::translated(ui::tx("Sequence %1 não existe!")).arg(name));
    }
}

double DataHoraServidor() {
    Statement s(routines::SqlDataHoraServidor());
    s.q.open();
    return s.q.fieldByName(QStringLiteral("Data"))->asDateTime();
}

// Blob fields count only by their modified flag. Other fields count in Edit state when their text
// differs from the old value, and in Insert state when they are non-null. In any other state, such
// as Browse, only a modified blob gives true.
bool DataSetAlterado(const db::Query* dataset) {
    if (!dataset || !dataset->active() || dataset->isEmpty()) return false;
    const db::Query::State state = dataset->state();
    for (int i = 0; i < dataset->fieldCount(); ++i) {
        const db::Field* f = dataset->field(i);
        if (f->isBlob()) {
            if (f->modified()) return true;
            continue;
        }
        if (state == db::Query::State::Edit) {
            if (f->value().toString() != f->oldValue().toString()) return true;
        } else if (state == db::Query::State::Insert) {
            if (!f->isNull()) return true;
        }
    }
    return false;
}

QString MensagemTecnica(const std::exception& e) {
    if (const auto* err = dynamic_cast<const db::DbError*>(&e)) return err->codedMessage();
    if (const auto* err = dynamic_cast<const db::Error*>(&e)) return err->message();
    return QString::fromUtf8(e.what());
}

QString MensagemErro(const QString& tecnica) {
    // The technical text is bound as parameter 1; the wording is read from the mensagem column of
    // the first row.
    Statement s({routines::SqlMensagemErro()});
    s.q.paramByName(QStringLiteral("1")).setAsString(tecnica);
    s.q.open();
    return s.q.fieldByName(QStringLiteral("mensagem"))->asString();
}
