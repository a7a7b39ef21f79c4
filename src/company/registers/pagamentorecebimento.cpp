/*
 * Builds the dialog of eight ledger-account lookups, four for payments and four for receipts; each
 * is an edit, a search button and a description, all bound to the company record. The kLinhas
 * table drives both lookupEntries and the constructor's loop, so names, columns and rows come from
 * one place. Every way out (OK, closing the window, Esc) runs through ValidaContas. It checks each
 * filled account against the database, commits the focused edit and then closes. closeEvent and
 * reject send their exits into the same check, and fechando_ and aprovado_ keep it from running
 * twice for one exit. Each explicit show describes the accounts again.
 */
#include "pagamentorecebimento.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QShowEvent>

#include "pagamentorecebimento_sql.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

namespace {

// One row: the company column holding the account, the object names of its edit, button and
// description, and the column holding the description.
struct Linha {
    const char* coluna;
    const char* edit;
    const char* botao;
    const char* texto;
    const char* descricao;
};

// Top to bottom: the four of the payments, then the four of the receipts.
const Linha kLinhas[8] = {
    {"PAGAMENTO_ACRESCIMO1", "DBEdit1", "b_pgto_acres1", "DBText1", "DESCRICAO_PGTO_ACRES1"},
    {"PAGAMENTO_ACRESCIMO2", "DBEdit2", "b_pgto_acres2", "DBText2", "DESCRICAO_PGTO_ACRES2"},
    {"PAGAMENTO_DESCONTO1", "DBEdit3", "b_pgto_desc1", "DBText3", "DESCRICAO_PGTO_DESC1"},
    {"PAGAMENTO_DESCONTO2", "DBEdit4", "b_pgto_desc2", "DBText4", "DESCRICAO_PGTO_DESC2"},
    {"RECEBIMENTO_ACRESCIMO1", "DBEdit5", "b_rec_acres1", "DBText5", "DESCRICAO_REC_ACRES1"},
    {"RECEBIMENTO_ACRESCIMO2", "DBEdit6", "b_rec_acres2", "DBText6", "DESCRICAO_REC_ACRES2"},
    {"RECEBIMENTO_DESCONTO1", "DBEdit7", "b_rec_desc1", "DBText7", "DESCRICAO_REC_DESC1"},
    {"RECEBIMENTO_DESCONTO2", "DBEdit8", "b_rec_desc2", "DBText8", "DESCRICAO_REC_DESC2"},
};

}  // namespace

// One entry per kLinhas row, in the same order. The table, key, condition and search are shared by
// all eight; only the names and the two columns differ.
QList<LookupEntry> TF_EmpresaDetalhePagamentoRecebimento::lookupEntries() {
    QList<LookupEntry> entries;
    for (const Linha& l : kLinhas)
        entries << LookupEntry{
            l.edit,
            l.botao,
            l.texto,
            {.codeColumn = QLatin1String(l.coluna),
             .tabela = QStringLiteral("TAVRO_FIS.Conta_Contabil"),
             .campo = QStringLiteral("Descricao"),
             .chave = QStringLiteral("conta"),
             .condicao = [](const LookupScope&) { return SqlCondicaoContaPagamento(); },
             .descriptionColumn = QLatin1String(l.descricao),
             .search = [](const LookupScope&) { return SqlPesquisaContaPagamento(); }}};
    return entries;
}

