// The ERP's stored routines as the module calls them: current company, users' rights,
// national-language settings, error texts, accounting inconsistencies, the chart of
// accounts, the CNPJ check and database roles.
#include "db/routines.h"

#include <sodium.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "db/executor.h"
#include "erpdb.h"

namespace erpdb {

namespace {

using db::Routine;
using db::RoutineContext;
using db::Value;

// Session key holding the staged inconsistencies as a compact JSON array in text:
// stageInconsistency appends to it, GRAVA_INCONSISTENCIA reads it and ZERA_INCONSISTENCIA empties
// it.
const QString kPendingKey = QStringLiteral("CTB_PENDENTES");

Routine function(const char* name, int minArgs, int maxArgs,
                 std::function<Value(RoutineContext&, const QVector<Value>&)> body) {
    return Routine{QString::fromLatin1(name), Routine::Kind::Function, minArgs, maxArgs,
                   std::move(body)};
}

// Adapts a body without a result to the Routine signature by returning an empty Value after it
// runs.
Routine procedure(const char* name, int minArgs, int maxArgs,
                  std::function<void(RoutineContext&, const QVector<Value>&)> body) {
    return Routine{QString::fromLatin1(name), Routine::Kind::Procedure, minArgs, maxArgs,
                   [body = std::move(body)](RoutineContext& c, const QVector<Value>& a) {
                       body(c, a);
                       return Value();
                   }};
}

// Reads one column of the rights row whose USUARIO equals the upper-cased session USER. The column
// name is spliced into the SQL text, so callers pass fixed names; with no such row the result is
// an empty Value.
Value right(RoutineContext& c, const char* column) {
    QVector<Value> r = c.query(
        QStringLiteral("SELECT %1 FROM TAVRO.DIREITO_USUARIO WHERE USUARIO = UPPER(:usuario)")
            .arg(QLatin1String(column)),
        {c.session().value(QStringLiteral("USER"))});
    return r.isEmpty() ? Value() : r[0];
}

// SQLite names tables SCHEMA__NAME: show them as the ERP knows them.
QString erpNames(QString text) {
    // Turns, for example, TAVRO_FIS__EMPRESA into TAVRO_FIS.EMPRESA; the double underscore must
    // follow the schema name directly, so TAVRO__ never matches inside TAVRO_FIS__.
    for (const QString& schema : db::Translator::schemas())
        text.replace(schema + QLatin1String("__"), schema + u'.');
    return text;
}

// What an engine reports after the kind of a constraint: "UNIQUE constraint failed: T.C".
QString afterColon(const QString& body) {
    // Without ": " in the body the detail is empty, and filled then drops the parenthesis meant
    // for it.
    const qsizetype at = body.indexOf(QLatin1String(": "));
    return at < 0 ? QString() : body.mid(at + 2).trimmed();
}

QString firstQuoted(const QString& text) {
    // Yields the text between the first pair of double quotes, or an empty string when there is
    // none.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    return quoted.match(text).captured(1);
}

// The kind of an SQLite error by its extended result code (sqlite3.h), and the detail its
// message gives for that code: the columns of a constraint.
QString sqliteKind(int code, const QString& body, QString& detail) {
    // Extended codes are tried before the primary code: 2067 & 0xff is 19, which on its own would
    // only give VALOR_NAO_PERMITIDO, so the exact match comes first and also fills the detail. A
    // code matched by neither switch gives an empty kind.
    switch (code) {
        case 2067:  // SQLITE_CONSTRAINT_UNIQUE
        case 1555:  // SQLITE_CONSTRAINT_PRIMARYKEY
            detail = afterColon(body);
            return QStringLiteral("DUPLICADO");
        case 787:  // SQLITE_CONSTRAINT_FOREIGNKEY
            return QStringLiteral("REFERENCIA");
        case 1299:  // SQLITE_CONSTRAINT_NOTNULL
            detail = afterColon(body);
            return QStringLiteral("OBRIGATORIO");
        case 275: {  // SQLITE_CONSTRAINT_CHECK: the stand-in's checks of size name their column
            const QString check = afterColon(body);
            // For a check such as LENGTH("NOME") <= 40 the detail becomes NOME; any other check
            // keeps its whole text as detail, or its first quoted name when it starts with a
            // quote.
            detail = check.startsWith(u'"') ? firstQuoted(check) : check;
            if (check.startsWith(QLatin1String("LENGTH("))) {
                detail = firstQuoted(check);
                return QStringLiteral("TAMANHO_CAMPO");
            }
            if (check.startsWith(QLatin1String("ABS("))) {
                detail = firstQuoted(check);
                return QStringLiteral("PRECISAO_CAMPO");
            }
            return QStringLiteral("VALOR_NAO_PERMITIDO");
        }
        case 3091:  // SQLITE_CONSTRAINT_DATATYPE
            return QStringLiteral("TIPO_INCOMPATIVEL");
    }
    // The low byte of an extended code is its primary code, so variants without their own case
    // above still land here.
    switch (code & 0xff) {  // the primary result code
        case 1:             // SQLITE_ERROR: an unknown name or a syntax error alike
            return QStringLiteral("COMANDO_INVALIDO");
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return QStringLiteral("OCUPADO");
        case 7:  // SQLITE_NOMEM
            return QStringLiteral("RECURSOS");
        case 8:  // SQLITE_READONLY
            return QStringLiteral("SOMENTE_LEITURA");
        case 10:  // SQLITE_IOERR
        case 14:  // SQLITE_CANTOPEN
            return QStringLiteral("FALHA_DISCO");
        case 11:  // SQLITE_CORRUPT
        case 26:  // SQLITE_NOTADB
            return QStringLiteral("DANIFICADO");
        case 13:  // SQLITE_FULL
            return QStringLiteral("DISCO_CHEIO");
        case 18:  // SQLITE_TOOBIG
            return QStringLiteral("TAMANHO");
        case 19:  // SQLITE_CONSTRAINT
            return QStringLiteral("VALOR_NAO_PERMITIDO");
        case 20:  // SQLITE_MISMATCH
            return QStringLiteral("TIPO_INCOMPATIVEL");
        case 23:  // SQLITE_AUTH
            return QStringLiteral("PERMISSAO");
    }
    return QString();
}

// The text for the user: `%s` becomes the detail; without one, the parenthesis holding it
// goes.
QString filled(QString text, const QString& detail) {
    // With no detail, the parenthesis holding %s and one space before it go: "Valor duplicado
    // (%s)" becomes "Valor duplicado".
    if (detail.isEmpty()) {
        static const QRegularExpression around(QStringLiteral(" ?\\([^()]*%s[^()]*\\)"));
        text.remove(around);
    }
    return text.replace(QLatin1String("%s"), erpNames(detail));
}

// The user's text for a raw message, by the code at its head (DbError::codedMessage):
// SQLite's "SQLITE-n:", and Oracle's "ORA-nnnnn:" (raised by the dialect's functions, and
// first when both head it). A code without a text of its own gets OUTRO, naming it; a
// message without a code is the client's own, found by the rows that are no kind.
Value mensagemErro(RoutineContext& c, const QVector<Value>& a) {
    // An empty message is returned unchanged; only the first line of a message is parsed for its
    // code.
    const QString raw = a[0].toString();
    if (raw.isEmpty()) return a[0];
    static const QRegularExpression engineHead(QStringLiteral("^SQLITE-(\\d+): "));
    static const QRegularExpression oraHead(QStringLiteral("^ORA-\\d{5}(?=:)"));
    static const QRegularExpression kindName(QStringLiteral("^[A-Z0-9_-]+$"));
    QString body = raw.section(u'\n', 0, 0), detail, code;
    QStringList kinds;
    // "SQLITE-2067: UNIQUE constraint failed: TAVRO_FIS__EMPRESA.CNPJ" gives code SQLITE-2067,
    // kind DUPLICADO and detail TAVRO_FIS.EMPRESA.CNPJ once erpNames rewrites it.
    if (const auto m = engineHead.match(body); m.hasMatch()) {
        code = m.captured(0).chopped(2);
        body = body.mid(m.capturedLength());
        kinds << sqliteKind(m.captured(1).toInt(), body, detail);
    }
    // The Oracle head is sought after any SQLite head has been cut off; its code is put first
    // among the kinds and the detail is cleared, so its text is shown without the constraint's
    // columns.
    if (const auto m = oraHead.match(body); m.hasMatch()) {
        code = m.captured(0);
        kinds.prepend(code);
        detail.clear();
    }
    QHash<QString, QString> texts;
    QList<std::pair<QString, QString>> ownMessages;
    db::Executor ex(c.connection());
    // Only rows with ORDEM above 0 are read, in ORDEM order. A pattern that looks like a kind name
    // becomes a keyed text, a later duplicate replacing an earlier one; any other pattern is kept
    // in order as a substring to look for.
    auto tr = c.connection().translate(QStringLiteral(
        "SELECT PADRAO, MENSAGEM FROM TAVRO.MENSAGEM_ERRO WHERE ORDEM > 0 ORDER BY ORDEM"));
    auto st = ex.openQuery(*tr, {});
    while (st->step()) {
        const QString pattern = st->columnValue(0).toString();
        const QString text = st->columnValue(1).toString();
        if (kindName.match(pattern).hasMatch())
            texts.insert(pattern, text);
        else
            ownMessages.append({pattern, text});
    }
    // The first kind with a text wins, so an ORA code outranks the SQLite kind found with it.
    for (const QString& kind : std::as_const(kinds))
        if (texts.contains(kind)) return Value::fromText(filled(texts.value(kind), detail));
    // A coded message with no text of its own gets OUTRO with the code as its detail, or comes
    // back raw when no OUTRO row exists.
    if (!code.isEmpty())
        return texts.contains(QStringLiteral("OUTRO"))
                   ? Value::fromText(filled(texts.value(QStringLiteral("OUTRO")), code))
                   : a[0];
    // An uncoded message is matched case-insensitively against the whole raw text, all lines
    // included; the first pattern in ORDEM order wins.
    for (const auto& [pattern, text] : std::as_const(ownMessages))
        if (raw.contains(pattern, Qt::CaseInsensitive)) return Value::fromText(text);
    return a[0];
}

// Both forms of the CNPJ: numeric, and alphanumeric (letters and digits in the first
// twelve places, numeric check digits); each character weighs its code minus 48.
bool cnpjValid(const QString& typed) {
    // Dots, slashes, hyphens and spaces are dropped and letters upper-cased, so formatted and bare
    // input check alike.
    QString s;
    for (QChar ch : typed) {
        if (ch == u'.' || ch == u'/' || ch == u'-' || ch.isSpace()) continue;
        s += ch.toUpper();
    }
    if (s.size() != 14) return false;
    for (int i = 0; i < 14; ++i) {
        const QChar ch = s[i];
        const bool digit = ch >= u'0' && ch <= u'9';
        const bool letter = ch >= u'A' && ch <= u'Z';
        if (i < 12 ? !(digit || letter) : !digit) return false;
    }
    // Fourteen identical characters pass the digit arithmetic, so they are refused here.
    if (s.count(s[0]) == 14) return false;
    // Weights run 2 to 9 from the right and start over at 2. A sum of 102 leaves 102 % 11 = 3,
    // giving the digit 11 - 3 = 8; remainders 0 and 1 give 0. A letter such as A weighs 65 - 48 =
    // 17.
    auto check = [&](int len) {
        int sum = 0, weight = 2;
        for (int i = len - 1; i >= 0; --i) {
            sum += (s[i].unicode() - 48) * weight;
            weight = weight == 9 ? 2 : weight + 1;
        }
        int dv = 11 - sum % 11;
        return dv >= 10 ? 0 : dv;
    };
    return check(12) == s[12].digitValue() && check(13) == s[13].digitValue();
}

// On a server the role is the server's: its function checks the password and lends the
// membership only for this SET ROLE, in one transaction no other session sees.
void setServerRole(RoutineContext& c, const QString& role, const QString& password) {
    // Opens a transaction only when none is open and then commits or rolls back only that one;
    // inside a caller's transaction the steps join it and leave it open.
    db::Connection& conn = c.connection();
    const bool own = !conn.inTransaction();
    if (own) conn.begin();
    // Binds the arguments to $1, $2 and so on and steps to the end, discarding any rows.
    auto call = [&](const char* sql, const QVector<Value>& args) {
        auto st = conn.prepare(QString::fromLatin1(sql));
        for (int i = 0; i < args.size(); ++i) st->bind(i + 1, args[i]);
        while (st->step()) {
        }
    };
    const Value name = Value::fromText(role.toUpper());
    // The membership is lent, the role set and the membership released in that order; a failure at
    // any step rolls back this routine's own transaction and rethrows.
    try {
        call("/* role */ SELECT \"TAVRO\".\"PKG_SEGURANCA__ATIVA_PAPEL\"($1, $2)",
             {name, Value::fromText(password)});
        conn.execute(QStringLiteral("SET ROLE %1").arg(db::quotedName(role.toUpper())));
        call("/* role */ SELECT \"TAVRO\".\"PKG_SEGURANCA__SOLTA_PAPEL\"($1)", {name});
    } catch (...) {
        if (own) conn.rollback();
        throw;
    }
    if (own) conn.commit();
}

// On SQLite the role must have a row in TAVRO.PAPEL and a stored hash; a role without a hash is
// always refused. ROLE is written to the session only after the password verifies.
void setRole(RoutineContext& c, const QString& role, const QString& password) {
    if (c.connection().driverName() == u"POSTGRESQL") return setServerRole(c, role, password);
    QVector<Value> r =
        c.query(QStringLiteral("SELECT NOME, SENHA_HASH FROM TAVRO.PAPEL WHERE NOME = :nome"),
                {Value::fromText(role.toUpper())});
    if (r.isEmpty())
        throw db::DbError(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role.toUpper()),
                          1919);
    const QByteArray hash = r[1].toString().toLatin1();
    const QByteArray pw = password.toUtf8();
    if (hash.isEmpty() || crypto_pwhash_str_verify(hash.constData(), pw.constData(),
                                                   (unsigned long long)pw.size()) != 0)
        throw db::DbError(QStringLiteral("ORA-01979: missing or invalid password for role '%1'")
                              .arg(role.toUpper()),
                          1979);
    c.session().setValue(QStringLiteral("ROLE"), Value::fromText(role.toUpper()));
}

// Role names are upper-cased and both values required. The hash comes from libsodium's interactive
// limits; a failure to compute it raises ORA-20011.
void defineRolePassword(RoutineContext& c, const QVector<Value>& a) {
    const QString role = a[0].toString().toUpper();
    const QByteArray pw = a[1].toString().toUtf8();
    if (role.isEmpty() || pw.isEmpty())
        throw db::DbError(QStringLiteral("ORA-20010: papel e senha são obrigatórios"), 20010);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, pw.constData(), (unsigned long long)pw.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw db::DbError(QStringLiteral("ORA-20011: memória insuficiente para proteger a senha"),
                          20011);
    const Value hashed = Value::fromText(QString::fromLatin1(hash));
    // Updates the role's hash, and inserts the role only when the update touched no row.
    if (c.execute(QStringLiteral("UPDATE TAVRO.PAPEL SET SENHA_HASH = :h WHERE NOME = :n"),
                  {hashed, Value::fromText(role)}) == 0)
        c.execute(QStringLiteral("INSERT INTO TAVRO.PAPEL (NOME, SENHA_HASH) VALUES (:n, :h)"),
                  {Value::fromText(role), hashed});
}

}  // namespace

