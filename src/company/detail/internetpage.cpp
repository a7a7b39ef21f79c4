// Page "Parâmetros Internet": the company's mailboxes with their passwords, and the proxy.
#include "internetpage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "company/list/empresa.h"
#include "empresadetalhe.h"
#include "empresadetalhe_sql.h"
#include "ui/translation.h"

namespace company {

namespace {

// A mailbox's "Gravar Senha" switch and password, on the mailbox's line.
struct SenhaPanel {
    // The panel holds both controls. It is what gets placed on the row and what gets shown or
    // hidden.
    QWidget* panel;
    ui::DBCheckBox* grava;
    ui::DBEdit* senha;
};

// The check and the password edit are built inside a borderless horizontal panel, with the edit
// taking the spare width. All three are returned, so a caller keeps only what it needs.
SenhaPanel senhaPanel(const PageBuilder& b, QWidget* parent, const char* panel, const char* check,
                      const char* checkColumn, const char* password, const char* passwordColumn) {
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(panel));
    auto* h = new QHBoxLayout(p);
    // With no margins, the panel lines up with the plain edits of the other rows.
    h->setContentsMargins(0, 0, 0, 0);
    ui::DBCheckBox* c = b.check(p, check, ui::tx("Gravar Senha"), checkColumn);
    ui::DBEdit* e = b.password(p, password, passwordColumn);
    h->addWidget(c);
    h->addWidget(e, 1);
    return {p, c, e};
}

}  // namespace

// The e-mail group is placed above the internet group. The trailing stretch keeps both groups at
// the top of the page.
InternetPage::InternetPage(TF_EmpresaDetalhe* janela, QWidget* page) : DetalhePage(janela) {
    auto* box = new QVBoxLayout(page);
    auto* mail = new QGroupBox(ui::tx("E-mail"), page);
    box->addWidget(mail);
    buildEmail(mail);
    auto* internet = new QGroupBox(ui::tx("Internet"), page);
    box->addWidget(internet);
    box->addStretch(1);
    buildProxy(internet);
}

// Left: addresses and ports; right: the authentication switch and the password panels.
void InternetPage::buildEmail(QWidget* mail) {
    const PageBuilder& b = builder();
    Rows rows(mail);
    rows.add(ui::tx("SMTP"), b.edit(mail, "DBEdit40", "SMTP"));
    ui::DBEdit* porta = b.edit(mail, "DBEdit41", "PORTA");
    ui::DBCheckBox* ssl = b.check(mail, "DBCheckBox12", ui::tx("Possui conexão segura ( SSL )"),
                                  "POSSUI_CONEXAO_SEGURA_SSL");
    // The SSL switch takes the fourth slot of the row, with an empty caption, beside the port.
    rows.add(ui::tx("Porta SMTP"), porta, {}, ssl);
    ui::DBEdit* pop3 = b.edit(mail, "DBEdit71", "POP3");
    ui::DBCheckBox* tls = b.check(mail, "DBCheckBox13", ui::tx("Possui conexão segura ( TLS )"),
                                  "POSSUI_CONEXAO_SEGURA_TLS");
    rows.add(ui::tx("Porta POP3"), pop3, {}, tls);
    dbCheckServidorAutenticado =
        b.check(mail, "dbCheckServidorAutenticado", ui::tx("Servidor Autenticado"),
                "UTILIZA_AUTENTICACAO_SERVIDOR");
    dbCheckServidorAutenticado->onClick = [this](QWidget*) { dbCheckServidorAutenticadoClick(); };
    // The empty widget fills the field slot, so the authentication switch sits in the same column
    // as the SSL and TLS switches.
    rows.add({}, new QWidget(mail), {}, dbCheckServidorAutenticado);
    ui::DBEdit* compras = b.edit(mail, "DBEdit42", "E_MAIL_COMPRADOR");
    // Only the panel is kept. Its password edit is found later by column, as avisaSenhasIlegiveis
    // does through editOf.
    pnlAutenticacaoCompra =
        senhaPanel(b, mail, "pnlAutenticacaoCompra", "dbCheckGravaSenha",
                   "GRAVAR_SENHA_AUTENTICACAO", "dbSenhaAutenticacao", "SENHA_AUTENTICACAO")
            .panel;
    rows.add(ui::tx("E-Mail Setor Compras"), compras, {}, pnlAutenticacaoCompra);
    ui::DBEdit* financeiro = b.edit(mail, "DBEdit65", "EMAIL_FINANCEIRO");
    pnlAutenticacaoFinanc = senhaPanel(b, mail, "pnlAutenticacaoFinanc", "DBCheckBox5",
                                       "GRAVAR_SENHA_FINANC", "DBEdit72", "SENHA_FINANC")
                                .panel;
    rows.add(ui::tx("E-Mail Setor Financeiro"), financeiro, {}, pnlAutenticacaoFinanc);
    ui::DBEdit* faturamento = b.edit(mail, "DBEdit79", "MAIL_FATURAMENTO_SAIDA");
    pnlAutenticacaoFaturamento =
        senhaPanel(b, mail, "pnlAutenticacaoFaturamento", "DBCheckBox11",
                   "GRAVAR_SENHA_FATURAMENTO", "DBEdit80", "SENHA_FATURAMENTO")
            .panel;
    rows.add(ui::tx("E-Mail Faturamento Saída"), faturamento, {}, pnlAutenticacaoFaturamento);
    edtEmailPontoDeVenda = b.edit(mail, "edtEmailPontoDeVenda", "EMAIL_PDV");
    // For the point-of-sale mailbox, every part is kept, because mostraEmailPontoDeVenda shows or
    // hides each one.
    const SenhaPanel pdv = senhaPanel(b, mail, "pnlEmailPontoDeVenda", "cbEmailPontoDeVenda",
                                      "GRAVAR_SENHA_PDV", "edtSenhaEmailPontoDeVenda", "SENHA_PDV");
    pnlEmailPontoDeVenda = pdv.panel;
    cbEmailPontoDeVenda = pdv.grava;
    edtSenhaEmailPontoDeVenda = pdv.senha;
    // rows.add returns the label in .first, and that label is hidden along with the rest.
    lblEmailPontoDeVenda =
        rows.add(ui::tx("E-Mail Ponto de Venda"), edtEmailPontoDeVenda, {}, pnlEmailPontoDeVenda)
            .first;
    lblEmailPontoDeVenda->setObjectName(QStringLiteral("lblEmailPontoDeVenda"));
}

