#include "module.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "db/value.h"
#include "erro.h"
#include "sendmail.h"
#include "settings/settings.h"
#include "ui/guard.h"
#include "ui/language.h"

namespace frame {

TDataModule_Library* DataModule_Library = nullptr;
OnFirstUse<forms::TF_PesquisaGlobal> F_PesquisaGlobal;
OnFirstUse<forms::TF_PesquisaGlobal2> F_PesquisaGlobal2;
OnFirstUse<forms::TF_PesquisaGlobal5> F_PesquisaGlobal5;
OnFirstUse<forms::TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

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

ModuleApplication* ModuleApplication::instance() {
    return g_app;
}

ModuleApplication::~ModuleApplication() {
    // Widgets cannot be children of the application object: it frees the ones it keeps.
    delete F_PesquisaGlobal5Report.release();
}

void ModuleApplication::startUp() {
    if (g_app) return;
    g_app = new ModuleApplication;
    g_app->setObjectName(QStringLiteral("ModuleApplication"));
    F_PesquisaGlobal.allow();
    F_PesquisaGlobal2.allow();
    F_PesquisaGlobal5.allow();
    F_PesquisaGlobal5Report.allow();
    F_Erro.allow();
    DataModule_Library = new TDataModule_Library(g_app);
    db::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    frame::setMailKey(deploy::DeploymentSettings::ensureMailKey());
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

namespace {
// The handler the module found: it is given back at LibExit, since the module's own
// handler is code that goes away when the host unloads the library.
ui::ErrorHandler plain;
}  // namespace

void DBSync(quintptr, quintptr handle, quintptr) {
    ModuleApplication::startUp();
    ModuleApplication::instance()->window();
    // Every unexpected error of the module's windows goes to the error window.
    ui::ErrorHandler previous = ui::setErrorHandler([](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(nullptr, e);
        else if (plain)
            plain(e);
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

namespace {
template <typename T>
void release(OnFirstUse<T>& global) {
    delete global.release();
}
template <typename T>
void release(T*& global) {
    T* object = global;
    global = nullptr;
    delete object;
}
}  // namespace

void LibExit() {
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_Erro);
    release(DataModule_Library);  // only lets go of a lent connection
    if (plain) ui::setErrorHandler(std::exchange(plain, nullptr));
    delete g_window;
    delete g_app;
}
