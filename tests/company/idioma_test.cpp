// The windows in the user's language: the host's LANGUAGE through DBSync, then the company
// list, the detail window, a lookup, the filter and the error window in Spanish and English,
// with no caption left without its translation; back to Portuguese without a restart.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "detalhe_fixture.h"
#include "forms/filtro.h"
#include "frame/erro.h"
#include "ui/language.h"
#include "ui/translation.h"

QT_BEGIN_NAMESPACE
// Failures name the texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using company::TF_EmpresaDetalhe;

struct Idioma {
    int language;
    const char* novo;         // the list's first button
    const char* razaoSocial;  // a grid title and the detail's label
    const char* dados;        // the detail's first tab
    const char* filtro;       // the filter window's title
    const char* contendo;     // the lookup's first operator
};
void PrintTo(const Idioma& i, std::ostream* os) {
    *os << "LANGUAGE " << i.language;
}

class ComIdioma : public DetalheFixture {
protected:
    void TearDown() override {
        ui::LanguageDispatcher::instance().setLanguage(1);
        DetalheFixture::TearDown();
    }
    // The host's handshake names the language; DBSync takes it.
    void useLanguage(const QString& language) {
        db::Executor(*host).execute(
            "insert into tavro.tavro_session (name, c_value, n_value) values "
            "('*BDE*LANGUAGE', :v, 1)",
            {db::Value::fromText(language)});
        DBSync(0, reinterpret_cast<quintptr>(static_cast<db::Connection*>(host.get())), 0);
    }
};

class Idiomas : public ComIdioma, public ::testing::WithParamInterface<Idioma> {
protected:
    void SetUp() override {
        ComIdioma::SetUp();
        lista.reset();
        useLanguage(QString::number(GetParam().language));
        lista = std::make_unique<company::TF_Empresa>();
        lista->show();
    }
    // The title a grid paints over a column.
    static QString title(const ui::DBGrid* grid, const char* column) {
        for (int c = 0; c < grid->dataModel()->columnCount(); ++c)
            if (grid->column(c).field == QLatin1String(column))
                return grid->dataModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return QString();
    }
    static void noneUntranslated(QWidget* w) {
        EXPECT_EQ(ui::untranslatedCaptions(w), QStringList()) << w->objectName().toStdString();
    }
};

TEST_P(Idiomas, TheListTheDetailALookupTheFilterAndTheErrorWindowSpeakIt) {
    const Idioma& p = GetParam();
    EXPECT_EQ(lista->B_Novo->text(), p.novo);
    EXPECT_EQ(title(lista->DBGrid1, "RAZAO_SOCIAL"), p.razaoSocial);
    noneUntranslated(lista.get());

    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        EXPECT_EQ(d->Label2->text(), p.razaoSocial);
        EXPECT_EQ(d->PageControl1->tabText(0), p.dados);
        noneUntranslated(d);
        // The state's lookup, opened with F3 as a user does.
        QString lookupTitle, operador, operadorSql;
        QStringList lookupMissing;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (auto* search =
                    qobject_cast<forms::TF_PesquisaGlobal2*>(QApplication::activeModalWidget())) {
                look.stop();
                lookupTitle = search->windowTitle();
                // Shown in the language, written into the statement as it stands.
                operador = search->ComboBox2->itemText(0);
                operadorSql = search->ComboBox2->itemData(0).toString();
                lookupMissing = ui::untranslatedCaptions(search);
                search->B_Cancela->click();
            }
        });
        look.start(10);
        d->lookup("UF")->edit()->setFocus();
        QTest::keyClick(d->lookup("UF")->edit(), Qt::Key_F3);
        look.stop();
        EXPECT_FALSE(lookupTitle.isEmpty());
        EXPECT_EQ(lookupMissing, QStringList());
        EXPECT_EQ(operador, p.contendo);
        EXPECT_EQ(operadorSql, "Contendo");
        // A refused save turns to its page, found by its caption in the user's language,
        // and says why in that language.
        field("GERA_AJUSTE_DIFAL_E110")->setAsInteger(1);
        for (const char* alvo : {"GERA_OUTROS_CRED_DIFAL_E110", "GERA_OUTROS_DEB_DIFAL_E110",
                                 "GERA_EXTRA_APURACAO_DIFAL_E110"})
            field(alvo)->setAsInteger(0);
        d->PageControl1->setCurrentIndex(0);
        d->B_Grava->click();
        EXPECT_TRUE(d->PageControl1->currentWidget()->isAncestorOf(d->efd()->PageControl3));
        EXPECT_EQ(d->efd()->PageControl3->tabText(d->efd()->PageControl3->currentIndex()),
                  ui::translated("Diferencial de Alíquota"));
        EXPECT_FALSE(asked.isEmpty() || asked.last().contains("Quando marcar"));
    });

    whileModalOf<forms::TF_FiltroGlobal>(
        [&](forms::TF_FiltroGlobal* f) {
            EXPECT_EQ(f->windowTitle(), p.filtro);
            noneUntranslated(f);
        },
        [&] { lista->B_Filtro->click(); });

    frame::TF_Erro erro;
    erro.show();
    noneUntranslated(&erro);
}

INSTANTIATE_TEST_SUITE_P(
    Idioma, Idiomas,
    ::testing::Values(Idioma{2, "&Nuevo", "Razón Social", "Datos", "Filtro", "Contiene"},
                      Idioma{3, "&New", "Legal name", "Data", "Filter", "Contains"}),
    [](const auto& info) {
        return info.param.language == 2 ? std::string("Espanhol") : std::string("Ingles");
    });

// The open windows follow a change of language at once, and Portuguese (1, or a value that
// is not a number) brings back the texts as written.
using TrocaDeIdioma = ComIdioma;

TEST_F(TrocaDeIdioma, OpenWindowsFollowTheLanguageAndPortugueseRestoresTheirTexts) {
    auto& idioma = ui::LanguageDispatcher::instance();
    useLanguage("3");
    EXPECT_EQ(lista->B_Novo->text(), "&New");
    EXPECT_EQ(lista->B_Novo->toolTip(), "Creates a new record");
    // A caption that code sets afterwards is translated from then on.
    lista->B_Novo->setText("&Novo");
    ui::translateWindow(lista.get());
    EXPECT_EQ(lista->B_Novo->text(), "&New");
    idioma.setLanguage(2);
    EXPECT_EQ(lista->B_Novo->text(), "&Nuevo");
    useLanguage("x");  // not a number: Portuguese
    EXPECT_EQ(lista->B_Novo->text(), "&Novo");
    EXPECT_EQ(lista->B_Novo->toolTip(), "Cria um novo registro");
    // A message is shown in the language too.
    idioma.setLanguage(3);
    ui::Dialogs::confirm(ui::tx("Cria um novo registro"));
    EXPECT_EQ(asked.last(), "Creates a new record");
}

}  // namespace
