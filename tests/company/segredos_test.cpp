// Secrets: no password or key reaches a log, the session handshake, an error message or a
// listing, and a role's password is kept only as its hash.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "company/list/empresa.h"
#include "erpdb/erpdb.h"
#include "forms/listagem.h"
#include "frame/frame_sql.h"
#include "module_fixture.h"

namespace {

using db::Value;

const QString kRole = QStringLiteral("TAVRO_CADASTRO");
const QStringList kSecrets = {QStringLiteral("Papel#Segredo-81"),
                              QStringLiteral("Errada#Segredo-27"), QStringLiteral("Uri#Segredo-55"),
                              QStringLiteral("Digitada#Segredo-64"),
                              QStringLiteral("chave de teste das senhas")};

QStringList& logged() {
    static QStringList lines;
    return lines;
}

QStringList holding(const QStringList& texts) {
    QStringList found;
    for (const QString& t : texts)
        for (const QString& s : kSecrets)
            if (t.contains(s)) found << t;
    return found;
}

class Segredos : public ModuleFixture {
protected:
    void SetUp() override {
        logged().clear();
        previousLog = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& m) { logged() << m; });
        ModuleFixture::SetUp();
    }
    void TearDown() override {
        ModuleFixture::TearDown();
        qInstallMessageHandler(previousLog);
        EXPECT_EQ(holding(logged()), QStringList());
    }
    QtMessageHandler previousLog = nullptr;
};

TEST_F(Segredos, NoPasswordOrKeyReachesTheHandshakeAnErrorOrAListing) {
    const QString& rolePassword = kSecrets[0];
    const QString& wrong = kSecrets[1];
    // A role's password: only its salted hash is stored.
    db::Executor(*host).execute("BEGIN TAVRO.PKG_SEGURANCA.DEFINE_SENHA_PAPEL(:p, :s); END;",
                                {Value::fromText(kRole), Value::fromText(rolePassword)});
    const QString hash =
        cell("select senha_hash from tavro.papel where nome = 'TAVRO_CADASTRO'").toString();
    EXPECT_FALSE(hash.isEmpty());
    EXPECT_EQ(holding({hash}), QStringList());

    // The handshake names the server without the password of its address.
    erpdb::writeSessionHandshake(
        *host, "postgresql://ana:" + kSecrets[2] + "@servidor/erp?password=" + kSecrets[2], "ANA",
        1, 1);
    db::Query rows;
    rows.setSqlText("select c_value from tavro.tavro_session where name like '*BDE*%'");
    QStringList handshake;
    for (rows.open(); !rows.eof(); rows.next()) handshake << rows.field(0)->asString();
    EXPECT_EQ(handshake.size(), 7);
    EXPECT_EQ(holding(handshake), QStringList());
    EXPECT_TRUE(handshake.contains("postgresql://ana@servidor/erp"))
        << handshake.join('|').toStdString();
    exec("delete tavro.tavro_session where name like '*BDE*%'");

    // A role enabled with a wrong password is refused by a message that does not repeat it;
    // the right one goes through.
    const auto setRole = [](const QString& password) {
        return ui::guarded([&] {
            db::Query q;
            q.setSqlText(frame::SqlSetRole(kRole, password));
            q.execSql();
        });
    };
    EXPECT_FALSE(setRole(wrong));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(holding(errors), QStringList());
    EXPECT_TRUE(setRole(rolePassword));
    EXPECT_EQ(errors.size(), 1);

    // The company's passwords, typed or scrambled, are fields of no listing.
    exec("update tavro_fis.empresa set senha_faturamento = '" + kSecrets[3] + "', senha_pdv = '" +
         kSecrets[3] + "', senha_sintegra = '" + kSecrets[3] + "' where codigo_empresa = 1");
    company::TF_Empresa lista;
    lista.show();
    forms::TF_Listagem r;
    r.CriaRelatorio(lista.DBGrid1);
    for (const report::Band::Kind kind :
         {report::Band::Kind::PageHeader, report::Band::Kind::ColumnHeader,
          report::Band::Kind::Detail, report::Band::Kind::PageFooter})
        for (const report::Element& e : r.band(kind).elements) {
            EXPECT_FALSE(e.field.contains("SENHA", Qt::CaseInsensitive)) << e.field.toStdString();
            EXPECT_EQ(holding({e.text}), QStringList());
        }
    EXPECT_EQ(holding(asked), QStringList());
}

}  // namespace