TF_EmpresaDetalhePagamentoRecebimento::TF_EmpresaDetalhePagamentoRecebimento(
    ui::DataSource* DS_Empresa, QWidget* parent)
    : forms::TFilter(parent) {
    setObjectName(QStringLiteral("F_EmpresaDetalhePagamentoRecebimento"));
    setWindowTitle(ui::tx("Pagamentos/Recebimentos"));
    resize(476, 277 + Panel_ToolBar->sizeHint().height());
    // Nothing to cancel here: the company's own window saves or discards these columns.
    B_Cancela->setEnabled(false);
    B_Cancela->setVisible(false);
    // OK is the account check, which closes; the base's plain close would check again.
    QObject::disconnect(B_OK, &QToolButton::clicked, this, nullptr);
    ui::on(B_OK, &QToolButton::clicked, this, [this](bool) { ValidaContas(); });

    GroupBox1 = new QGroupBox(ui::tx("Pagamentos"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2 = new QGroupBox(ui::tx("Recebimentos"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // Pointers to the members, so index i fills Label(i+1), DBEdit(i+1) and the rest in kLinhas
    // order.
    QLabel** labels[8] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8};
    ui::DBEdit** edits[8] = {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4,
                             &DBEdit5, &DBEdit6, &DBEdit7, &DBEdit8};
    ui::SpeedButton** buttons[8] = {&b_pgto_acres1, &b_pgto_acres2, &b_pgto_desc1, &b_pgto_desc2,
                                    &b_rec_acres1,  &b_rec_acres2,  &b_rec_desc1,  &b_rec_desc2};
    ui::DBText** texts[8] = {&DBText1, &DBText2, &DBText3, &DBText4,
                             &DBText5, &DBText6, &DBText7, &DBText8};
    const QList<LookupEntry> entries = lookupEntries();
    // The same four rows in each group.
    const QString legendas[4] = {ui::tx("Acréscimo 1"), ui::tx("Acréscimo 2"), ui::tx("Desconto 1"),
                                 ui::tx("Desconto 2")};
    for (int i = 0; i < 8; ++i) {
        const LookupEntry& entry = entries[i];
        // Rows 0 to 3 go to Pagamentos, 4 to 7 to Recebimentos.
        QGroupBox* box = i < 4 ? GroupBox1 : GroupBox2;
        // The first row of a box makes its grid, and the later rows reuse the one made here.
        auto* grid =
            box->layout() ? static_cast<QGridLayout*>(box->layout()) : new QGridLayout(box);
        // Column 3, the description, takes the spare width.
        grid->setColumnStretch(3, 1);
        // For example i = 5 gives row 1 of Recebimentos, captioned "Acréscimo 2", with DBEdit6 and
        // b_rec_acres2.
        const int row = i % 4;
        auto* label = *labels[i] = new QLabel(legendas[i % 4], box);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto* edit = *edits[i] = new ui::DBEdit(box);
        edit->setObjectName(QLatin1String(entry.editName));
        edit->setFixedWidth(90);
        edit->bind(DS_Empresa, entry.def.codeColumn);
        label->setBuddy(edit);
        auto* button = *buttons[i] = new ui::SpeedButton(box);
        button->setObjectName(QLatin1String(entry.buttonName));
        button->setText(QStringLiteral("..."));
        button->setFixedSize(21, 21);
        auto* text = *texts[i] = new ui::DBText(box);
        text->setObjectName(QLatin1String(entry.textName));
        text->bind(DS_Empresa, entry.def.descriptionColumn);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(button, row, 2);
        grid->addWidget(text, row, 3);
        // Kept in kLinhas order: ValidaContas walks this array backwards.
        edits_[size_t(i)] = edit;
        lookups_[size_t(i)] = new LookupField(edit, button, entry.def, DS_Empresa);
        // The lookup also fills this description control.
        lookups_[size_t(i)]->setText(text);
    }
    body()->addWidget(GroupBox1);
    body()->addWidget(GroupBox2, 1);
}

void TF_EmpresaDetalhePagamentoRecebimento::showEvent(QShowEvent* e) {
    forms::TFilter::showEvent(e);
    // Only for shows the program asks for, not spontaneous ones from the window system; guarded,
    // so an exception in FormShow does not leave the event.
    if (!e->spontaneous()) ui::guarded([this] { FormShow(); });
}

void TF_EmpresaDetalhePagamentoRecebimento::FormShow() {
    DBEdit1->setFocus();
    // Described again: an account may have changed since the list was read.
    for (LookupField* l : lookups_) l->exit();
}

void TF_EmpresaDetalhePagamentoRecebimento::ValidaContas() {
    // A query of its own on Data_Base, opened again for each account it checks.
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(SqlValidaContaPagamento());
    // Last to first: of several wrong accounts, the one lowest on the window is told.
    for (auto it = edits_.rbegin(); it != edits_.rend(); ++it) {
        ui::DBEdit* edit = *it;
        // Reads the edit's text, not the field, so a number typed and not yet left is checked too.
        const QString conta = edit->text();
        if (conta.trimmed().isEmpty()) continue;
        q.close();
        q.paramByName(QStringLiteral("CONTA")).setAsString(conta);  // any company's account
        q.open();
        QString problema;
        // No row means the account is not registered, and ATIVA 0 means it is inactive.
        if (q.isEmpty())
            problema = ui::tx("Conta Contábil %1 não cadastrada! Favor verificar.");
        else if (q.fieldByName(QStringLiteral("ATIVA"))->asFloat() == 0)
            problema = ui::tx("Conta Contábil %1 inativa! Favor verificar.");
        if (problema.isEmpty()) continue;
        ui::Dialogs::information(ui::translated(problema).arg(conta));
        // Focus moves only when the edit can take it; the Abort that follows stops the exit in
        // every case.
        if (edit->isVisible() && edit->isEnabled()) edit->setFocus();
        throw db::Abort();
    }
    // A number typed and not left yet goes into the record too, with its description;
    // blanks, which the check skips, mean no account.
    for (LookupField* l : lookups_) {
        ui::DBEdit* edit = l->edit();
        // Only the focused edit: the others have already gone through their own exit.
        if (edit != focusWidget()) continue;
        // A number erased and not yet left clears the field, so the record holds no account;
        // anything else is written as typed.
        if (edit->isModified() && edit->text().trimmed().isEmpty()) {
            if (db::Field* f = edit->field()) f->clear();
        } else {
            edit->commitText();
        }
        l->exit();
    }
    // Inside closeEvent the close is already under way; calling close() again would start it over.
    if (fechando_) return;  // a closing under way goes on by itself
    // Tells the closeEvent that close() triggers that the check has passed, so it does not run
    // again.
    aprovado_ = true;
    close();
}

// fechando_ marks the closing, so ValidaContas returns instead of closing and reject goes to the
// base. aprovado_ is reset at once, so the next close is checked again.
void TF_EmpresaDetalhePagamentoRecebimento::closeEvent(QCloseEvent* e) {
    fechando_ = true;
    const bool ok = aprovado_ || ui::guarded([this] { ValidaContas(); });
    aprovado_ = false;
    if (ok)
        forms::TFilter::closeEvent(e);  // rejects, which hides the window
    else
        e->ignore();
    fechando_ = false;
}

// The base's closeEvent rejects. While closing, this goes straight to the base to hide the window;
// any other call goes through close(), where the accounts are checked.
void TF_EmpresaDetalhePagamentoRecebimento::reject() {
    // Esc: the same way out as closing the window, accounts checked.
    if (fechando_)
        forms::TFilter::reject();
    else
        close();
}

}  // namespace company