// A missing or unreadable session value parses as an empty array, so the first call starts a new
// list; each later call appends to it.
void stageInconsistency(db::Connection& conn, double empresa, double chave, const QString& especie,
                        const QString& documento, const QString& descricao) {
    QJsonArray pending =
        QJsonDocument::fromJson(conn.session().value(kPendingKey).toString().toUtf8()).array();
    pending.append(QJsonObject{{"empresa", empresa},
                               {"chave", chave},
                               {"especie", especie},
                               {"documento", documento},
                               {"descricao", descricao}});
    conn.session().setValue(
        kPendingKey,
        Value::fromText(QString::fromUtf8(QJsonDocument(pending).toJson(QJsonDocument::Compact))));
}

// A second call finds GET_EMPRESA already registered and adds nothing.
void registerRoutines() {
    if (sodium_init() < 0)
        throw db::Error(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia"));
    auto& reg = db::RoutineRegistry::instance();
    if (reg.find(QStringLiteral("TAVRO.PKG_TAVRO.GET_EMPRESA"))) return;

    reg.add(procedure(
        "TAVRO.PKG_TAVRO.SET_EMPRESA", 1, 1, [](RoutineContext& c, const QVector<Value>& a) {
            // The company is kept as a float in the session; GET_EMPRESA returns an empty Value
            // until it is set.
            c.session().setValue(QStringLiteral("EMPRESA"), Value::fromFloat(a[0].toFloat()));
        }));
    reg.add(
        function("TAVRO.PKG_TAVRO.GET_EMPRESA", 0, 0, [](RoutineContext& c, const QVector<Value>&) {
            return c.session().value(QStringLiteral("EMPRESA"));
        }));
    reg.add(
        function("TAVRO.PKG_TAVRO.GET_NO_INSERT", 0, 0,
                 [](RoutineContext& c, const QVector<Value>&) { return right(c, "NO_INSERT"); }));
    reg.add(
        function("TAVRO.PKG_TAVRO.GET_NO_UPDATE", 0, 0,
                 [](RoutineContext& c, const QVector<Value>&) { return right(c, "NO_UPDATE"); }));
    reg.add(
        function("TAVRO.PKG_TAVRO.GET_NO_DELETE", 0, 0,
                 [](RoutineContext& c, const QVector<Value>&) { return right(c, "NO_DELETE"); }));
    reg.add(
        procedure("TAVRO.SET_NLS_PARAMETERS", 0, 0, [](RoutineContext& c, const QVector<Value>&) {
            c.session().setValue(QStringLiteral("NLS_DATE_FORMAT"),
                                 Value::fromText(QStringLiteral("DD/MM/YYYY")));
            // Numbers in the statements' texts keep a dot for the decimals (TO_NUMBER('12.5'),
            // TO_CHAR(n, '9G999D99')); the windows show them in the Brazilian way themselves.
            c.session().setValue(QStringLiteral("NLS_NUMERIC_CHARACTERS"),
                                 Value::fromText(QStringLiteral(".,")));
        }));
    reg.add(function("TAVRO.PKG_ERRO.MENSAGEM_ERRO", 1, 1, mensagemErro));

    // Inserts one row per staged entry dated SYSDATE. The list is not emptied here, so a later
    // call records the same entries again until ZERA_INCONSISTENCIA runs.
    reg.add(procedure(
        "TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, 0,
        [](RoutineContext& c, const QVector<Value>&) {
            const QJsonArray pending =
                QJsonDocument::fromJson(c.session().value(kPendingKey).toString().toUtf8()).array();
            for (const QJsonValue& v : pending) {
                const QJsonObject o = v.toObject();
                c.execute(
                    QStringLiteral(
                        "INSERT INTO TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, "
                        "DATA, CHAVE, "
                        "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:e, SYSDATE, :c, :s, :d, :x)"),
                    {Value::fromFloat(o["empresa"].toDouble()),
                     Value::fromFloat(o["chave"].toDouble()),
                     Value::fromText(o["especie"].toString()),
                     Value::fromText(o["documento"].toString()),
                     Value::fromText(o["descricao"].toString())});
            }
        }));
    reg.add(procedure("TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, 0,
                      [](RoutineContext& c, const QVector<Value>&) {
                          c.session().setValue(kPendingKey, Value());
                      }));
    // Stages one inconsistency of the next failed posting (tests and support tools).
    reg.add(procedure("TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_PENDENTE", 5, 5,
                      [](RoutineContext& c, const QVector<Value>& a) {
                          stageInconsistency(c.connection(), a[0].toFloat(), a[1].toFloat(),
                                             a[2].toString(), a[3].toString(), a[4].toString());
                      }));
    // Returns the number of direct children, not a yes or no.
    reg.add(function("TAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 1, 1,
                     [](RoutineContext& c, const QVector<Value>& a) {
                         return c.query(
                             QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIS.CONTA_CONTABIL WHERE "
                                            "CODIGO_CONTA_SUPERIOR = :conta"),
                             {a[0]})[0];
                     }));
    // Returns the text S for a valid CNPJ and N otherwise.
    reg.add(function("TAVRO_MAT.CNPJ", 1, 1, [](RoutineContext&, const QVector<Value>& a) {
        return Value::fromText(cnpjValid(a[0].toString()) ? QStringLiteral("S")
                                                          : QStringLiteral("N"));
    }));
    reg.add(procedure("TAVRO.PKG_SEGURANCA.DEFINE_SENHA_PAPEL", 2, 2, defineRolePassword));
    // Role changes on a connection are handed to setRole.
    reg.setRoleHandler(setRole);
}

}  // namespace erpdb
