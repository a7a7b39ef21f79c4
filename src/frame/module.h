// The module as the host sees it: three exported functions, and the global objects made
// when the library is loaded and freed by LibExit.
#pragma once

#include <QtGlobal>

#include "datamodule.h"
#include "forms/pesquisa.h"
#include "onfirstuse.h"

namespace frame {

// The module's application object: owns its global windows and the data module.
class ModuleApplication : public QObject {
    Q_OBJECT
public:
    ~ModuleApplication() override;
    static ModuleApplication* instance();
    // Made when the library is loaded (the host's QApplication exists by then).
    static void startUp();
    QWidget* window();  // hidden owner of the module's modal windows
};

// The globals of the module, null before start-up and after LibExit.
extern TDataModule_Library* DataModule_Library;
// The lookup dialogs, reused by every search of the module's windows, each made at its
// first search.
extern OnFirstUse<forms::TF_PesquisaGlobal> F_PesquisaGlobal;
extern OnFirstUse<forms::TF_PesquisaGlobal2> F_PesquisaGlobal2;
extern OnFirstUse<forms::TF_PesquisaGlobal5> F_PesquisaGlobal5;
// Stays with the application object until the library is unloaded.
extern OnFirstUse<forms::TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

}  // namespace frame

extern "C" {
// Lends the module the host's open connection (a db::Connection*) and its session.
Q_DECL_EXPORT void DBSync(quintptr unused1, quintptr handle, quintptr unused3);
// Releases the module's global objects before the host unloads it.
Q_DECL_EXPORT void LibExit();
}
