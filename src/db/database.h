// The connection object of the module, reached by its name ("Data_Base"): it adopts a
// connection lent by the host, or opens one of its own from its parameter list.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "connection.h"
#include "db/export.h"
#include "engines.h"

namespace db {

class Query;

// The target as it may be shown or recorded: a server URI without its password.
TAVRO_DB_EXPORT QString targetWithoutSecrets(const QString& target);

class TAVRO_DB_EXPORT Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& name = QStringLiteral("Data_Base"), QObject* parent = nullptr);
    ~Database() override;

    // The database object of that name (any case), or null.
    static Database* find(const QString& name);

    QString name() const { return name_; }

    // The parameter list the module ships with (server, user and password come from the
    // deployment settings); the host's handshake replaces it whole.
    static QStringList shippedParams(const QString& server = QString(),
                                     const QString& user = QString(),
                                     const QString& password = QString());

    // NAME=VALUE lines; "SERVER NAME" is the database (for SQLite, the file).
    QStringList params() const { return params_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    QString param(const QString& name) const;

    // Adopts a connection lent by the host: never closed by this object.
    void attach(Connection* lent);
    // Lets go of the connection (closing the datasets that use it); a lent one stays open.
    void detach();
    // Opens a connection of its own from the parameter list, then runs afterConnect.
    void open();
    void close() { detach(); }
    bool connected() const { return conn_ != nullptr; }
    bool isLent() const { return conn_ && !owned_; }
    // The connection, opening one of its own when nothing is attached.
    Connection& connection();

    // Runs right after the object has opened a connection of its own (never on a lent one).
    std::function<void(Database&)> afterConnect;

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Open datasets on this database, in the order they were opened.
    QList<Query*> dataSets() const { return dataSets_; }
    void closeDataSets();

private:
    friend class Query;
    void registerDataSet(Query* q);
    void unregisterDataSet(Query* q);

    QString name_;
    QStringList params_;
    Connection* conn_ = nullptr;
    std::unique_ptr<Connection> owned_;
    QList<Query*> dataSets_;
};

}  // namespace db
