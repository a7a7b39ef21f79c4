// The module's data module: its one database object ("Data_Base"), which adopts the
// connection the host lends or opens its own, the session handshake, the statements run
// on a connection of its own, and the grid texts' translation file.
#pragma once

#include <QHash>
#include <QObject>
#include <memory>

#include "db/database.h"

namespace frame {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    db::Database* Database1 = nullptr;

    // The host's handshake rows, turned into NAME=VALUE lines (CR LF each) and consumed.
    QString LeParametrosSessao();
    // Runs right after Database1 opened a connection of its own (never on a lent one).
    void Database1AfterConnect(db::Database& database);
    // Makes `codigo_empresa` the session's current company.
    void SetEmpresa(double codigo_empresa);
    // Looks for "traducaodevexpress.ini" beside the host program and loads its texts.
    void DataModuleCreate();

    // The grid toolkit's own texts, in the language chosen by the translation file; empty
    // when there is no file.
    QString gridText(const QString& key, const QString& fallback) const;
    bool translatorActive() const { return translatorActive_; }

private:
    bool translatorActive_ = false;
    QHash<QString, QString> gridTexts_;
};

}  // namespace frame