// The proxy switch enables or disables the proxy, user and password edits. Host and port are not
// among them and stay enabled.
void InternetPage::buildProxy(QWidget* internet) {
    const PageBuilder& b = builder();
    Rows net(internet);
    DBCheckBox2 = b.check(internet, "DBCheckBox2", ui::tx("Utiliza Proxy"), "UTILIZA_PROXY");
    DBCheckBox2->onClick = [this](QWidget*) { DBCheckBox2Click(); };
    net.wide(DBCheckBox2);
    DBEdit46 = b.edit(internet, "DBEdit46", "PROXY");
    net.add(ui::tx("Proxy"), DBEdit46);
    DBEdit47 = b.edit(internet, "DBEdit47", "USUARIO_SINTEGRA");
    DBEdit48 = b.password(internet, "DBEdit48", "SENHA_SINTEGRA");
    net.add(ui::tx("Usuário"), DBEdit47, ui::tx("Senha"), DBEdit48);
    ui::DBEdit* host = b.edit(internet, "DBEdit49", "HOST");
    // The host is typed in lower case.
    host->setCharCase(ui::DBEdit::CharCase::Lower);
    net.add(ui::tx("Host"), host, ui::tx("Porta"), b.edit(internet, "DBEdit50", "PORTA_INTERNET"));
}

// ---------------------------------------------------------------------------------------
// Rules of the page

// Enabled with the window colour, or disabled with the menu colour.
void InternetPage::habilitaProxy(bool on) {
    // Enabled edits get the window colour and disabled ones the menu colour, through fundo.
    for (ui::DBEdit* e : {DBEdit46, DBEdit47, DBEdit48}) {
        e->setEnabled(on);
        fundo(e, on);
    }
}

void InternetPage::DBCheckBox2Click() {
    const bool proxy = DBCheckBox2->isChecked();
    habilitaProxy(proxy);
    // Only a record being edited loses them: opening a company never changes it.
    if (!proxy && ds()->editing())
        for (const char* c : {"PROXY", "USUARIO_SINTEGRA", "SENHA_SINTEGRA"})
            row()->fieldByName(QLatin1String(c))->clear();
}

// A password stored under another key shows as an empty field that says so: typing a new
// one replaces it, leaving the field empty keeps it.
void InternetPage::avisaSenhasIlegiveis() {
    // Only the purchasing and financial passwords are checked. The billing and point-of-sale
    // passwords get no warning here.
    for (const char* coluna : {"SENHA_AUTENTICACAO", "SENHA_FINANC"}) {
        ui::DBEdit* e = janela()->editOf(QLatin1String(coluna));
        const bool ilegivel = lista()->senhaIlegivel(QLatin1String(coluna));
        // An empty placeholder and tooltip remove any warning left by a company shown earlier.
        e->setPlaceholderText(ilegivel ? ui::tx("Senha não pode ser lida nesta estação")
                                       : QString());
        e->setToolTip(ilegivel ? ui::tx("A senha gravada foi cifrada com outra chave e "
                                        "não pode ser lida nesta estação. Ela será "
                                        "mantida; digite uma nova senha para substituí-la.")
                               : QString());
    }
}

// The purchasing and financial password panels follow the switch. The billing panel is always
// shown, whatever the switch says.
void InternetPage::dbCheckServidorAutenticadoClick() {
    const bool autenticado = dbCheckServidorAutenticado->isChecked();
    pnlAutenticacaoCompra->setVisible(autenticado);
    pnlAutenticacaoFinanc->setVisible(autenticado);
    pnlAutenticacaoFaturamento->setVisible(true);
}

// The point-of-sale mailbox only for a company with point-of-sale parameters.
void InternetPage::mostraEmailPontoDeVenda() {
    // The query is keyed by the current company's code. A single row returned is enough to show
    // the point-of-sale mailbox.
    db::Query pdv;
    pdv.setDatabaseName(QStringLiteral("Data_Base"));
    pdv.setSql(SqlPontoDeVenda());
    pdv.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    pdv.open();
    const bool pontoDeVenda = !pdv.isEmpty();
    // The list is typed explicitly because it mixes a label, edits, a check box and a panel.
    for (QWidget* w : std::initializer_list<QWidget*>{lblEmailPontoDeVenda, edtEmailPontoDeVenda,
                                                      edtSenhaEmailPontoDeVenda,
                                                      cbEmailPontoDeVenda, pnlEmailPontoDeVenda})
        w->setVisible(pontoDeVenda);
}

}  // namespace company
