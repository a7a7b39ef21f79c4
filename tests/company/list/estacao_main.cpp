// A workstation for the concurrency tests: the module over the ERP database TARGET, its
// company list open, saving company CODE COUNT times through the detail window's save, each
// save adding one to the company's owner count as it was read. A save refused because
// another workstation changed the company is read again, as a user does, and not counted.
// It starts saving when a line comes on standard input, after printing "pronta" once its
// list is open. Then prints "salvas S recusadas R"; any other message goes to standard error and
// fails it.
//   estacao TARGET CODE COUNT
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "company/detail/empresadetalhe.h"
#include "company/list/empresa.h"
#include "db/query.h"
#include "erpdb/erpdb.h"
#include "frame/module.h"
#include "frame/sendmail.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace {

const char* const kRefused = "alterado ou excluído por outro usuário";

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: estacao TARGET CODE COUNT\n");
        return 2;
    }
    const int code = QString::fromLocal8Bit(argv[2]).toInt();
    const int count = QString::fromLocal8Bit(argv[3]).toInt();

    auto host = erpdb::open(QString::fromLocal8Bit(argv[1]));
    host->session().setValue("USER", db::Value::fromText("ANA"));
    frame::ModuleApplication::startUp();
    DBSync(0, reinterpret_cast<quintptr>(static_cast<db::Connection*>(host.get())), 0);
    frame::setMailKey("chave de teste das senhas");
    QStringList others;
    ui::Dialogs::setAnswerer([&](const ui::DialogRequest& q) {
        others << q.text;
        return ui::DialogReply{ui::Answer::Ok, {}};
    });
    QString last;
    ui::setErrorHandler([&](const std::exception& e) { last = QString::fromUtf8(e.what()); });

    int saved = 0, refused = 0;
    {
        company::TF_Empresa lista;
        lista.show();
        db::Query* q = lista.Q_Empresa;
        company::TF_EmpresaDetalhe* det = lista.detalhe();
        det->MainTable = q;
        // What the guard reported of one action: empty when it went through.
        auto run = [&](const std::function<void()>& action) {
            last.clear();
            if (ui::guarded(action)) return QString();
            return last.isEmpty() ? QStringLiteral("interrompida sem mensagem") : last;
        };
        auto save = [&] {
            if (!q->locate("CODIGO_EMPRESA", db::Value::fromInt(code)))
                throw db::DbError(QStringLiteral("empresa %1 não encontrada").arg(code));
            q->edit();
            db::Field* owners = q->fieldByName("QUANTIDADE_PROPRIETARIOS");
            owners->setAsInteger(owners->asInteger() + 1);
            det->Grava();
        };
        auto readAgain = [&] {
            q->cancelUpdates();
            q->close();
            q->open();
        };
        // Both workstations start saving together: each says it is ready and waits for a line.
        std::printf("pronta\n");
        std::fflush(stdout);
        char go[8];
        if (!std::fgets(go, sizeof go, stdin)) return 2;
        for (int i = 0; i < count && others.isEmpty(); ++i) {
            QString message = run(save);
            if (message.isEmpty()) {
                ++saved;
                continue;
            }
            if (message.contains(QString::fromUtf8(kRefused))) {
                ++refused;
                message = run(readAgain);
            }
            if (!message.isEmpty()) others << message;
        }
    }
    LibExit();
    std::printf("salvas %d recusadas %d\n", saved, refused);
    for (const QString& m : std::as_const(others))
        std::fprintf(stderr, "mensagem: %s\n", m.toUtf8().constData());
    return others.isEmpty() ? 0 : 1;
}
