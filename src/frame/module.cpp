#include "module.h"

#include "erro.h"

#include "ui/guard.h"
#include "ui/language.h"

#include "db/value.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace frame {

TDataModule_Library* DataModule_Library = nullptr;

namespace {
QPointer<ModuleApplication> g_app;
QPointer<QWidget> g_window;

// Runs when the library is loaded.
struct StartUp {
    StartUp() {
        if (QCoreApplication::instance()) ModuleApplication::startUp();
    }
} g_startUp;
}  // namespace

ModuleApplication* ModuleApplication::instance() { return g_app; }

void ModuleApplication::startUp() {
    if (g_app) return;
    g_app = new ModuleApplication;
    g_app->setObjectName(QStringLiteral("ModuleApplication"));
    // The lookup dialogs join here, before the error window and the data module.
    F_Erro = new TF_Erro;
    DataModule_Library = new TDataModule_Library(g_app);
    db::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

QWidget* ModuleApplication::window() {
    if (!g_window) {
        g_window = new QWidget;
        g_window->setObjectName(QStringLiteral("ModuleApplicationWindow"));
        g_window->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return g_window;
}

}  // namespace frame

using namespace frame;

void DBSync(quintptr, quintptr handle, quintptr) {
    ModuleApplication::startUp();
    ModuleApplication::instance()->window();
    // Every unexpected error of the module's windows goes to the error window.
    static ui::ErrorHandler plain;
    ui::ErrorHandler previous = ui::setErrorHandler([](const std::exception& e) {
        if (F_Erro) F_Erro->Translate(nullptr, e);
        else if (plain) plain(e);
    });
    if (!plain) plain = previous;
    db::Database* database = DataModule_Library->Database1;
    database->closeDataSets();
    database->close();
    auto* connection = reinterpret_cast<db::Connection*>(handle);
    database->attach(connection);
    const QString parameters = DataModule_Library->LeParametrosSessao();
    database->detach();
    QStringList lines = parameters.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    database->setParams(lines);
    database->attach(connection);
    bool ok = false;
    int language = database->param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    ui::LanguageDispatcher::instance().setLanguage(ok ? language : 1);
}

void LibExit() {
    delete F_Erro;
    F_Erro = nullptr;
    if (DataModule_Library) {
        TDataModule_Library* dm = DataModule_Library;
        DataModule_Library = nullptr;
        delete dm;  // only lets go of a lent connection
    }
    delete g_window;
    delete g_app;
}
