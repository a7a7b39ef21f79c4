// The detail window on small screens: it opens wholly on the screen in every language, can
// be made as small as its designed size, and every control of every page is reached by the
// keyboard there (its page scrolls to it). The keys that turn pages work from any control
// and never change a drop-down's value.
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "company/detalhe_fixture.h"
#include "ui/language.h"

namespace {

using company::TF_EmpresaDetalhe;

const QSize kDesenho(718, 701);

class Tela : public DetalheFixture, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        ui::LanguageDispatcher::instance().setLanguage(1);
        DetalheFixture::TearDown();
    }
};

// Every innermost page of the window, shown in turn by the same key a user presses.
QList<QWidget*> everyPage(TF_EmpresaDetalhe* d) {
    QList<QWidget*> pages;
    for (int i = 0; i < 60; ++i) {
        QWidget* shown = d->PageControl1->currentWidget();
        for (QTabWidget* t = shown->findChild<QTabWidget*>(); t;
             t = t->currentWidget()->findChild<QTabWidget*>())
            shown = t->currentWidget();
        if (pages.contains(shown)) break;
        pages << shown;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    }
    return pages;
}

// The caption of the tab that shows `page` (a page, or the content of a scrolled one).
QString caption(QWidget* page) {
    for (QWidget* w = page; w && w->parentWidget(); w = w->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
            t && t->indexOf(w) >= 0)
            return t->tabText(t->indexOf(w));
    return {};
}

TEST_P(Tela, TheWindowFitsAndEveryControlIsReachedByTheKeyboard) {
    ui::LanguageDispatcher::instance().setLanguage(GetParam());
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        const QRect tela = d->screen()->availableGeometry();
        EXPECT_TRUE(tela.contains(d->frameGeometry())) << tela.width() << 'x' << tela.height();
        EXPECT_LE(d->minimumSizeHint().width(), kDesenho.width());
        EXPECT_LE(d->minimumSizeHint().height(), kDesenho.height());
        d->resize(kDesenho.boundedTo(tela.size()));
        QApplication::processEvents();
        const QList<QWidget*> pages = everyPage(d);
        // Every page in screen order, inner pages and the sheets of the fiscal settings among
        // them (the company has neither Fundersul nor Fundepec).
        QStringList captions;
        for (QWidget* p : pages) captions << caption(p);
        if (GetParam() == 1) {
            EXPECT_EQ(captions.join(" | ").toStdString(),
                      "Dados | Conta Contábil | CISP | SERASA | Parâmetros Agrícolas | Parâmetros "
                      "Vendas | Parâmetros Materiais | Contabilidade | Nova Gia | Prosoft | "
                      "Registro Prestação Serviço | PIS/COFINS | Registro 1601 | Diferencial de "
                      "Alíquota | Portaria CAT 66/2018 | Benefício Fiscal ICMS | Parâmetros "
                      "Internet | Substituto Tributário");
        }
        int reached = 0;
        for (QWidget* page : pages) {
            // The page shown again by the path everyPage took.
            for (QWidget* w = page; w != d; w = w->parentWidget())
                if (auto* t = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                    t->setCurrentWidget(w);
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
                    continue;
                if (qobject_cast<QScrollArea*>(w) || qobject_cast<QTabWidget*>(w)) continue;
                w->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                const QRect inWindow(w->mapTo(d, QPoint(0, 0)), w->size());
                EXPECT_TRUE(d->rect().contains(inWindow.center()))
                    << w->objectName().toStdString() << " of " << page->objectName().toStdString();
                EXPECT_FALSE(w->visibleRegion().isEmpty()) << w->objectName().toStdString();
                ++reached;
            }
        }
        EXPECT_GT(reached, 100);
    });
}

INSTANTIATE_TEST_SUITE_P(Idiomas, Tela, ::testing::Values(1, 2, 3));

TEST_F(Tela, PageKeysTurnPagesFromADropDownWithoutChangingIt) {
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->dados()->DBLookupComboBox1->setFocus();
        const QString ramo = field("RAMO_ATIVIDADE")->asString();
        QTest::keyClick(d->dados()->DBLookupComboBox1, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(d->PageControl1->currentIndex(), 1);
        EXPECT_EQ(field("RAMO_ATIVIDADE")->asString(), ramo);
        // The first control of the page shown has the focus.
        EXPECT_TRUE(d->PageControl1->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(d->PageControl1->currentIndex(), d->PageControl1->count() - 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(d->PageControl1->currentIndex(), 0);
        // Ctrl+Tab goes through the inner pages of a page before the next page.
        d->PageControl1->setCurrentIndex(1);
        d->financeiros()->pgParam->setCurrentIndex(0);
        d->dados()
            ->DBLookupComboBox1->setFocus();  // hidden now: the keys still act on the pages shown
        QTest::keyClick(d, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d->PageControl1->currentIndex(), 1);
        EXPECT_EQ(d->financeiros()->pgParam->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(d->financeiros()->pgParam->currentIndex(), 0);
    });
}

}  // namespace
