// The module as the host sees it: three exported functions, and the global objects made
// when the library is loaded and freed by LibExit.
#pragma once

#include "datamodule.h"

#include <QtGlobal>

namespace frame {

// The module's application object: owns its global windows and the data module.
class ModuleApplication : public QObject {
    Q_OBJECT
public:
    static ModuleApplication* instance();
    // Made when the library is loaded (the host's QApplication exists by then).
    static void startUp();
    QWidget* window();  // hidden owner of the module's modal windows
};

// The globals of the module, null before start-up and after LibExit.
extern TDataModule_Library* DataModule_Library;

}  // namespace frame

extern "C" {
// Lends the module the host's open connection (a db::Connection*) and its session.
Q_DECL_EXPORT void DBSync(quintptr unused1, quintptr handle, quintptr unused3);
// Releases the module's global objects before the host unloads it.
Q_DECL_EXPORT void LibExit();
}
