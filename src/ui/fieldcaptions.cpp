/*
 * Finds the caption a window shows for a data column and rewrites messages to use it. fieldCaption
 * first looks at the window's widgets that are FieldLinks bound to the column, ignoring case. From
 * such a control it takes a buddy label, a button's text or a group box's title. Failing that, it
 * takes a visible grid column's title. withFieldCaptions finds schema-qualified or bare
 * capitalised names in a text and swaps each one that has a caption for the caption in double
 * quotes.
 */
#include "fieldcaptions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include "controls.h"
#include "db/dialect/translator.h"
#include "grid.h"

namespace ui {

namespace {

// "&Razão Social:" reads "Razão Social".
QString plain(QString caption) {
    // A doubled "&&" is a literal ampersand, so it is parked on a placeholder while mnemonic
    // ampersands are removed: "&Save && Close:" becomes "Save & Close".
    caption.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(u'&');
    caption.replace(u'\x01', u'&');
    caption = caption.trimmed();
    while (caption.endsWith(u':')) caption.chop(1);
    return caption.trimmed();
}

QString labelOf(QWidget* window, QWidget* control) {
    // The first label in findChildren order whose buddy is the control, or contains it, wins;
    // labels whose plain text is empty are skipped.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (buddy && (buddy == control || buddy->isAncestorOf(control)) &&
            !plain(label->text()).isEmpty())
            return plain(label->text());
    }
    return QString();
}

QString controlCaption(QWidget* window, QWidget* control) {
    // A label takes precedence over the control's own button text or group title.
    if (QString label = labelOf(window, control); !label.isEmpty()) return label;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return plain(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(control)) return plain(group->title());
    return QString();
}

QString gridCaption(DBGrid* grid, const QString& column) {
    const QList<GridColumn>& columns = grid->dataModel()->columns();
    for (const GridColumn& c : columns)
        if (c.visible && c.field.compare(column, Qt::CaseInsensitive) == 0 && !c.title.isEmpty())
            return plain(c.title);
    return QString();
}

}  // namespace

// Bound controls are searched before grids, and the first non-empty caption is returned; a null
// window or an empty column gives an empty string.
QString fieldCaption(QWidget* window, const QString& column) {
    if (!window || column.isEmpty()) return QString();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* link = dynamic_cast<FieldLink*>(w);
        if (!link || link->dataField().compare(column, Qt::CaseInsensitive) != 0) continue;
        if (QString caption = controlCaption(window, w); !caption.isEmpty()) return caption;
    }
    for (DBGrid* grid : window->findChildren<DBGrid*>())
        if (QString caption = gridCaption(grid, column); !caption.isEmpty()) return caption;
    return QString();
}

QString withFieldCaptions(const QString& text, QWidget* window) {
    if (!window) return text;
    // Built once, on the first call, from the schema list at that moment.
    static const QRegularExpression name = [] {
        const QString schemas = db::Translator::schemas().join(u'|');
        // SCHEMA.TABLE.COLUMN, or a name in capitals that no dot joins to another (a
        // sentence's full stop may follow).
        return QRegularExpression(
            QStringLiteral(
                "(?<!\\w)(?<!\\w\\.)(?:(?:%1)\\.\\w+\\.)?([A-Z][A-Z0-9_]*)(?!\\w|\\.\\w)")
                .arg(schemas));
    }();
    QString out;
    qsizetype from = 0;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 is always the bare column, so "SCHEMA.TABLE.COL" is looked up by COL and the
        // whole qualified match is replaced.
        const QString caption = fieldCaption(window, m.captured(1));
        // A name without a caption is skipped without moving from, so its original text is copied
        // with the next piece.
        if (caption.isEmpty()) continue;
        out += text.mid(from, m.capturedStart() - from) + u'"' + caption + u'"';
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

}  // namespace ui
