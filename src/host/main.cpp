// tavro: the stand-in for the ERP's main program. It opens the ERP database, logs the
// session in, writes the session handshake, loads the company-registration module, lends
// it its connection, and offers the registration from its menu.
#include <dlfcn.h>

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>
#include <iostream>

#include "db/database.h"
#include "db/executor.h"
#include "db/routines.h"
#include "erpdb/erpdb.h"
#include "settings/settings.h"

namespace {

using DBSyncFn = void (*)(quintptr, quintptr, quintptr);
using ExEmpresaFn = void (*)(quintptr, unsigned char);
using LibExitFn = void (*)();

// The module's shared library and the entry points the host calls. DBSync and LibExit are
// required, while a missing ex_empresa only disables the menu entry or the --empresa run.
struct Module {
    void* handle = nullptr;
    DBSyncFn dbSync = nullptr;
    ExEmpresaFn exEmpresa = nullptr;
    LibExitFn libExit = nullptr;

    void load(const QString& path) {
        // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here with
        // dlerror's text instead of at a later call; RTLD_LOCAL keeps the module's symbols out of
        // the global namespace.
        handle = dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw db::Error(QStringLiteral("Não foi possível carregar o módulo: %1")
                                .arg(QString::fromUtf8(dlerror())));
        dbSync = reinterpret_cast<DBSyncFn>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<LibExitFn>(dlsym(handle, "LibExit"));
        exEmpresa = reinterpret_cast<ExEmpresaFn>(dlsym(handle, "ex_empresa"));
        // When this throws, handle is still set; main's catch calls unload, which closes it and
        // calls LibExit only if that symbol was found.
        if (!dbSync || !libExit)
            throw db::Error(QStringLiteral("O módulo não exporta DBSync e LibExit"));
    }
    void unload() {
        // LibExit runs before dlclose, while the module's code is still mapped; both pointers are
        // then cleared, so a second unload does nothing.
        if (libExit) libExit();
        libExit = nullptr;
        if (handle) dlclose(handle);
        handle = nullptr;
    }
};

// Qt's own texts of the host's dialogs (standard buttons) in the session's language:
// Brazilian Portuguese, Spanish, or Qt's English. The module loads its own when DBSync
// sets the language.
void loadQtTranslation(int language) {
    // Language 3 keeps Qt's built-in English texts. Any value other than 2 or 3, including the 0
    // that toInt gives for a non-number, loads Brazilian Portuguese.
    if (language == 3) return;
    // The translator is parented to the application, so an installed one lives as long as it does;
    // one that fails to load or install is deleted at once.
    auto* qt = new QTranslator(qApp);
    if (!qt->load(language == 2 ? QStringLiteral("qtbase_es") : QStringLiteral("qtbase_pt_BR"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(qt))
        delete qt;
}

QString defaultDatabase() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tavro/erp.db");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavro ERP"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Tavro ERP: cadastro de empresas"));
    cli.addHelpOption();
    // The deployment's database (database/server, TAVRO_DB_SERVER) when it names one.
    const deploy::DeploymentSettings settings = deploy::DeploymentSettings::load();
    // The default of --database is the deployment's server when one is set, otherwise erp.db under
    // the generic data folder; an explicit --database overrides both.
    QCommandLineOption databaseOpt(
        QStringLiteral("database"),
        QStringLiteral("Arquivo do banco de dados, ou postgresql://... de um servidor."),
        QStringLiteral("banco"), settings.server.isEmpty() ? defaultDatabase() : settings.server);
    QCommandLineOption demoOpt(
        QStringLiteral("demo"),
        QStringLiteral("Inclui as empresas de demonstração ao criar o banco."));
    // The session user defaults to the USER environment variable, or TAVRO when that is unset, and
    // is upper-cased below.
    QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("Usuário da sessão."),
                               QStringLiteral("usuario"),
                               qEnvironmentVariable("USER", QStringLiteral("TAVRO")));
    QCommandLineOption companyOpt(QStringLiteral("company"),
                                  QStringLiteral("Empresa atual da sessão."),
                                  QStringLiteral("codigo"), QStringLiteral("1"));
    QCommandLineOption languageOpt(QStringLiteral("language"),
                                   QStringLiteral("Idioma: 1 português, 2 espanhol, 3 inglês."),
                                   QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption empresaOpt(QStringLiteral("empresa"),
                                  QStringLiteral("Abre o cadastro de empresas e sai ao fechá-lo."));
    QCommandLineOption quitOpt(QStringLiteral("quit-after"),
                               QStringLiteral("Fecha o programa após N milissegundos."),
                               QStringLiteral("ms"));
    cli.addOptions({databaseOpt, demoOpt, userOpt, companyOpt, languageOpt, empresaOpt, quitOpt});
    cli.process(app);

    const QString databaseFile = cli.value(databaseOpt);
    const QString user = cli.value(userOpt).toUpper();
    const int company = cli.value(companyOpt).toInt();
    const int language = cli.value(languageOpt).toInt();
    // Loading the translation before the try block means even a start-up failure dialog shows its
    // standard buttons in the session's language.
    loadQtTranslation(language);
    Module module;
    std::unique_ptr<db::Connection> conn;
    // The order of these steps matters. The user is set in the session before any statement runs,
    // and the role is set before the NLS and company procedures. The handshake is written before
    // the module is loaded, so it already exists when DBSync runs.
    try {
        // The host's own session: login, role, national-language settings, current company.
        conn = erpdb::open(databaseFile, cli.isSet(demoOpt));
        conn->session().setValue(QStringLiteral("USER"), db::Value::fromText(user));
        db::Executor ex(*conn);
        if (!settings.role.isEmpty())
            ex.execute(db::setRoleSql(settings.role, settings.rolePassword));
        ex.execute(QStringLiteral("BEGIN TAVRO.SET_NLS_PARAMETERS; END;"));
        ex.execute(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"),
                   {db::Value::fromFloat(company)});
        erpdb::writeSessionHandshake(*conn, databaseFile, user, language, company);

        module.load(QDir(QApplication::applicationDirPath())
                        .filePath(QStringLiteral("../lib/libtavro_empresa.so")));
        // The connection travels as an integer holding the db::Connection address. The host keeps
        // ownership through conn and uses it again after unload.
        module.dbSync(0, reinterpret_cast<quintptr>(static_cast<db::Connection*>(conn.get())), 0);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tavro ERP"), QString::fromUtf8(e.what()));
        module.unload();
        return 1;
    }

    int result = 0;
    // With --empresa, the registration opens directly with second argument 1 and the program ends
    // when it returns, with no main window; the menu opens it with 0.
    if (cli.isSet(empresaOpt)) {
        if (!module.exEmpresa) {
            QMessageBox::warning(
                nullptr, QStringLiteral("Tavro ERP"),
                QStringLiteral("O cadastro de empresas não está disponível neste módulo."));
        } else {
            try {
                module.exEmpresa(0, 1);
            } catch (const std::exception& e) {
                QMessageBox::critical(nullptr, QStringLiteral("Tavro ERP"),
                                      QString::fromUtf8(e.what()));
            }
        }
    } else {
        QMainWindow window;
        window.setObjectName(QStringLiteral("HostMainWindow"));
        window.setWindowTitle(QStringLiteral("Tavro ERP"));
        window.resize(900, 600);
        QMenu* cadastros = window.menuBar()->addMenu(QStringLiteral("&Cadastros"));
        QAction* empresas = cadastros->addAction(QStringLiteral("&Empresas"));
        // The entry is built either way, so the window still opens without ex_empresa; while
        // disabled, its trigger can never call the null pointer.
        empresas->setEnabled(module.exEmpresa != nullptr);
        if (!module.exEmpresa)
            empresas->setToolTip(
                QStringLiteral("O cadastro de empresas ainda não está disponível neste módulo."));
        // The lambda captures module and window by reference; both outlive app.exec, which is the
        // only time the action can fire.
        QObject::connect(empresas, &QAction::triggered, &window, [&] {
            try {
                module.exEmpresa(0, 0);
            } catch (const std::exception& e) {
                QMessageBox::critical(&window, QStringLiteral("Tavro ERP"),
                                      QString::fromUtf8(e.what()));
            }
        });
        cadastros->addSeparator();
        // Alt+F4 closes the window; as the last window, closing it ends app.exec.
        cadastros->addAction(QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4), &window,
                             &QWidget::close);
        QString companyName;
        // The company name only decorates the welcome text. Any failure leaves it empty, and
        // "Empresa N" with the code is shown instead.
        try {
            companyName =
                db::Executor(*conn)
                    .queryRow(
                        QStringLiteral(
                            "select razao_social from tavro_fis.empresa where codigo_empresa = :c"),
                        {db::Value::fromFloat(company)})
                    .value(0)
                    .toString();
        } catch (const std::exception&) {
        }
        auto* welcome =
            new QLabel(QStringLiteral("<h2>Tavro ERP</h2><p>%1</p><p>Use <b>Cadastros → "
                                      "Empresas</b> para abrir o cadastro de empresas.</p>")
                           .arg(companyName.isEmpty() ? QStringLiteral("Empresa %1").arg(company)
                                                      : companyName.toHtmlEscaped()));
        welcome->setAlignment(Qt::AlignCenter);
        window.setCentralWidget(welcome);
        window.statusBar()->addWidget(new QLabel(QStringLiteral("Usuário: %1").arg(user)));
        window.statusBar()->addWidget(new QLabel(QStringLiteral("Empresa: %1").arg(company)));
        window.statusBar()->addWidget(new QLabel(
            QStringLiteral("Banco: %1")
                .arg(db::isServerTarget(databaseFile) ? db::targetWithoutSecrets(databaseFile)
                                                      : QDir::toNativeSeparators(databaseFile))));
        window.show();
        if (cli.isSet(quitOpt))
            QTimer::singleShot(cli.value(quitOpt).toInt(), &window, &QWidget::close);
        result = app.exec();
    }
    // Unload runs on both paths, after the registration returns or the window closes, so LibExit
    // runs once the module is no longer in use.
    module.unload();
    // The connection lent to the module is still the host's and still open.
    try {
        // A trivial query checks that the module, on its way out, left the host's connection
        // usable. If it did not, the exit code is 3; otherwise it is the event loop's result.
        db::Executor(*conn).queryRow(QStringLiteral("select 1 from dual"));
    } catch (const std::exception& e) {
        std::cerr << "tavro: a conexão do programa principal foi perdida: " << e.what()
                  << std::endl;
        return 3;
    }
    return result;
}
