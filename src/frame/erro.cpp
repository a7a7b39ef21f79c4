/*
 * Shows the module's unexpected errors in a frameless, fixed-size dialog whose band, warning sign
 * and title are painted, not made of widgets. Translate is the entry point. It keeps the raw
 * message for the clipboard, shows the translated one with the captions of the window the user was
 * in, and runs the dialog modally. Messages naming CTB_ONLINE instead record, list and clear
 * accounting inconsistencies. OK, Return and keypad Enter all close the dialog with Accepted.
 */
#include "erro.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "forms/inconsistencia.h"
#include "frame_sql.h"
#include "module.h"
#include "routines/dbroutines.h"
#include "ui/fieldcaptions.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace frame {

// Null until start-up calls allow(); after that the first use builds the dialog, and after release
// it is null again.
OnFirstUse<TF_Erro> F_Erro;

namespace {

// The window the user was working in when the error came: it knows the captions of its
// columns.
QWidget* windowOfTheError(const QWidget* errorWindow) {
    // The modal widget is tried before the active window, and the error dialog itself is skipped;
    // null when neither is left.
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (w && w != errorWindow) return w;
    return nullptr;
}

void runBlock(const QStringList& pieces) {
    db::Query q;
    // Pieces are joined with no separator, so the spacing inside each piece is what keeps the
    // block's words apart.
    q.setSqlText(pieces.join(QString()));
    q.execSql();
}

}  // namespace

// Frameless, so paintEvent draws windowTitle() itself; the children use fixed geometry inside 479
// x 208, to the right of the 150-pixel band.
TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(ui::tx("Mensagem"));
    setFixedSize(479, 208);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    const QColor navy(0, 0, 128);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, navy);
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(ui::tx("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette button = SpeedButton1->palette();
    button.setColor(QPalette::ButtonText, navy);
    SpeedButton1->setPalette(button);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(ui::tx("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(ui::tx("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    addAction(Fechar1);
    // Qt::Key_Return is the main Enter key and Qt::Key_Enter the keypad one, so a second action
    // covers the keypad; both sit on the window so they work while the menu is closed.
    auto* enter = new QAction(this);
    enter->setShortcut(QKeySequence(Qt::Key_Enter));
    addAction(enter);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            [this] { ui::guarded([this] { Copiarinformaestcnicas1Click(); }); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(enter, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
}

void TF_Erro::paintEvent(QPaintEvent* e) {
    // Painting runs after the base class, and child widgets such as Memo1 are drawn over it.
    QDialog::paintEvent(e);
    // The background: a navy band on the left and a thin frame; the icon: a warning sign.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 150, 0);
    band.setColorAt(0, QColor(0, 0, 128));
    band.setColorAt(1, QColor(60, 90, 170));
    p.fillRect(QRect(0, 0, 150, height()), band);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    // The 1-pixel inset keeps the 2-pixel pen inside the widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
    p.setFont(QFont(font().family(), 13, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(QRect(0, height() - 40, 150, 30), Qt::AlignCenter, QStringLiteral("Tavro ERP"));
    const QRectF icon(164, 14, 53, 57);
    QPainterPath sign;
    sign.moveTo(icon.center().x(), icon.top() + 4);
    sign.lineTo(icon.right() - 2, icon.bottom() - 6);
    sign.lineTo(icon.left() + 2, icon.bottom() - 6);
    sign.closeSubpath();
    p.setPen(QPen(QColor(150, 20, 20), 2));
    p.setBrush(QColor(230, 60, 50));
    p.drawPath(sign);
    p.setPen(Qt::white);
    p.setFont(QFont(font().family(), 22, QFont::Bold));
    p.drawText(icon.adjusted(0, 14, 0, -6), Qt::AlignCenter, QStringLiteral("!"));
    p.setPen(QColor(0, 0, 128));
    p.setFont(QFont(font().family(), 12, QFont::Bold));
    // The title starts at x 228, past the icon's right edge at 217.
    p.drawText(QRect(228, 28, 230, 30), Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
}

void TF_Erro::SpeedButton1Click() {
    done(QDialog::Accepted);
}

void TF_Erro::Translate(QObject*, const std::exception& e) {
    // An engine's error keeps its code at the head: the database tells its kind by it.
    const QString message = MensagemTecnica(e);
    if (!message.contains(QLatin1String("CTB_ONLINE"))) {
        sMensagemTecnica = message;
        // The module's own messages are in the catalog; the database's stay as they come,
        // with the columns named as the window shows them.
        Memo1->setPlainText(
            ui::withFieldCaptions(ui::translated(MensagemErro(message)), windowOfTheError(this)));
        // On a 1920 x 1080 screen at the origin, the screen centre (960, 540) minus the rect's
        // centre (239, 103) gives the top-left corner (721, 437).
        if (QScreen* screen = QApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
        exec();
        return;
    }
    // A failed online accounting posting: list what it found, then clear it in any case.
    runBlock(SqlGravaInconsistencia());
    forms::TF_ProcessarContabilizacaoInconsistencia* list = nullptr;
    std::exception_ptr failure;
    try {
        list = new forms::TF_ProcessarContabilizacaoInconsistencia(
            ModuleApplication::instance() ? ModuleApplication::instance()->window() : nullptr);
        // Closing and reopening makes the query read the rows just recorded; the list is shown
        // only when there are rows.
        list->Q_Inconsistencia->close();
        list->Q_Inconsistencia->open();
        if (!list->Q_Inconsistencia->isEmpty()) list->exec();
    } catch (...) {
        // A failure is held rather than thrown, so the clean-up below still runs; it is rethrown
        // only after the inconsistencies are cleared.
        failure = std::current_exception();
    }
    if (list) list->deleteLater();
    runBlock(SqlZeraInconsistencia());
    if (failure) std::rethrow_exception(failure);
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    QString text =
        ui::translated(ui::tx("****** Mensagem Exibida ******")) + QStringLiteral("\r\n");
    // Each shown line ends in CR LF under the first header; the raw message follows a blank line
    // and its own header.
    for (const QString& line : Memo1->toPlainText().split(u'\n'))
        text += line + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n") + ui::translated(ui::tx("****** Mensagem Técnica ******")) +
            QStringLiteral("\r\n") + sMensagemTecnica + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(text);
}

}  // namespace frame
