// The active user-interface language (1 Portuguese, 2 Spanish, 3 English) and the
// per-window caption tables: a window shows a caption in the active language when it
// has one and keeps the Portuguese text otherwise.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "ui/export.h"

namespace ui {

class TAVRO_UI_EXPORT LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };
    static LanguageDispatcher& instance();

    int language() const { return language_; }
    void setLanguage(int language);

    // Captions of one window: object name -> texts in Spanish and English (Portuguese is
    // the design text of the object itself).
    struct Texts {
        QString spanish, english;
    };
    // Applies the table to the window's objects now and whenever the language changes.
    void attach(QObject* window, const QHash<QString, Texts>& table);

signals:
    void languageChanged(int language);

private:
    void apply(QObject* window);
    int language_ = Portuguese;
    struct Attached {
        QPointer<QObject> window;
        QHash<QString, Texts> table;
        QHash<QString, QString> portuguese;
    };
    QList<Attached> windows_;
};

}  // namespace ui
